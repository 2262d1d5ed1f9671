/*
 * Shows one tutorial button at a time with a sparkle and an arrow attached to it. Init hides all
 * the parts, then DoTutorialHammer or DoTutorialFreeze goes through Present to show the chosen
 * button. A press switches the overlay off and enables the matching tool on the level HUD. The
 * sparkle hides itself through a listener that lives from OnEnable to OnDisable.
 */
#include "game/ingame/Tutorial.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameManager.h"
#include "game/ingame/IngameUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {
IngameUI* FindLevelHud() {
  UIManager* ui = UIManager::Instance();
  Object* o = ui ? ui->GetUI("IngameUI") : nullptr;
  return o ? o->GetComponent<IngameUI>() : nullptr;
}
void SetShown(Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void Tutorial::OnEnable() {
  // _listening keeps a second OnEnable from subscribing again, which would overwrite the token
  // needed to remove the first listener.
  if (!spark || _listening) return;
  Handle<SkeletonGraphic> s = spark;
  _sparkToken = spark->state().Complete.Subscribe([s](const TrackEntry&) {
    if (s) s->gameObject()->SetActive(false);
  });
  _listening = true;
}

void Tutorial::OnDisable() {
  if (_listening && spark) spark->state().Complete.Unsubscribe(_sparkToken);
  _listening = false;
}

void Tutorial::Init() {
  gameObject()->SetActive(true);
  SetShown(buttonHammer.get(), false);
  SetShown(buttonFreeze.get(), false);
  SetShown(arrow.get(), false);
  SetShown(spark.get(), false);
  if (arrow) {
    arrow->transform()->SetLocalPosition(glm::vec3(0.0f));
    arrow->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

void Tutorial::Present(Button* button, float x, bool stopSparkTweens) {
  SetShown(button, true);
  SetShown(spark.get(), true);
  SetShown(arrow.get(), true);
  // Stops an earlier bob before the arrow is moved; left running, it would fight the new one over
  // the same y.
  if (arrow) KillTweens(arrow->transform());
  if (stopSparkTweens && spark) KillTweens(spark->transform());
  if (!button) return;
  if (spark) {
    Transform* t = spark->transform();
    // The parent is set first because the position below is meant in the button's own space: 120
    // above its pivot, with the arrow at 190.
    t->SetParent(button->transform(), false);
    t->SetLocalPosition(glm::vec3(x, 120.0f, 0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Played once, not looped: its Complete event is what hides the sparkle again.
    spark->state().SetAnimation(0, "a", false);
  }
  if (arrow) {
    Transform* t = arrow->transform();
    t->SetParent(button->transform(), false);
    t->SetLocalPosition(glm::vec3(x, 190.0f, 0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Bobs between y 190 and 170 until something kills it, since -1 loops without end.
    TweenLocalMoveY(t, 190.0f - 20.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
  }
}

// The arrow and the sparkle stand straight over the button's middle (the buttons' pivot is their
// centre, so an offset put them half a button towards the screen's middle).
void Tutorial::DoTutorialHammer() { Present(buttonHammer.get(), 0.0f, false); }

void Tutorial::DoTutorialFreeze() { Present(buttonFreeze.get(), 0.0f, true); }

void Tutorial::Dismiss() {
  if (arrow) KillTweens(arrow->transform());
  gameObject()->SetActive(false);
}

void Tutorial::OnHammer() {
  PlaySfx(SFX_NAME::CLICK);
  if (GameManager* gm = GameManager::Instance()) gm->TestHammerFunc().Forget();
  if (arrow) KillTweens(arrow->transform());
  gameObject()->SetActive(false);
  // EnableTools takes 0 for the hammer here and 1 for the freeze in OnFreeze.
  if (IngameUI* hud = FindLevelHud()) hud->EnableTools(0);
}

void Tutorial::OnFreeze() {
  PlaySfx(SFX_NAME::CLICK);
  if (arrow) KillTweens(arrow->transform());
  gameObject()->SetActive(false);
  // Unlike the hammer, which GameManager fires, the free freeze comes from the HUD, so it needs
  // the HUD to be found.
  if (IngameUI* hud = FindLevelHud()) {
    hud->EnableTools(1);
    hud->RewardFreeze();
  }
}

}  // namespace qm
