/*
 * Ties a skeleton's pose to its animation state: both are built lazily from the data asset, then
 * each Advance updates the state and writes it into the pose. Awake enrols the component with the
 * animator and OnDestroy withdraws it.
 */
#include "engine/anim/SkeletonBehaviour.h"

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qm {

void SkeletonBehaviour::Initialize(bool overwrite) {
  if (_initialized && !overwrite) return;
  // Set even when there is no data, so data assigned later takes effect only through
  // Initialize(true).
  _initialized = true;
  _skeleton = Skeleton(skeletonDataAsset);
  _state.Reset(skeletonDataAsset);
  if (!skeletonDataAsset) return;
  if (!startingAnimation.empty()) {
    _state.SetAnimation(0, startingAnimation, startingLoop);
    // Applied at once so the pose shows the starting animation before the first Advance.
    _state.Apply(_skeleton);
  }
}

void SkeletonBehaviour::Advance(float delta) {
  Initialize(false);
  _state.Update(delta * timeScale);
  _state.Apply(_skeleton);
}

void SkeletonBehaviour::ApplyNow() {
  Initialize(false);
  _state.Apply(_skeleton);
}

void SkeletonBehaviour::Awake() {
  Initialize(false);
  if (!_registered && Engine::HasCurrent()) {
    Engine::Current().Service<SkeletonAnimator>().Register(this);
    _registered = true;
  }
}

void SkeletonBehaviour::OnDestroy() {
  if (_registered && Engine::HasCurrent())
    if (auto* a = Engine::Current().FindService<SkeletonAnimator>()) a->Unregister(this);
  _registered = false;
}

}  // namespace qm
