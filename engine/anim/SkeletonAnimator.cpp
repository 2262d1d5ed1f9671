/*
 * Keeps a list of handles to skeleton components and advances the active, enabled ones from a
 * LateUpdate hook. Components register and unregister themselves, and each one chooses scaled or
 * unscaled time.
 */
#include "engine/anim/SkeletonAnimator.h"

#include <algorithm>

#include "engine/anim/SkeletonBehaviour.h"

namespace qm {

SkeletonAnimator::SkeletonAnimator() {
  _hook = Engine::Current().AddHook(FramePhase::LateUpdate,
                                    [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

SkeletonAnimator::~SkeletonAnimator() {
  // The hook's lambda captures this, so it must not outlive the service.
  if (Engine::HasCurrent()) Engine::Current().RemoveHook(_hook);
}

void SkeletonAnimator::Register(SkeletonBehaviour* s) {
  if (std::find(_skeletons.begin(), _skeletons.end(), s) == _skeletons.end()) _skeletons.emplace_back(s);
}

void SkeletonAnimator::Unregister(SkeletonBehaviour* s) {
  std::erase_if(_skeletons, [s](const Handle<SkeletonBehaviour>& h) { return h == s || !h; });
}

void SkeletonAnimator::Update(float scaledDelta, float unscaledDelta) {
  // By index: a completion handler may create skeletons (they start next frame).
  const size_t n = _skeletons.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    SkeletonBehaviour* s = _skeletons[i].get();
    if (!s) {
      dead = true;
      continue;
    }
    if (!s->isActiveAndEnabled()) continue;
    s->Advance(s->unscaledTime ? unscaledDelta : scaledDelta);
  }
  // Dead handles are only noted during the loop and erased here, because erasing there would shift
  // the entries still to be visited.
  if (dead) std::erase_if(_skeletons, [](const Handle<SkeletonBehaviour>& h) { return !h; });
}

}  // namespace qm
