#pragma once
// The menu's settings dialog: the sound and vibration switches (the only writers of "isSoundOn"
// and "isVibrateOn"), the rate, more-games, share and level-map buttons, and close.
#include <vector>

#include "engine/scene/Tracked.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Button;
class Image;
class RectTransform;
class GoogleReviewManager;

class SettingHomeUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> iconSound, iconVibrate;  // the switches' knobs
  Handle<Image> frameSound, frameVibrate;
  Handle<RectTransform> board, background;
  Handle<GoogleReviewManager> review;
  std::vector<Handle<Button>> settingHomeBtnList;

  void Awake() override;
  void OnEnable() override;
  Task<> ShowAction() override;
  Task<> HideAction() override;

  bool IsSoundOn() const { return _isSoundOn; }
  void IsSoundOn(bool on);
  bool IsVibrateOn() const { return _isVibrateOn; }
  void IsVibrateOn(bool on);

  void OnSound();
  void OnVibrate();
  void OnRate();
  void OnMoreGame();
  void OnShare();
  void OnLevel();
  void OnClose();

 private:
  void ButtonInteraction();
  bool _isSoundOn = true;
  bool _isVibrateOn = true;
};

}  // namespace qm
