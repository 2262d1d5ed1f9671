/*
 * Answers the three buttons of the time-up dialog: the gold offer pays at once, the ad offer only
 * starts a video, and leaving goes through LevelExit, all with the same press feedback.
 */
#include "game/ingame/TimeUpUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/LevelExit.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> TimeUpUI::ShowAction() {
  PlaySfx(SFX_NAME::LOSE);
  co_await CardIn(board.get());
}

Task<> TimeUpUI::HideAction() { co_await CardOut(board.get()); }

void TimeUpUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(timeupBtnList, 400).Forget();
  LightHaptic();
}

void TimeUpUI::OnPaidGold() {
  ButtonInteraction();
  auto* store = DataPersistenceManager::Instance();
  // A missing store counts as 0 gold and is refused. With 1000 gold the purchase leaves 200; with
  // 799 it falls through to the message.
  int gold = store ? store->Get<int>("gold") : 0;
  if (store && gold >= kGoldPrice) {
    store->Set<int>("gold", gold - kGoldPrice);
    if (GameManager* gm = GameManager::Instance()) gm->RewardTimeup();
    return;
  }
  if (textTM) textTM->text = "Not enough gold!";
  if (!infoTrans) return;
  // The shake ends later, so the callback keeps a checked handle to the label instead of reaching
  // through the dialog.
  Handle<Text> label = textTM;
  ShakeScale(infoTrans->transform(), 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack).OnComplete([label] {
    if (label) label->text = kInfoText;
  });
}

void TimeUpUI::OnPaidAds() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd("paid_timeup");
  ButtonInteraction();
}

void TimeUpUI::OnExitLevel() {
  ButtonInteraction();
  if (!LevelExit::Leave(LevelExit::kGiveUp, transition)) Hide();
}

}  // namespace qm
