#pragma once
// The pose a skeleton shows, as the renderer reads it: the layers that the animation state last
// applied, one or two per track (two while a track mixes out), in track order. With no layer the
// skeleton stands in its setup pose. Tracks that have been cleared keep their last layer, frozen,
// until something plays there again or the setup pose is restored.
#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace qm {

struct PoseLayer {
  int track = 0;
  const SkeletonData::Animation* animation = nullptr;  // valid while the skeleton keeps its data
  float time = 0;                                      // seconds into the animation
  float normalizedTime = 0;                            // 0..1
  float alpha = 1;                                     // weight: below 1 while mixing in or out
  const SkeletonEffect& effect() const { return animation->effect; }
};

class Skeleton {
 public:
  Skeleton() = default;
  explicit Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

  const std::shared_ptr<const SkeletonData>& data() const { return _data; }
  const std::vector<PoseLayer>& layers() const { return _layers; }
  bool inSetupPose() const { return _layers.empty(); }
  // Bones and slots back to the setup pose: no layer is left.
  void SetToSetupPose() { _layers.clear(); }

  // Used by AnimationState::Apply: replaces the layers of one track.
  void SetTrackLayers(int track, const PoseLayer* layers, int count);

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::vector<PoseLayer> _layers;
};

}  // namespace qm
