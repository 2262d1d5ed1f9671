#include "game/ingame/FullSlotUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/LevelExit.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> FullSlotUI::ShowAction() {
  PlaySfx(SFX_NAME::LOSE);
  co_await CardIn(board.get());
}

Task<> FullSlotUI::HideAction() { co_await CardOut(board.get()); }

void FullSlotUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(fullSlotBtnList, 400).Forget();
  LightHaptic();
}

void FullSlotUI::OnPaidGold() {
  ButtonInteraction();
  auto* store = DataPersistenceManager::Instance();
  // Without a store the gold reads as 0, so the press ends in the refusal below.
  int gold = store ? store->Get<int>("gold") : 0;
  // Exactly 800 gold is enough. The price is saved before the rescue is asked for.
  if (store && gold >= kGoldPrice) {
    store->Set<int>("gold", gold - kGoldPrice);
    if (GameManager* gm = GameManager::Instance()) gm->RewardFullSlot();
    // The rescue has made room on the board: the dialog closes and play goes on.
    Hide();
    return;
  }
  // The refusal leaves the dialog open, so the video and the exit can still be chosen.
  if (textTM) textTM->text = "Not enough gold!";
  if (infoTrans) ShakeScale(infoTrans->transform(), 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack);
}

void FullSlotUI::OnPaidAds() {
  ButtonInteraction();
  // The reward ("add_time") closes this dialog once it has added the time.
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd("add_time");
}

void FullSlotUI::OnExitLevel() {
  ButtonInteraction();
  if (!LevelExit::Leave(LevelExit::kGiveUp, transition)) Hide();
}

}  // namespace qm
