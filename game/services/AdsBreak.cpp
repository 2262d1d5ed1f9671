/*
 * Fades an overlay in and out through its canvas group's alpha, with a plain delay standing in on
 * the way out when there is no group.
 */
#include "game/services/AdsBreak.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace qm {

void AdsBreak::Show() {
  gameObject()->SetActive(true);
  if (text1) text1->SetActive(true);
  if (text2) text2->SetActive(false);
  if (!cvg) return;
  cvg->alpha = 0.0f;
  TweenFade(cvg.get(), 1.0f, 0.3f);
}

void AdsBreak::Hide() {
  if (text1) text1->SetActive(false);
  if (text2) {
    text2->SetActive(true);
    text2->transform().SetLocalScale(glm::vec3(1.0f));
  }
  // The tween or delay can outlast this component, so the callback checks a handle before
  // switching the object off.
  Handle<AdsBreak> self(this);
  auto done = [self] {
    if (self) self->gameObject()->SetActive(false);
  };
  // Already opaque, the fade is a 0.4 s hold.
  if (cvg)
    TweenFade(cvg.get(), 1.0f, 0.4f).OnComplete(done);
  else
    DelayedCall(0.4f, done).SetTarget(this);
}

}  // namespace qm
