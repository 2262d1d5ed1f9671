#include "game/ingame/ConfirmExitUI.h"

#include <algorithm>

#include "engine/core/Saturate.h"
#include "engine/ui/RectTransform.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/LevelExit.h"
#include "game/save/DataPersistenceManager.h"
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
  if (!LevelExit::Leave(LevelExit::kQuit, transition)) {
    Hide();
    return;
  }
  // Quitting costs 10 gold and 10 chest stars on top of the life.
  if (auto* store = DataPersistenceManager::Instance()) {
    store->Set<int>("gold", std::max(0, SaturatingSub(store->Get<int>("gold"), 10)));
    store->Set<int>("starAmount", std::max(0, SaturatingSub(store->Get<int>("starAmount"), 10)));
  }
  if (chestStarBtn) chestStarBtn->RefreshData();
}

}  // namespace qm
