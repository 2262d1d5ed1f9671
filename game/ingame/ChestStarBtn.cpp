#include "game/ingame/ChestStarBtn.h"

#include "game/save/DataPersistenceManager.h"

namespace qm {

void ChestStarBtn::SaveDataAfterComplete() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  int a = store->Get<int>("starAmount");
  int b = store->Get<int>("chestStarAmount");
  store->Set<int>("chestStarAmount", 0);
  store->Set<int>("starAmount", a + b);
}

}  // namespace qm
