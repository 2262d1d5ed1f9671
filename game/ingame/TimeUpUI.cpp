#include "game/ingame/TimeUpUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/LevelHud.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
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
  int gold = store ? store->Get(&GameData::gold) : 0;
  if (store && gold >= kGoldPrice) {
    store->Set(&GameData::gold, gold - kGoldPrice);
    if (GameManager* gm = GameManager::Instance()) gm->RewardTimeup();
    return;
  }
  if (textTM) textTM->text = "Not enough gold!";
  if (!infoTrans) return;
  Handle<Text> label = textTM;
  ShakeScale(infoTrans->transform(), 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack).OnComplete([label] {
    if (label) label->text = kInfoText;
  });
}

void TimeUpUI::OnPaidAds() {
  Handle<GameManager> gm(GameManager::Instance());
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("paid_timeup", [gm] {
      if (gm) gm->RewardTimeup();
    });
  ButtonInteraction();
}

void TimeUpUI::OnExitLevel() {
  ButtonInteraction();
  if (LifeController* lives = LifeController::Find()) lives->RemoveLifeForFailure();
  Handle<TimeUpUI> self(this);
  NewSequence()
      .AppendCallback([self] {
        if (self) self->Hide();
      })
      .AppendInterval(0.5f)
      .AppendCallback([] {
        LevelHud::HideShownHud();
        if (UIManager* ui = UIManager::Instance()) ui->Show("MenuUI");
      });
}

}  // namespace qm
