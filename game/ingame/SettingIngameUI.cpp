/*
 * Keeps the sound and vibration switches in step with the save and handles the dialog's other
 * buttons. OnEnable loads the saved values, and a press flips the field, recolours its image and
 * saves it. The images belong to the HUDs, so the setters first ask which HUD is shown. The static
 * OnFoldStrip event tells the HUDs to fold their strip without a reference to either.
 */
#include "game/ingame/SettingIngameUI.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ingame/LevelExit.h"
#include "game/ingame/LevelHud.h"
#include "game/ui/SettingsSwitch.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void SettingIngameUI::Awake() {
  _tweenList.clear();
  if (board) _tweenList.push_back(board->transform());
  if (background) _tweenList.push_back(background->transform());
}

void SettingIngameUI::OnEnable() {
  IsSoundOn(SettingsSwitch::SavedSound());
  IsVibrateOn(SettingsSwitch::SavedVibrate());
}

// A missing challenge HUD stays null through the cast and counts as not shown, which selects the
// level HUD's images.
bool SettingIngameUI::ChallengeShown() const {
  auto* hud = dynamic_cast<Component*>(challengeUI.ref().Get());
  return hud && hud->gameObject()->activeInHierarchy();
}

// `on` is also the index into _frameState: false takes entry 0, true entry 1. Only the shown HUD's
// image changes; the field is set even if there is no image.
void SettingIngameUI::IsSoundOn(bool on) {
  _isSoundOn = on;
  if (Image* frame = ChallengeShown() ? frameSoundChall.get() : frameSound.get())
    frame->color = _frameState[on];
}

void SettingIngameUI::IsVibrateOn(bool on) {
  _isVibrateOn = on;
  if (Image* frame = ChallengeShown() ? frameVibrateChall.get() : frameVibrate.get())
    frame->color = _frameState[on];
}

void SettingIngameUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(settingIngameBtnList, 400).Forget();
  LightHaptic();
}

void SettingIngameUI::OnSound() {
  IsSoundOn(!_isSoundOn);
  // Must follow the flip above, since it saves the field's new value.
  SettingsSwitch::SaveSound(_isSoundOn);
  ButtonInteraction();
}

void SettingIngameUI::OnVibrate() {
  IsVibrateOn(!_isVibrateOn);
  SettingsSwitch::SaveVibrate(_isVibrateOn);
  // The player feels the switch they just turned on.
  LightHaptic();
  ButtonInteraction();
}

// Leaves nothing by itself: it opens the confirm dialog, and the strip folds either way.
void SettingIngameUI::OnExitIngame() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ShowDialog("ConfirmExitUI");
  OnFoldStrip.Raise();
  ButtonInteraction();
}

void SettingIngameUI::OnBack() {
  if (LevelHud* hud = LevelHud::ShownHud())
    hud->OnCloseSetting();
  else
    Hide();
}

void SettingIngameUI::OnLevel() {
  ButtonInteraction();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  OnFoldStrip.Raise();
  // A level ends once: one that has completed or is being replayed is not left as well.
  LevelExit::Leave(LevelExit::kToMap);
}

void SettingIngameUI::OnClose() {
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("SettingIngameUI");
  // The strip folds with the dialog.
  OnFoldStrip.Raise();
  ButtonInteraction();
}

}  // namespace qm
