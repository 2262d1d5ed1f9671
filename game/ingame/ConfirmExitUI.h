#pragma once
// Quitting a level from the in-level settings: yes costs a life, 10 gold and 10 chest stars.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/DialogDef.h"

namespace qm {

class RectTransform;
class Button;
class Transition;
class ChestStarBtn;

class ConfirmExitUI : public BaseUI, public ButtonPressPattern {
 public:
  // Its card: "Quit Level?", what quitting costs, "Quit" and "Play On".
  static const DialogDef& Def();
  // Its view and component under `canvas`, from `def`.
  static ConfirmExitUI* BuildView(Object* canvas, const DialogDef& def);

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
