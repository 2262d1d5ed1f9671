/*
 * Gives the pages short calls for the save, toasts, the input block, rewarded adverts and the
 * menu's gold counter, each tolerating a missing service: reads then give 0 or false, and the
 * other calls do nothing.
 */
#include "game/pages/PageServices.h"

#include "engine/scene/Object.h"
#include "game/board/GameManager.h"
#include "game/pages/MenuUI.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/BlockUI.h"
#include "game/ui/Notifier.h"
#include "game/ui/UIManager.h"

namespace qm::pages {

int SavedInt(SaveKey<int> key) {
  auto* store = DataPersistenceManager::Instance();
  return store ? store->Get(key) : 0;
}

bool SavedBool(SaveKey<bool> key) {
  auto* store = DataPersistenceManager::Instance();
  return store && store->Get(key);
}

void AddSaved(SaveKey<int> key, int amount) {
  auto* store = DataPersistenceManager::Instance();
  if (store) store->AddInt(key, amount);
}

void Toast(const std::string& text) { Notifier::Show(text); }

void Block(bool on) {
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(on);
}

// The game manager's own advert service is preferred, with the global one as fallback. With
// neither, the reward callback is dropped without being run.
void ShowRewardedAd(std::string_view placement, std::function<void()> onReward) {
  GameManager* gm = GameManager::Instance();
  if (AdsManager* ads = gm && gm->Ads ? gm->Ads.get() : AdsManager::Instance())
    ads->ShowRewardedAd(placement, std::move(onReward));
}

// Null when there is no UI manager, no such screen, or no menu component on it.
MenuUI* Menu() {
  UIManager* ui = UIManager::Instance();
  Object* o = ui ? ui->GetUI("MenuUI") : nullptr;
  return o ? o->GetComponent<MenuUI>() : nullptr;
}

void RefreshGold() {
  if (MenuUI* m = Menu()) m->RefreshGoldTM();
}

}  // namespace qm::pages
