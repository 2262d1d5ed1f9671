#pragma once
// The booster top-up: +3 of the hammer or freeze for 300 gold, +1 for a rewarded video. The HUDs
// show and hide it directly; purchases leave it open.
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;
class Text;

class BuyMoreUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: the booster's name as the title (Init sets it), the two offers and "Close".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`.
  static BuyMoreUI* BuildView(Object* canvas, const DialogDef& def);

  static constexpr int kGoldPrice = 300;
  static constexpr int kGoldAmount = 3;

  Handle<RectTransform> board;
  Handle<Text> titleTM;
  Handle<Text> hammerTM, freezeTM;
  int curentType = 0;  // 0 hammer, 1 freeze

  void Init(int type);
  Task<> ShowAction() override;
  void OnBuyGold();
  void OnBuyAds();
  void RewardTools();
  void OnClose();
  void OnBack() override { OnClose(); }

 private:
  void ButtonInteraction();
  void AddToStock(int amount);
};

}  // namespace qm
