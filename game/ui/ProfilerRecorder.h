#pragma once
// A named counter sampled once a frame, keeping its last `capacity` samples (the performance
// overlay reads them). The counters: "Main Thread" (frame time, ns), "Update Time" and "Draw Time"
// (the wall time of the last update and drawing, ns), "System Used Memory" (resident bytes), "GC
// Reserved Memory" (bytes; we have no collector, so 0) and "Draw Calls Count" (the last drawing's,
// as its renderer counted them). The times and draw calls are the engine's frame statistics.
#include <cstdint>
#include <deque>
#include <string>

namespace qm {

enum class ProfilerCategory { Memory, Internal, Render };

class ProfilerRecorder {
 public:
  ProfilerRecorder() = default;
  ProfilerRecorder(ProfilerCategory category, std::string name, int capacity);

  void Sample();
  void Dispose() { _valid = false; }
  bool Valid() const { return _valid; }
  int Capacity() const { return _capacity; }
  int64_t LastValue() const { return _samples.empty() ? 0 : _samples.back(); }
  const std::deque<int64_t>& samples() const { return _samples; }

 private:
  std::string _name;
  int _capacity = 0;
  bool _valid = false;
  std::deque<int64_t> _samples;
};

}  // namespace qm
