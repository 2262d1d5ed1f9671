#pragma once
// The engine service that advances every skeleton once a frame, from the LateUpdate phase, with
// the frame's scaled time (or unscaled, per skeleton). Completion handlers therefore run after
// the frame's Update and tweens, on the main thread.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Tracked.h"

namespace qm {

class SkeletonBehaviour;

class SkeletonAnimator : public EngineService {
 public:
  SkeletonAnimator();
  ~SkeletonAnimator() override;

  void Register(SkeletonBehaviour* s);
  void Unregister(SkeletonBehaviour* s);
  void Update(float scaledDelta, float unscaledDelta);
  size_t count() const { return _skeletons.size(); }

 private:
  std::vector<Handle<SkeletonBehaviour>> _skeletons;
  int _hook = 0;
};

}  // namespace qm
