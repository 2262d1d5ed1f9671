/*
 * Runs a countdown that FixedUpdate drives: ShowAction sets five seconds and raises runCountDown,
 * each step lowers the time through time(float), which also rewrites the caption, and at zero the
 * ad is requested and the dialog hidden. HideAction clears the flag, so closing early stops the
 * countdown before it reaches the ad.
 */
#include "game/ingame/NotifyTimeUpUI.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/IngameUI.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void NotifyTimeUpUI::time(float seconds) {
  _time = seconds;
  // The cast drops the fraction, so 4.98 reads as 4 and the last second shows 0.
  if (countDownTM) countDownTM->text = fmt::format("Video starting in {}...", static_cast<int>(seconds));
}

Task<> NotifyTimeUpUI::ShowAction() {
  PlaySfx(SFX_NAME::ADS_REWARD);
  Task<> card = CardIn(board.get());
  time(5);
  runCountDown = true;
  isShowOnce = true;
  co_await card;
}

Task<> NotifyTimeUpUI::HideAction() {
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

}  // namespace qm
