/*
 * Keeps copies of the saved model and tier and adds matched triples to the saved counter. Awake
 * and InitData reload the copies, and the model lookup and the match check read only those, so a
 * changed save counts after the next reload. The counter has no copy: it is read from and written
 * to the store directly.
 */
#include "game/progression/WeeklyFindManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

void WeeklyFindManager::Awake() {
  if (_instance && _instance != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
  RefreshFromSave();
}

void WeeklyFindManager::OnDestroy() {
  // A duplicate destroyed in Awake never became the instance, so its end must not clear the
  // survivor's pointer.
  if (_instance == this) _instance = nullptr;
}

void WeeklyFindManager::RefreshFromSave() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  currentFindModel = store->Get<int>("currentFindModel");
  currentFindReward = store->Get<int>("currentFindReward");
}

void WeeklyFindManager::InitData(bool isAnimated) {
  allowAnimated = isAnimated;
  RefreshFromSave();
  // Tier 0 needs 15 goods, tier 6 needs 93.
  maxCount = 13 * currentFindReward + 15;
}

int WeeklyFindManager::GetCurrentModelIndex() const {
  // The saved index comes from outside: one beyond the table must not read past it.
  if (currentFindModel < 0 || currentFindModel >= static_cast<int>(goodIndexs.size())) {
    Log::Error("WeeklyFindManager: currentFindModel {} is outside the model table, using model 0",
               currentFindModel);
    return goodIndexs[0];
  }
  return goodIndexs[currentFindModel];
}

void WeeklyFindManager::CheckFoundedGoods(int goodIndex) {
  if (goodIndex != GetCurrentModelIndex() || currentFindReward > 6) return;
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  store->Set<int>("foundedGoodCounter", store->Get<int>("foundedGoodCounter") + 3);
}

}  // namespace qm
