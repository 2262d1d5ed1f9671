#pragma once
// The booster top-up: the shown booster's gold offer (+3 for 300 gold) and +1 for a rewarded
// video, as its row says. The HUDs show and hide it directly; purchases leave it open.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

struct BoosterDef;
class RectTransform;
class Text;

class BuyMoreUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: the booster's name as the title (Init sets it), the two offers and "Close".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`.
  static BuyMoreUI* BuildView(Object* canvas, const DialogDef& def);

  Handle<RectTransform> board;
  Handle<Text> titleTM;
  Handle<Text> goldOfferTM, advertOfferTM;  // the offers' captions, from the shown row
  std::vector<Handle<Text>> stockTM;        // the level HUD's stock labels, in button order
  int curentType = 0;                       // the shown booster's place in button order

  // Shows the booster at `type` in button order.
  void Init(int type);
  Task<> ShowAction() override;
  void OnBuyGold();
  void OnBuyAds();
  void RewardTools();
  void OnClose();
  void OnBack() override { OnClose(); }

 private:
  void ButtonInteraction();
  // The shown booster's row, or null when `curentType` names none.
  const BoosterDef* Shown() const;
  void AddToStock(int amount);
};

}  // namespace qm
