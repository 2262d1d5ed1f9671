#include "game/ingame/IngameUI.h"

#include <fmt/format.h>

#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIManager.h"

namespace qm {

void IngameUI::ShowGameOver() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("FullSlotUI");
  auto* store = DataPersistenceManager::Instance();
  Analytics::Instance().LogEvent(fmt::format("full_slot_{}", store ? store->Get<int>("unlockedLevel") : 0));
}

}  // namespace qm
