#include "game/ui/PlayGate.h"

#include "game/save/DataPersistenceManager.h"

namespace qm {

bool PlayerCanPlay() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return false;
  return store->Get<int>("life") > 0 || store->Get<bool>("isUnlimitedLife");
}

}  // namespace qm
