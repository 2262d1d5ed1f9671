#include "game/ingame/ConfirmExitUI.h"

#include <algorithm>

#include "engine/core/Saturate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GameManager.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/LevelHud.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> ConfirmExitUI::ShowAction() { co_await CardIn(board.get()); }

void ConfirmExitUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(confirmExitBtnList, 400).Forget();
  LightHaptic();
}

void ConfirmExitUI::OnDecline() {
  ButtonInteraction();
  Hide();
}

void ConfirmExitUI::OnConfirm() {
  ButtonInteraction();
  // A level ends once: one whose last match has completed it (or that is being replayed) is not
  // left as well, and costs nothing.
  if (GameManager* gm = GameManager::Instance(); gm && !gm->EndLevel(LevelEnd::Left)) {
    Hide();
    return;
  }
  if (transition) transition->RollIn();
  Hide();
  Handle<Transition> tr = transition;
  NewSequence()
      .AppendInterval(1.5f)
      .AppendCallback([] {
        UIManager* ui = UIManager::Instance();
        if (ui) ui->HideDialog("SettingIngameUI");
        if (GameManager* gm = GameManager::Instance()) gm->ClearAll3DObject();
        LevelHud::HideShownHud();
        if (ui) ui->Show("MenuUI");
      })
      .AppendInterval(1.5f)
      .AppendCallback([tr] {
        if (tr) tr->RollOut();
      });
  if (LifeController* lives = LifeController::Find()) lives->RemoveLifeForFailure();
  if (auto* store = DataPersistenceManager::Instance()) {
    store->Set(&GameData::gold, std::max(0, SaturatingSub(store->Get(&GameData::gold), 10)));
    store->Set(&GameData::starAmount, std::max(0, SaturatingSub(store->Get(&GameData::starAmount), 10)));
  }
  if (chestStarBtn) chestStarBtn->RefreshData();
}

}  // namespace qm
