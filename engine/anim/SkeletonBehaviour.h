#pragma once
// What the world (SkeletonAnimation) and canvas (SkeletonGraphic) skeleton components share: the
// skeleton data, the skeleton's pose and its animation state, advanced every frame by the
// SkeletonAnimator with the frame's scaled time (unscaled if asked) while active and enabled.
//
// Reloading the skeleton data builds a fresh state: tracks and listeners are gone, so whoever
// listened subscribes again (the state object itself stays the same, so no reference dangles).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/Component.h"

namespace qm {

class SkeletonBehaviour : public Component {
 public:
  SkeletonBehaviour() = default;
  explicit SkeletonBehaviour(std::shared_ptr<const SkeletonData> data) : skeletonDataAsset(std::move(data)) {}

  // Set with the scene.
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  std::string startingAnimation;  // played on track 0 when the state is built
  bool startingLoop = false;
  float timeScale = 1;
  bool unscaledTime = false;
  glm::vec4 color{1.0f};  // tint the renderer applies over the effect

  AnimationState& state() {
    Initialize(false);
    return _state;
  }
  Skeleton& skeleton() {
    Initialize(false);
    return _skeleton;
  }
  const Skeleton& pose() const { return _skeleton; }
  bool valid() const { return _initialized && _skeleton.data() != nullptr; }

  // Builds the skeleton and its state from skeletonDataAsset (again, when overwrite).
  void Initialize(bool overwrite);
  // Rebuilds everything from the (possibly changed) data: a fresh state, listeners dropped.
  void ReloadSkeletonData() { Initialize(true); }
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    skeletonDataAsset = std::move(data);
    Initialize(true);
  }

  // Advances the state by `delta` seconds and applies it to the pose (the animator calls this).
  void Advance(float delta);
  // Applies the state to the pose now, without advancing: "redraw at once".
  void ApplyNow();

  // What the renderer draws: (world or canvas) variant told by the concrete class.
  virtual bool isCanvas() const = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  AnimationState _state;
  Skeleton _skeleton;
  bool _initialized = false;
  bool _registered = false;
};

}  // namespace qm
