#pragma once
// The performance overlay (a development aid): the frame's time with what its update and drawing
// took (averages over the last 15 frames), memory, and the last frame's draw calls, in one label.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/ProfilerRecorder.h"

namespace qm {

class StatsTracker : public Component {
 public:
  ProfilerRecorder systemMemoryRecorder, gcMemoryRecorder, mainThreadTimeRecorder, drawCallsRecorder;
  ProfilerRecorder updateTimeRecorder, drawTimeRecorder;
  Handle<Text> fpsText;
  std::string statsText;  // not used

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sum of the samples over the capacity (missing samples count as 0); 0 for a capacity of 0.
  static double GetRecorderFrameAverage(const ProfilerRecorder& recorder);
};

}  // namespace qm
