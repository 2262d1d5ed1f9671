#include "game/ingame/BuyMoreUI.h"

#include <fmt/format.h>

#include "engine/core/Saturate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/Notifier.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void BuyMoreUI::Init(int type) {
  curentType = type;
  if (!titleTM) return;
  if (type == 0) titleTM->text = "Hammer";
  if (type == 1) titleTM->text = "Freeze";
}

Task<> BuyMoreUI::ShowAction() {
  // The card pops in while the dialog already counts as shown.
  if (board) {
    board->transform()->SetLocalScale(glm::vec3(0.0f));
    TweenScale(board->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
  }
  co_return;
}

void BuyMoreUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
}

void BuyMoreUI::AddToStock(int amount) {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  if (curentType == 1) {
    int n = SaturatingAdd(store->Get<int>("freeze"), amount);
    store->Set<int>("freeze", n);
    if (freezeTM) freezeTM->text = fmt::format("{}", n);
  } else if (curentType == 0) {
    int n = SaturatingAdd(store->Get<int>("hammer"), amount);
    store->Set<int>("hammer", n);
    if (hammerTM) hammerTM->text = fmt::format("{}", n);
  }
}

void BuyMoreUI::OnBuyGold() {
  ButtonInteraction();
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  int gold = store->Get<int>("gold");
  if (gold < kGoldPrice) {
    if (Notifier* n = Notifier::Instance()) {
      n->SetContent("Not enough gold");
      n->Init();
    }
    return;
  }
  store->Set<int>("gold", gold - kGoldPrice);
  AddToStock(kGoldAmount);
}

void BuyMoreUI::OnBuyAds() {
  ButtonInteraction();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAd("buy_tools");
}

void BuyMoreUI::RewardTools() { AddToStock(1); }

void BuyMoreUI::OnClose() { Hide(); }

}  // namespace qm
