/*
 * Plays the shop button's feedback and pays out gold once a rewarded advert reports its reward.
 * RewardCoin writes the saved gold first, then looks up the menu to redraw its counter.
 */
#include "game/pages/ShopContent.h"

#include "engine/core/Saturate.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/pages/MenuUI.h"
#include "game/pages/PageServices.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void ShopContent::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
}

void ShopContent::RefreshContentStatus() { Log::Info("There is nothing to refresh"); }

void ShopContent::OnWatchAdsForGold() {
  PlaySfx(SFX_NAME::CLICK);
  ButtonInteraction();
  Handle<ShopContent> self(this);
  pages::ShowRewardedAd("buy_coins", [self] {
    if (self) RewardCoin(kAdvertGold);
  });
}

void ShopContent::RewardCoin(int amount) {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  // The sum saturates rather than wraps. It is stored before the menu is looked up, so without a
  // menu the redraw is skipped but the gold is kept.
  store->Set(&GameData::gold, SaturatingAdd(store->Get(&GameData::gold), amount));
  UIManager* ui = UIManager::Instance();
  Object* menu = ui ? ui->GetUI("MenuUI") : nullptr;
  if (MenuUI* m = menu ? menu->GetComponent<MenuUI>() : nullptr) m->RefreshGoldTM();
}

}  // namespace qm
