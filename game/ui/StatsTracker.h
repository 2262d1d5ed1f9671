#pragma once
// The performance overlay (a development aid): frame time, memory and draw calls in one label.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/ProfilerRecorder.h"

namespace qm {

class StatsTracker : public Component {
 public:
  ProfilerRecorder systemMemoryRecorder, gcMemoryRecorder, mainThreadTimeRecorder, drawCallsRecorder;
  Handle<Text> fpsText;
  std::string statsText;  // not used

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Sum of the samples over the capacity (missing samples count as 0); 0 for a capacity of 0.
  static double GetRecorderFrameAverage(const ProfilerRecorder& recorder);
};

}  // namespace qm
