#pragma once
// The time-up dialog: +120 s for 800 gold or for a rewarded video, or leaving the level for a life.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;
class Text;
class Button;
class Transition;

class TimeUpUI : public BaseUI, public ButtonPressPattern {
 public:
  static constexpr int kGoldPrice = 800;
  // The info block: what either offer buys (the 120 s of GameManager::RewardTimeup, as the timer
  // shows it).
  static constexpr const char* kInfoText = "+2:00";

  Handle<RectTransform> board;
  Handle<Transition> transition;
  Handle<RectTransform> infoTrans;
  Handle<Text> textTM;
  std::vector<Handle<Button>> timeupBtnList;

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
