/*
 * Runs the wipe as tweens of the hole's size and the icon's scale, side by side for `timer`
 * seconds. RollIn activates the object and leaves it closed over the screen; RollOut opens it and
 * deactivates the object at the end, which is the state Covers reads.
 */
#include "game/ui/Transition.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
// The hole's size as a tween of the rect's size.
Tween HoleSize(RectTransform* rt, const glm::vec2& to, float duration) {
  return TweenVec2(
      rt, [rt] { return rt->sizeDelta; }, [rt](glm::vec2 v) { rt->sizeDelta = v; }, to, duration);
}
}  // namespace

void Transition::Awake() {
  Handle<Transition> self(this);
  // The handle lets the delayed call do nothing if the component is gone by then.
  DelayedCall(timer, [self] {
    if (self) self->RollOut();
  }).SetTarget(this);
}

bool Transition::Covers() const { return gameObject()->activeInHierarchy(); }

void Transition::RollIn() {
  gameObject()->SetActive(true);
  Sequence s = NewSequence();
  s.SetTarget(this);
  if (icon) {
    icon->transform()->SetLocalScale(glm::vec3(0.0f));
    s.Append(TweenScale(icon->transform(), 0.9f, timer).SetEase(Ease::OutBack));
  }
  if (background) s.Join(HoleSize(background.get(), glm::vec2(0.0f), timer).SetEase(Ease::OutBack));
}

void Transition::RollOut() {
  // Closes the hole first, so the tween runs from 0 to kOpenSize whatever size the rect had.
  if (background) background->sizeDelta = glm::vec2(0.0f);
  PlaySfx(SFX_NAME::TRANSITION);
  Sequence s = NewSequence();
  s.SetTarget(this);
  if (background) s.Append(HoleSize(background.get(), glm::vec2(kOpenSize), timer).SetEase(Ease::InBack));
  if (icon) s.Join(TweenScale(icon->transform(), 0.0f, timer).SetEase(Ease::InBack));
  Handle<Object> self(gameObject());
  s.AppendCallback([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace qm
