#pragma once
// The no-move dialog: a board rescue for 800 gold, +60 s for a rewarded video, or leaving the
// level for a life. A bought rescue or a watched video closes it and play goes on.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;
class Text;
class Button;
class Transition;

class FullSlotUI : public BaseUI, public ButtonPressPattern {
 public:
  static constexpr int kGoldPrice = 800;

  Handle<RectTransform> board;
  Handle<Transition> transition;
  Handle<RectTransform> infoTrans;
  Handle<Text> textTM;
  std::vector<Handle<Button>> fullSlotBtnList;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnPaidGold();
  void OnPaidAds();
  void OnExitLevel();
  // Its ways out cost gold, a video or a life: the back key leaves the choice to the player.
  void OnBack() override {}

 private:
  void ButtonInteraction();
};

}  // namespace qm
