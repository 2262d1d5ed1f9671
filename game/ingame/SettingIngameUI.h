#pragma once
// The in-level settings dialog, opened with the HUD's settings strip: the sound and vibration
// switches (whose images sit in the strip of the level HUD and of the challenge HUD), the level map,
// the exit button's path (ask to confirm quitting, fold the strip) and close.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Tracked.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Button;
class Image;
class RectTransform;
class IngameUI;
class ChallengeUI;

class SettingIngameUI : public BaseUI, public ButtonPressPattern {
 public:
  // The dialog asks the shown HUD to fold its settings strip (the HUDs listen).
  static inline Event<> OnFoldStrip;
  Handle<Image> frameSound, frameVibrate;                                      // in the level HUD's strip
  Handle<Image> frameSoundChall, frameVibrateChall;                            // in the challenge HUD's strip
  std::array<glm::vec4, 2> _frameState{glm::vec4(0.60f, 0.60f, 0.62f, 1.0f),   // off
                                       glm::vec4(0.36f, 0.74f, 0.29f, 1.0f)};  // on
  Handle<RectTransform> board, background;
  Handle<IngameUI> ingameUI;
  Handle<ChallengeUI> challengeUI;
  std::vector<Handle<Button>> settingIngameBtnList;

  void Awake() override;
  void OnEnable() override;

  bool IsSoundOn() const { return _isSoundOn; }
  void IsSoundOn(bool on);
  bool IsVibrateOn() const { return _isVibrateOn; }
  void IsVibrateOn(bool on);

  void OnSound();
  void OnVibrate();
  void OnExitIngame();
  void OnLevel();
  void OnClose();
  // Folds the HUD's settings strip, as tapping the settings button again does.
  void OnBack() override;

 private:
  void ButtonInteraction();
  bool ChallengeShown() const;
  bool _isSoundOn = true;
  bool _isVibrateOn = true;
};

}  // namespace qm
