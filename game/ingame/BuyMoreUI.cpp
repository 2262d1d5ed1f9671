#include "game/ingame/BuyMoreUI.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/LevelHud.h"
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
  if (!store || (curentType != 0 && curentType != 1)) return;
  const bool freeze = curentType == 1;
  const int n = store->AddInt(freeze ? &GameData::freeze : &GameData::hammer, amount);
  // The dialog serves both HUDs: its own labels are the level HUD's, so the challenge HUD's
  // label is redrawn when that one is shown.
  Handle<Text> label = freeze ? freezeTM : hammerTM;
  if (LevelHud* hud = LevelHud::ShownHud()) label = freeze ? hud->freezeTM : hud->hammerTM;
  if (label) label->text = fmt::format("{}", n);
}

void BuyMoreUI::OnBuyGold() {
  ButtonInteraction();
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  int gold = store->Get(&GameData::gold);
  if (gold < kGoldPrice) {
    if (Notifier* n = Notifier::Instance()) {
      n->SetContent("Not enough gold");
      n->Init();
    }
    return;
  }
  store->Set(&GameData::gold, gold - kGoldPrice);
  AddToStock(kGoldAmount);
}

void BuyMoreUI::OnBuyAds() {
  ButtonInteraction();
  Handle<BuyMoreUI> self(this);
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowRewardedAd("buy_tools", [self] {
      if (self) self->RewardTools();
    });
}

void BuyMoreUI::RewardTools() { AddToStock(1); }

void BuyMoreUI::OnClose() { Hide(); }

}  // namespace qm
