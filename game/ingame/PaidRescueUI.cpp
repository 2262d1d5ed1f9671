/*
 * Serves both rescue dialogs from one class: a PaidRescueDef row holds the texts, the price, the
 * GameManager methods to call and the flags for what differs. TimeUp and FullSlot each build their
 * row once, BuildView ties a row to a new view, and the button handlers then act through `def`.
 * Gold is settled on the spot, while a video's reward arrives later in a callback. The rows are
 * static, so pointers to them stay valid in that callback.
 */
#include "game/ingame/PaidRescueUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/LevelExit.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

// The card both rescues share: a message, the info block and the three buttons.
DialogDef RescueFrame(const char* screen, const char* title, const char* message, const char* info,
                      const char* videoCaption) {
  using namespace ui_kit;
  DialogDef f = DefaultDialogDef();
  f.screen = screen;
  f.title = title;
  f.message = message;
  f.info = info;
  // The order matters: BuildView pairs these buttons with their handlers by position.
  f.buttons = {DialogButtonDef{"PaidGoldBtn", "800 Gold", kGreen, {0.0f, -100.0f}, {560.0f, 140.0f}, 52.0f},
               DialogButtonDef{"PaidAdsBtn", videoCaption, kBlue, {0.0f, -260.0f}, {560.0f, 140.0f}, 52.0f},
               DialogButtonDef{"ExitLevelBtn", "Give Up", kRed, {0.0f, -410.0f}, {400.0f, 110.0f}, 44.0f}};
  f.buttonCount = 3;
  f.showSound = SFX_NAME::LOSE;
  // Its ways out cost gold, a video or a life: the back key leaves the choice to the player.
  f.backCloses = false;
  return f;
}

// videoAlsoRescues stays false here: gold and video call the same method, so a second call would
// grant the time twice.
PaidRescueDef MakeTimeUp() {
  PaidRescueDef r;
  // The info block says what either offer buys: the 120 s of RewardTimeup, as the timer shows it.
  r.frame = RescueFrame("TimeUpUI", "Time Up!", "Add 2 more minutes?", "+2:00", "Watch Video");
  r.rescue = &GameManager::RewardTimeup;
  r.placement = "paid_timeup";
  r.videoReward = &GameManager::RewardTimeup;
  r.restoreInfoAfterShake = true;
  return r;
}

PaidRescueDef MakeFullSlot() {
  PaidRescueDef r;
  r.frame = RescueFrame("FullSlotUI", "No More Moves!", "Tidy up the shelves?", "Rescue", "+60s Video");
  r.rescue = &GameManager::RewardFullSlot;
  r.placement = "add_time";
  r.videoReward = &GameManager::RewardAddTime;
  r.videoAlsoRescues = true;
  // The rescue makes room on the board: the dialog closes and play goes on. The video's reward
  // ("add_time") adds the time, makes the same room and closes it.
  r.goldBuyCloses = true;
  r.clickBeforeAdvert = true;
  return r;
}

}  // namespace

const PaidRescueDef& PaidRescueUI::TimeUp() {
  static const PaidRescueDef row = MakeTimeUp();
  return row;
}

const PaidRescueDef& PaidRescueUI::FullSlot() {
  static const PaidRescueDef row = MakeFullSlot();
  return row;
}

// The component keeps a pointer to `row`, not a copy, so the row must outlive the dialog.
PaidRescueUI* PaidRescueUI::BuildView(Object* canvas, const PaidRescueDef& row) {
  DialogView view = BuildDialogView(canvas, row.frame);
  if (!view.root) return nullptr;
  auto* ui = view.root->AddComponent<PaidRescueUI>();
  ui->def = &row;
  ui->board = RectTransform::Of(view.board);
  ui->textTM = view.info;
  ui->infoTrans = view.infoTrans;
  void (PaidRescueUI::*const handlers[])() = {&PaidRescueUI::OnPaidGold, &PaidRescueUI::OnPaidAds,
                                              &PaidRescueUI::OnExitLevel};
  // The row's buttons are gold, video and give up, in that order.
  for (size_t i = 0; i < view.buttons.size(); ++i) {
    // The index also reads `handlers`, which has three entries, so the view may have no more
    // button slots than that; an empty slot is skipped.
    Button* b = view.buttons[i];
    if (!b) continue;
    b->onClick.Subscribe(ui_kit::On(ui, handlers[i]));
    ui->rescueBtnList.emplace_back(b);
  }
  return ui;
}

Task<> PaidRescueUI::ShowAction() {
  PlaySfx(def ? def->frame.showSound : SFX_NAME::LOSE);
  co_await CardIn(board.get());
}

Task<> PaidRescueUI::HideAction() { co_await CardOut(board.get()); }

void PaidRescueUI::OnBack() {
  if (def && def->frame.backCloses) Hide();
}

void PaidRescueUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(rescueBtnList, 400).Forget();
  LightHaptic();
}

void PaidRescueUI::OnPaidGold() {
  ButtonInteraction();
  if (!def) return;
  auto* store = DataPersistenceManager::Instance();
  int gold = store ? store->Get(&GameData::gold) : 0;
  // With the default price of 800, a player with 800 gold buys and keeps 0, and one with 799 is
  // refused. Without a store the gold counts as 0 and is refused as well.
  if (store && gold >= def->goldPrice) {
    store->Set(&GameData::gold, gold - def->goldPrice);
    if (GameManager* gm = GameManager::Instance(); gm && def->rescue) (gm->*(def->rescue))();
    if (def->goldBuyCloses) Hide();
    return;
  }
  if (textTM) textTM->text = "Not enough gold!";
  if (!infoTrans) return;
  Tween shake = ShakeScale(infoTrans->transform(), 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack);
  // The time-up dialog gets its "+2:00" back once the shake ends; the no-move dialog keeps the
  // refusal on show. The callback holds the label's handle and the row's text, not the dialog.
  if (def->restoreInfoAfterShake && def->frame.info) {
    Handle<Text> label = textTM;
    const char* info = def->frame.info;
    shake.OnComplete([label, info] {
      if (label) label->text = info;
    });
  }
}

void PaidRescueUI::OnPaidAds() {
  const bool clickFirst = def && def->clickBeforeAdvert;
  if (clickFirst) ButtonInteraction();
  if (AdsManager* ads = AdsManager::Instance(); ads && def) {
    // The callback may run after the dialog or the board has gone, so it holds handles and tests
    // them again.
    Handle<GameManager> gm(GameManager::Instance());
    Handle<PaidRescueUI> self(this);
    const PaidRescueDef* row = def;
    ads->ShowRewardedAd(row->placement, [gm, self, row] {
      if (gm && row->videoReward) (gm.get()->*(row->videoReward))();
      // The video's own reward has been granted by now, whether or not the dialog is still up. The
      // time-up row stops here; the no-move row goes on to the board rescue, but only while its
      // dialog is still active, so one already closed gets no second grant.
      if (!row->videoAlsoRescues || !self || !self->gameObject()->activeInHierarchy()) return;
      if (gm && row->rescue) (gm.get()->*(row->rescue))();
      self->Hide();
    });
  }
  if (!clickFirst) ButtonInteraction();
}

void PaidRescueUI::OnExitLevel() {
  ButtonInteraction();
  // Leave returns false when it does not take the player out of the level; the dialog then just
  // closes.
  if (!LevelExit::Leave(LevelExit::kGiveUp, transition)) Hide();
}

}  // namespace qm
