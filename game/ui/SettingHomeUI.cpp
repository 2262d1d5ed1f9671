/*
 * Keeps two flags in step with their switch graphics and the saved settings. Enabling the dialog
 * loads the saved values; a tap flips a flag, redraws its switch, saves the value and then gives
 * the shared button feedback. The setters that take an argument change only the flag and the
 * picture, so loading a value does not write it back.
 */
#include "game/ui/SettingHomeUI.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AddressOpener.h"
#include "game/ui/SettingsSwitch.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

namespace {

const glm::vec4 kOn{0.36f, 0.74f, 0.29f, 1.0f};
const glm::vec4 kOff{0.60f, 0.60f, 0.62f, 1.0f};

// The knob moves to x 45 for on and -45 for off. Knob and frame are checked separately, so a
// switch with only one of them still shows its state.
void Place(RectTransform* knob, Image* frame, bool on) {
  if (knob) knob->transform()->SetLocalPosition(glm::vec3(on ? 45.0f : -45.0f, -2.0f, 0.0f));
  if (frame) frame->color = on ? kOn : kOff;
}

// The board of a dialog, whatever the case of its name.
bool IsBoard(const Transform* t) {
  std::string name = t->gameObject()->name();
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("board") != std::string::npos;
}

}  // namespace

void SettingHomeUI::Awake() {
  _tweenList.clear();
  if (board) _tweenList.push_back(board->transform());
  if (background) _tweenList.push_back(background->transform());
}

void SettingHomeUI::OnEnable() {
  IsSoundOn(SettingsSwitch::SavedSound());
  IsVibrateOn(SettingsSwitch::SavedVibrate());
}

void SettingHomeUI::IsSoundOn(bool on) {
  _isSoundOn = on;
  Place(iconSound.get(), frameSound.get(), on);
}

void SettingHomeUI::IsVibrateOn(bool on) {
  _isVibrateOn = on;
  Place(iconVibrate.get(), frameVibrate.get(), on);
}

Task<> SettingHomeUI::ShowAction() { return CardIn(board.get()); }

Task<> SettingHomeUI::HideAction() {
  std::vector<Tween> tweens;
  for (Transform* t : _tweenList) {
    // The background is in the list too, but it is skipped unless its name contains "board" in
    // some case.
    if (!t || !IsBoard(t)) continue;
    KillTweens(t);
    tweens.push_back(TweenScale(t, 0.0f, 0.5f).SetEase(Ease::InBack));
  }
  for (const Tween& t : tweens) co_await t;
}

void SettingHomeUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(settingHomeBtnList, 400).Forget();
  LightHaptic();
}

void SettingHomeUI::OnSound() {
  IsSoundOn(!_isSoundOn);
  // Runs after the flip, so the new value is saved; the music pauses or resumes before the click
  // plays.
  SettingsSwitch::SaveSound(_isSoundOn);
  ButtonInteraction();
}

void SettingHomeUI::OnVibrate() {
  IsVibrateOn(!_isVibrateOn);
  SettingsSwitch::SaveVibrate(_isVibrateOn);
  ButtonInteraction();
}

void SettingHomeUI::OnRate() {
  AddressOpener::Open(StoreAddress::RateListing);
  ButtonInteraction();
}

void SettingHomeUI::OnMoreGame() {
  AddressOpener::Open(StoreAddress::PublisherPage);
  ButtonInteraction();
}

void SettingHomeUI::OnShare() { ButtonInteraction(); }

void SettingHomeUI::OnLevel() {
  ButtonInteraction();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The map takes the whole screen; the dialog closes rather than stay over it.
  ui->HideDialog("SettingHomeUI");
  ui->Show("LevelUI");
}

void SettingHomeUI::OnClose() {
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("SettingHomeUI");
  ButtonInteraction();
}

}  // namespace qm
