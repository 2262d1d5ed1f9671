#pragma once
// The in-level settings dialog, opened with the HUD's settings strip. What stands here is the exit
// button's path (ask to confirm quitting, fold the strip) and the close button; the sound and
// vibration switches come with the settings dialogs.
#include <vector>

#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Button;

class SettingIngameUI : public BaseUI, public ButtonPressPattern {
 public:
  std::vector<Handle<Button>> settingIngameBtnList;

  void OnExitIngame();
  void OnClose();
  // Folds the HUD's settings strip, as tapping the settings button again does.
  void OnBack() override;

 private:
  void ButtonInteraction();
};

}  // namespace qm
