/*
 * Points the player at one booster button and hands the press on to the level HUD. Init turns the
 * overlay on with its parts hidden, a DoTutorial call picks the booster's copy and Present sets
 * the arrow and sparkle on it, and OnPress closes the overlay before the HUD acts. SetButtons has
 * to run first, since the copies are looked up by booster index. While the component is enabled it
 * listens for the sparkle's animation to end and then hides the sparkle.
 */
#include "game/ingame/Tutorial.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoosterDef.h"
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
  // The flag keeps a repeated enable from subscribing twice, which would lose the first token.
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

void Tutorial::SetButtons(std::vector<Handle<Button>> copies) {
  buttons = std::move(copies);
  buttonHammer = ButtonOf(*BoosterOf(&GameData::hammer));
  buttonFreeze = ButtonOf(*BoosterOf(&GameData::freeze));
}

Button* Tutorial::ButtonOf(const BoosterDef& def) const {
  // A negative index becomes a huge size_t, so the one bound check covers both ends and yields
  // null.
  const size_t i = static_cast<size_t>(BoosterIndex(def));
  return i < buttons.size() ? buttons[i].get() : nullptr;
}

void Tutorial::Init() {
  gameObject()->SetActive(true);
  for (const Handle<Button>& b : buttons) SetShown(b.get(), false);
  SetShown(arrow.get(), false);
  SetShown(spark.get(), false);
  if (arrow) {
    arrow->transform()->SetLocalPosition(glm::vec3(0.0f));
    arrow->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

void Tutorial::Present(Button* button, float x) {
  SetShown(button, true);
  SetShown(spark.get(), true);
  SetShown(arrow.get(), true);
  // The bob never ends by itself; left running from an earlier call, it would pull against the new
  // one.
  if (arrow) KillTweens(arrow->transform());
  if (spark) KillTweens(spark->transform());
  if (!button) return;
  if (spark) {
    Transform* t = spark->transform();
    t->SetParent(button->transform(), false);
    t->SetLocalPosition(glm::vec3(x, 120.0f, 0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    spark->state().SetAnimation(0, "a", false);
  }
  if (arrow) {
    // Positions are set after SetParent because they are relative to the button. The arrow then
    // bobs between 190 and 170, 0.6 s each way.
    Transform* t = arrow->transform();
    t->SetParent(button->transform(), false);
    t->SetLocalPosition(glm::vec3(x, 190.0f, 0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    TweenLocalMoveY(t, 190.0f - 20.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
  }
}

// The arrow and the sparkle stand straight over the button's middle (the buttons' pivot is their
// centre, so an offset put them half a button towards the screen's middle).
void Tutorial::DoTutorial(const BoosterDef& def) { Present(ButtonOf(def), 0.0f); }

void Tutorial::DoTutorialHammer() { DoTutorial(*BoosterOf(&GameData::hammer)); }

void Tutorial::DoTutorialFreeze() { DoTutorial(*BoosterOf(&GameData::freeze)); }

void Tutorial::Dismiss() {
  if (arrow) KillTweens(arrow->transform());
  gameObject()->SetActive(false);
}

void Tutorial::OnPress(const BoosterDef& def) {
  PlaySfx(SFX_NAME::CLICK);
  if (arrow) KillTweens(arrow->transform());
  gameObject()->SetActive(false);
  if (IngameUI* hud = FindLevelHud()) {
    hud->EnableTools(BoosterIndex(def));
    hud->UseFree(def);
  }
}

void Tutorial::OnHammer() { OnPress(*BoosterOf(&GameData::hammer)); }

void Tutorial::OnFreeze() { OnPress(*BoosterOf(&GameData::freeze)); }

}  // namespace qm
