#pragma once
// The shop page of the main menu: free gold for watching an advert ("buy_coins").
#include "engine/tween/Sequence.h"
#include "game/ui/BaseContent.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class ShopContent : public BaseContent, public ButtonPressPattern {
 public:
  static constexpr int kAdvertGold = 100;

  void RefreshContentStatus() override;
  void OnWatchAdsForGold();
  // The advert's reward: the gold, and the menu's counter redrawn.
  static void RewardCoin(int amount);

 private:
  void ButtonInteraction();
};

// The rank board: it has nothing to refresh.
class RankContent : public BaseContent {};

}  // namespace qm
