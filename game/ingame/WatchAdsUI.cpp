#include "game/ingame/WatchAdsUI.h"

#include "engine/ui/RectTransform.h"
#include "game/board/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> WatchAdsUI::ShowAction() {
  PlaySfx(SFX_NAME::GOODS_MERGE);
  co_await CardIn(board.get());
}

Task<> WatchAdsUI::HideAction() { co_await CardOut(board.get()); }

void WatchAdsUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void WatchAdsUI::OnConfirm() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WatchAdsUI");
  Handle<GameManager> gm(GameManager::Instance());
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("open_lock", [gm] {
      if (gm) gm->RewardOpenLockedShelve();
    });
}

void WatchAdsUI::OnDecline() {
  ButtonInteraction();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("WatchAdsUI");
}

}  // namespace qm
