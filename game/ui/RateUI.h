#pragma once
// The rating dialog: rate the game on its store listing, or close.
#include "engine/scene/Tracked.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class RectTransform;

class RateUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board, background;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnRate();
  void OnClose();

 private:
  void ButtonInteraction();
};

}  // namespace qm
