#include "game/ingame/ChallengeUI.h"

#include <fmt/format.h>

#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIManager.h"

namespace qm {

void ChallengeUI::ShowGameOver() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("FullSlotUI");
  auto* store = DataPersistenceManager::Instance();
  Analytics::Instance().LogEvent(
      fmt::format("full_slot_chall_{}", store ? store->Get<int>("challengeLevel") : 0));
}

}  // namespace qm
