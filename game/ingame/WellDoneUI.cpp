/*
 * Shows what a finished level earned and leads the player onwards. ShowAction fills the texts from
 * the chest button and plays the entrance, whose icon tween hands over to an endless pulse.
 * OnConfirm leaves the level, then either opens the new-goods reveal or rolls the transition in
 * and starts GoHomeSequence; after a reveal, OnClickClaim takes up that same way home. BuildView
 * sets only the handles to what it builds, so newGoods, transition and chestStarBtn have to be set
 * from elsewhere, and the steps that need one are skipped while it is null.
 */
#include "game/ingame/WellDoneUI.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/LevelExit.h"
#include "game/ingame/LevelHud.h"
#include "game/ingame/NewGoodsUI.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

int WellDoneUI::UnlockNumForNextLevel(int unlockedLevel) const {
  // Without a reveal panel the answer is -1 as well, which sends OnConfirm home.
  return newGoods ? newGoods->UnlockNumForNextLevel(unlockedLevel) : -1;
}

Task<> WellDoneUI::ShowAction() {
  PlaySfx(SFX_NAME::WELL_DONE);
  if (levelTM) levelTM->text = GameManager::Instance() ? GameManager::Instance()->GetTitleCompleteStr() : "";
  if (ChestStarBtn* chest = chestStarBtn.get()) {
    if (starsTM) starsTM->text = fmt::format("{}", chest->EarnedStars());
    if (goldTM) goldTM->text = fmt::format("+{}", chest->EarnedGold());
    if (cloverTM) cloverTM->text = fmt::format("+{}", chest->EarnedClover());
  }
  // Start sizes go in before the tweens, which all grow to 1. The banner is flattened only in x,
  // so it unfolds sideways.
  if (wellDoneTrans) wellDoneTrans->transform()->SetLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
  if (icon) icon->transform()->SetLocalScale(glm::vec3(0.0f));
  if (board) board->transform()->SetLocalScale(glm::vec3(0.0f));
  Sequence s = NewSequence();
  if (board) s.Append(TweenScale(board->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
  if (icon) {
    Handle<WellDoneUI> self(this);
    s.Append(TweenScale(icon->transform(), 1.0f, 0.3f).SetEase(Ease::OutExpo).OnComplete([self] {
      if (self) self->OnIconShown();
    }));
  }
  // Join runs the banner beside the icon, the last tween appended: board 0 to 0.5 s, icon 0.5 to
  // 0.8 s, banner 0.5 to 0.9 s.
  if (wellDoneTrans) s.Join(TweenScale(wellDoneTrans->transform(), 1.0f, 0.4f).SetEase(Ease::OutCubic));
  co_await s;
}

void WellDoneUI::OnIconShown() {
  if (effectGO) effectGO->SetActive(true);
  if (!icon) return;
  Transform* t = icon->transform();
  // Clears the entrance tween from the icon so that only the pulse drives its scale: 1 to 1.05 and
  // back, one second a round.
  KillTweens(t);
  pulseSequence = NewSequence();
  pulseSequence.Append(TweenScale(t, 1.05f, 0.5f)).Append(TweenScale(t, 1.0f, 0.5f)).SetLoops(-1);
  LightHaptic();
}

Task<> WellDoneUI::HideAction() {
  if (effectGO) effectGO->SetActive(false);
  if (!board) co_return;
  // A hide during the entrance would otherwise have two tweens scaling the board.
  KillTweens(board->transform());
  co_await TweenScale(board->transform(), 0.0f, 0.3f).SetEase(Ease::InBack);
}

void WellDoneUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void WellDoneUI::ShowReveal(int unlockNum) {
  if (!newGoods) return;
  // Set before Show so the panel opens with the right number.
  newGoods->unlockNum = unlockNum;
  newGoods->Show();
}

void WellDoneUI::GoHomeSequence() {
  Handle<Transition> tr = transition;
  Handle<ChestStarBtn> chest = chestStarBtn;
  Handle<WellDoneUI> me(this);
  // Runs on after the caller returns: the menu at 1.5 s, the roll-out at 3.0 s and the stars at
  // 4.4 s. The handles are checked in the callbacks because the card or the others may be gone by
  // then.
  NewSequence()
      .AppendInterval(1.5f)
      .AppendCallback([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show("MenuUI");
      })
      .AppendInterval(1.5f)
      .AppendCallback([tr] {
        if (tr) tr->RollOut();
      })
      .AppendInterval(1.4f)
      .AppendCallback([chest, me] {
        if (chest) chest->AddNewStarAfterPlay();
        if (me) me->onHomeAgain.Raise();
      });
}

void WellDoneUI::OnConfirm() {
  ButtonInteraction();
  Hide();
  LevelExit::Leave(LevelExit::kWon);
  UIManager* ui = UIManager::Instance();
  Object* level = ui ? ui->GetUI("IngameUI") : nullptr;
  auto* store = DataPersistenceManager::Instance();
  // Whether the level HUD is active tells a numbered level from a challenge. Without a store the
  // lookup runs with level 0.
  if (level && level->activeInHierarchy()) {
    int next = UnlockNumForNextLevel(store ? store->Get(&GameData::unlockedLevel) : 0);
    if (next >= 0) {
      ShowReveal(next);
    } else {
      if (transition) transition->RollIn();
      GoHomeSequence();
    }
  } else {
    ShowReveal(NewGoodsUI::kChallengeParent);
  }
  // The pulse loops without end, so it has to be stopped here.
  pulseSequence.Kill();
  if (store) store->Set(&GameData::showGainResources, true);
}

void WellDoneUI::OnClickClaim() {
  if (newGoods) newGoods->Hide();
  if (transition) transition->RollIn();
  if (LevelHud* hud = LevelHud::ShownHud()) UIManager::Instance()->currentUIName(hud->gameObject()->name());
  GoHomeSequence();
}

void WellDoneUI::OnClose() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WellDoneUI");
}

const DialogDef& WellDoneUI::Def() {
  static const DialogDef def = [] {
    using namespace ui_kit;
    DialogDef d = DefaultDialogDef();
    d.screen = "WellDoneUI";
    d.buttons[0] = {"ConfirmBtn", "Continue", kGreen, {0.0f, -350.0f}, {520.0f, 150.0f}};
    d.buttonCount = 1;
    return d;
  }();
  return def;
}

WellDoneUI* WellDoneUI::BuildView(Object* canvas, const DialogDef& def) {
  using namespace ui_kit;
  DialogView view = BuildDialogFrame(canvas, def);
  if (!view.root) return nullptr;
  Object* board = view.board;
  auto* ui = view.root->AddComponent<WellDoneUI>();
  ui->board = RectTransform::Of(board);
  Image* banner =
      Panel(board, "WellDoneBanner", glm::vec2(0.0f, 420.0f), glm::vec2(900.0f, 180.0f), kRed, 60);
  Label(banner->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(880.0f, 170.0f), "Well Done!", 90, kWhite);
  ui->wellDoneTrans = banner->rectTransform();
  Image* rays =
      Panel(board, "Effect", glm::vec2(0.0f, 120.0f), glm::vec2(420.0f), glm::vec4(1, 0.9f, 0.4f, 0.5f), 210);
  // The rays must not take taps, and they stay hidden until OnIconShown turns them on.
  rays->raycastTarget = false;
  rays->gameObject()->SetActive(false);
  ui->effectGO = rays->gameObject();
  // The icon: the level's stars under a star, as the HUD's star counter draws them.
  Image* icon = Panel(board, "Icon", glm::vec2(0.0f, 120.0f), glm::vec2(260.0f), kOrange, 130);
  Label(icon->gameObject(), "Star", glm::vec2(0.0f, 35.0f), glm::vec2(200.0f, 150.0f), kStarGlyph, 130,
        kGold);
  ui->starsTM = OneLine(Label(icon->gameObject(), "StarsText", glm::vec2(0.0f, -70.0f),
                              glm::vec2(200.0f, 80.0f), "0", 64, kWhite));
  ui->icon = icon->rectTransform();
  ui->levelTM = Label(board, "LevelText", glm::vec2(0.0f, -95.0f), glm::vec2(700.0f, 90.0f), "Level 1", 64);
  // The gold and clover credited, in the HUD's counter chips.
  Object* rewards = Rect(board, "Rewards", glm::vec2(0.0f, -200.0f), glm::vec2(700.0f, 90.0f));
  // Returns the amount's text for ShowAction to fill. At x -150 and 150, chips 260 wide leave a
  // gap of 40.
  auto chip = [rewards](const char* name, float x, const char* glyph, glm::vec4 tint) {
    Image* c = Panel(rewards, name, glm::vec2(x, 0.0f), glm::vec2(260.0f, 90.0f), kCardEdge, 45);
    Label(c->gameObject(), "Icon", glm::vec2(-85.0f, 3.0f), glm::vec2(80.0f), glyph, 64, tint);
    return OneLine(
        Label(c->gameObject(), "Text", glm::vec2(30.0f, 0.0f), glm::vec2(160.0f, 80.0f), "+0", 52, kWhite));
  };
  ui->goldTM = chip("Gold", -150.0f, kCoinGlyph, kGold);
  ui->cloverTM = chip("Clover", 150.0f, kCloverGlyph, kClover);
  // Has to come before the click is wired, as it supplies view.buttons.
  AddDialogButtons(view, def);
  view.buttons[0]->onClick.Subscribe(On(ui, &WellDoneUI::OnConfirm));
  return ui;
}

}  // namespace qm
