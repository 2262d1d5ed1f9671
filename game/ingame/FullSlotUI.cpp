#include "game/ingame/FullSlotUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/LevelHud.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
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
  int gold = store ? store->Get(&GameData::gold) : 0;
  if (store && gold >= kGoldPrice) {
    store->Set(&GameData::gold, gold - kGoldPrice);
    if (GameManager* gm = GameManager::Instance()) gm->RewardFullSlot();
    // The rescue has made room on the board: the dialog closes and play goes on.
    Hide();
    return;
  }
  if (textTM) textTM->text = "Not enough gold!";
  if (infoTrans) ShakeScale(infoTrans->transform(), 0.3f, 1.0f, 10, 90.0f, true).SetEase(Ease::OutBack);
}

void FullSlotUI::OnPaidAds() {
  ButtonInteraction();
  // Time alone leaves a board without a move: the video also gets the gold button's rescue, then
  // this dialog closes and play goes on.
  Handle<GameManager> gm(GameManager::Instance());
  Handle<FullSlotUI> self(this);
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("add_time", [gm, self] {
      if (gm) gm->RewardAddTime();
      if (!self || !self->gameObject()->activeInHierarchy()) return;
      if (gm) gm->RewardFullSlot();
      if (UIManager* ui = UIManager::Instance()) ui->HideDialog("FullSlotUI");
    });
}

void FullSlotUI::OnExitLevel() {
  ButtonInteraction();
  Hide();
  if (LifeController* lives = LifeController::Find()) lives->RemoveLifeForFailure();
  Handle<Transition> tr = transition;
  NewSequence()
      .AppendCallback([tr] {
        if (tr) tr->RollIn();
        if (GameManager* gm = GameManager::Instance()) gm->ClearAll3DObject();
      })
      .AppendInterval(1.5f)
      .AppendCallback([] {
        LevelHud::HideShownHud();
        if (UIManager* ui = UIManager::Instance()) ui->Show("MenuUI");
      })
      .AppendInterval(1.5f)
      .AppendCallback([tr] {
        if (tr) tr->RollOut();
      });
}

}  // namespace qm
