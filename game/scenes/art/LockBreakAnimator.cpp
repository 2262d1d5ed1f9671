/*
 * Turns the time of a named break animation into the placement of loose pieces. LateUpdate reads
 * Progress from the skeleton's pose and passes it to Apply, which works out each piece afresh from
 * its rest values. Nothing accumulates between frames, so the break can jump or run backwards, and
 * a progress of 0 restores the rest state.
 */
#include "game/scenes/art/LockBreakAnimator.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace qm {

float LockBreakAnimator::Progress() const {
  const SkeletonAnimation* a = anim.get();
  if (!a) return 0;
  float t = 0;
  for (const PoseLayer& layer : a->pose().layers()) {
    if (layer.animation && layer.animation->name == animationName) t = std::max(t, layer.normalizedTime);
  }
  return std::clamp(t, 0.0f, 1.0f);
}

void LockBreakAnimator::LateUpdate() { Apply(Progress()); }

void LockBreakAnimator::Apply(float t) {
  const bool breaking = t > 0.0f;
  for (const Handle<Object>& w : wholeParts)
    if (Object* o = w.get()) o->SetActive(!breaking);
  const SkeletonAnimation* a = anim.get();
  const float duration = a && a->skeletonDataAsset && a->skeletonDataAsset->FindAnimation(animationName)
                             ? a->skeletonDataAsset->FindAnimation(animationName)->duration
                             : 1.0f;
  for (const Piece& p : pieces) {
    Object* o = p.object.get();
    if (!o) continue;
    // With a delay of 0.2, t = 0.6 gives 0.4 / 0.8 = 0.5. The floor keeps a delay of 1 from
    // dividing by zero.
    const float local = std::clamp((t - p.delay) / std::max(1.0f - p.delay, 1e-3f), 0.0f, 1.0f);
    const bool visible = breaking ? local < 1.0f : !p.hiddenAtRest;
    o->SetActive(visible);
    if (!visible) continue;
    Transform& tr = o->transform();
    const float s = local * duration;  // seconds into this piece's flight
    // Gravity pulls towards the world's down, whichever way the part is turned.
    glm::vec3 down(0, -1, 0);
    if (const Transform* parent = tr.parent()) down = glm::inverse(parent->rotation()) * down;
    tr.SetLocalPosition(p.restPosition + p.velocity * s + down * (0.5f * gravity * s * s));
    tr.SetLocalEulerAngles(p.restEuler + p.spin * s);
    // Shrinks away over the last part of the flight.
    const float fade = std::clamp((local - 0.55f) / 0.45f, 0.0f, 1.0f);
    // At local 0.775 fade is 0.5, leaving 0.75 of the size.
    tr.SetLocalScale(p.restScale * (1.0f - fade * fade));
  }
}

}  // namespace qm
