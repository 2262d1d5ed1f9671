/*
 * Counts down from five in FixedUpdate and, at zero, asks for the rewarded video and hides the
 * dialog; the close button and the back key hide it without one. ShowAction starts the count and
 * HideAction stops it, with runCountDown as the switch between them. HideAction also sets the
 * level timer running again.
 */
#include "game/ingame/NotifyTimeUpUI.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/IngameUI.h"
#include "game/services/AdsManager.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

// The fraction is cut off, not rounded: 4.98 shows as 4, and a last step just below zero still
// shows 0.
void NotifyTimeUpUI::time(float seconds) {
  _time = seconds;
  if (countDownTM) countDownTM->text = fmt::format("Video starting in {}...", static_cast<int>(seconds));
}

Task<> NotifyTimeUpUI::ShowAction() {
  PlaySfx(SFX_NAME::ADS_REWARD);
  Task<> card = CardIn(board.get());
  time(5);
  // Set before the card is awaited, so the seconds already run while it moves in.
  runCountDown = true;
  isShowOnce = true;
  co_await card;
}

Task<> NotifyTimeUpUI::HideAction() {
  // Stopped before the card moves out, so the count cannot reach zero and ask for a video while
  // the dialog is leaving.
  runCountDown = false;
  if (ingameUI) ingameUI->timerIsRunning = true;
  co_await CardOut(board.get());
}

void NotifyTimeUpUI::FixedUpdate() {
  if (!runCountDown) return;
  if (_time > 0) {
    time(_time - Time::deltaTime());
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedInterstitialAd();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("NotifyTimeUpUI");
}

void NotifyTimeUpUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void NotifyTimeUpUI::OnClose() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("NotifyTimeUpUI");
}

const DialogDef& NotifyTimeUpUI::Def() {
  static const DialogDef def = [] {
    using namespace ui_kit;
    DialogDef d = DefaultDialogDef();
    d.screen = "NotifyTimeUpUI";
    d.title = "One Minute Left!";
    d.card = {860.0f, 700.0f};
    d.message = "Watch a video for +60s";
    d.messagePos = {0.0f, 120.0f};
    d.buttons[0] = {"CloseBtn", "No Thanks", kRed, {0.0f, -200.0f}, {400.0f, 120.0f}, 48.0f};
    d.buttonCount = 1;
    return d;
  }();
  return def;
}

NotifyTimeUpUI* NotifyTimeUpUI::BuildView(Object* canvas, const DialogDef& def) {
  using namespace ui_kit;
  DialogView view = BuildDialogFrame(canvas, def);
  if (!view.root) return nullptr;
  auto* ui = view.root->AddComponent<NotifyTimeUpUI>();
  ui->board = RectTransform::Of(view.board);
  ui->countDownTM = Label(view.board, "CountDown", glm::vec2(0.0f, -20.0f), glm::vec2(760.0f, 100.0f),
                          "Video starting in 5...", 56, kBlue);
  AddDialogButtons(view, def);
  // Relies on the close button being the first in `def`, as Def() sets it.
  view.buttons[0]->onClick.Subscribe(On(ui, &NotifyTimeUpUI::OnClose));
  return ui;
}

}  // namespace qm
