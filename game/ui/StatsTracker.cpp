/*
 * Samples six profiler counters on each update and prints them in one label. OnEnable creates the
 * recorders and OnDisable disposes of them, so an overlay that is enabled again begins with new
 * ones. Update averages the timings and shows the latest value of the others.
 */
#include "game/ui/StatsTracker.h"

#include <fmt/format.h>

namespace qm {

void StatsTracker::OnEnable() {
  systemMemoryRecorder = ProfilerRecorder(ProfilerCategory::Memory, "System Used Memory", 1);
  gcMemoryRecorder = ProfilerRecorder(ProfilerCategory::Memory, "GC Reserved Memory", 1);
  mainThreadTimeRecorder = ProfilerRecorder(ProfilerCategory::Internal, "Main Thread", 15);
  drawCallsRecorder = ProfilerRecorder(ProfilerCategory::Render, "Draw Calls Count", 1);
  updateTimeRecorder = ProfilerRecorder(ProfilerCategory::Internal, "Update Time", 15);
  drawTimeRecorder = ProfilerRecorder(ProfilerCategory::Render, "Draw Time", 15);
}

void StatsTracker::OnDisable() {
  systemMemoryRecorder.Dispose();
  gcMemoryRecorder.Dispose();
  mainThreadTimeRecorder.Dispose();
  drawCallsRecorder.Dispose();
  updateTimeRecorder.Dispose();
  drawTimeRecorder.Dispose();
}

double StatsTracker::GetRecorderFrameAverage(const ProfilerRecorder& recorder) {
  if (recorder.Capacity() == 0) return 0;
  double sum = 0;
  for (int64_t s : recorder.samples()) sum += static_cast<double>(s);
  // With a capacity of 15 and five samples of 15,000,000, this gives 75,000,000 / 15 = 5,000,000,
  // so a timing climbs to its level as the slots fill.
  return sum / recorder.Capacity();
}

void StatsTracker::Update() {
  // Sampling comes before the label check, so the histories fill even without a label.
  for (ProfilerRecorder* r : {&systemMemoryRecorder, &gcMemoryRecorder, &mainThreadTimeRecorder,
                              &drawCallsRecorder, &updateTimeRecorder, &drawTimeRecorder})
    r->Sample();
  Text* text = fpsText.get();
  if (!text) return;
  // Nanoseconds to milliseconds: an average of 16,600,000 prints as 16.6.
  auto ms = [](const ProfilerRecorder& r) { return GetRecorderFrameAverage(r) * 0.000001; };
  text->text = fmt::format(
      "Frame Time: {:.1f} ms\nUpdate: {:.2f} ms\nDraw: {:.2f} ms\nGC Memory: {} MB\nSystem Memory: {} "
      "MB\nDraw "
      "Calls: {}",
      ms(mainThreadTimeRecorder), ms(updateTimeRecorder), ms(drawTimeRecorder),
      gcMemoryRecorder.LastValue() / 1048576, systemMemoryRecorder.LastValue() / 1048576,
      drawCallsRecorder.LastValue());
}

}  // namespace qm
