#include "game/ui/PlayGate.h"

#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

bool PlayerCanPlay() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return false;
  // A period whose stored end has passed (the game was closed meanwhile) no longer counts.
  return store->Get(&GameData::life) > 0 || LifeController::UnlimitedPeriodRuns();
}

}  // namespace qm
