#pragma once
// The time-up dialog: +120 s for 800 gold or for a rewarded video, or leaving the level for a life.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;
class Text;
class Button;

class TimeUpUI : public BaseUI, public ButtonPressPattern {
 public:
  static constexpr int kGoldPrice = 800;

  Handle<RectTransform> board;
  Handle<RectTransform> infoTrans;
  Handle<Text> textTM;
  std::vector<Handle<Button>> timeupBtnList;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnPaidGold();
  void OnPaidAds();
  void OnExitLevel();

 private:
  void ButtonInteraction();
};

}  // namespace qm
