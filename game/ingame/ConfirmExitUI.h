#pragma once
// Quitting a level from the in-level settings: yes costs a life, 10 gold and 10 chest stars.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;
class Button;
class Transition;
class ChestStarBtn;

class ConfirmExitUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;
  Handle<Transition> transition;
  std::vector<Handle<Button>> confirmExitBtnList;
  Handle<ChestStarBtn> chestStarBtn;

  Task<> ShowAction() override;
  void OnConfirm();
  void OnDecline();
  void OnBack() override { OnDecline(); }  // the level goes on; quitting costs a life

 private:
  void ButtonInteraction();
};

}  // namespace qm
