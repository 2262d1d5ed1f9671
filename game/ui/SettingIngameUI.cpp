/*
 * Handles exit, back and close for the in-level settings, folding the HUD's strip where a LevelHud
 * is found.
 */
#include "game/ui/SettingIngameUI.h"

#include "game/ingame/LevelHud.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void SettingIngameUI::ButtonInteraction() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  StopEnableOtherButtonInUI(settingIngameBtnList, 400).Forget();
  LightHaptic();
}

void SettingIngameUI::OnExitIngame() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ShowDialog("ConfirmExitUI");
  if (ui)
    for (const char* name : {"IngameUI", "ChallengeUI"}) {
      Object* o = ui->GetUI(name);
      // The first active screen of the two ends the search, even when it carries no LevelHud.
      if (o && o->activeInHierarchy()) {
        if (auto* hud = o->GetComponent<LevelHud>()) hud->OnCloseSetting();
        break;
      }
    }
  ButtonInteraction();
}

void SettingIngameUI::OnBack() {
  // With no HUD shown there is no strip to fold, so the dialog hides itself.
  if (LevelHud* hud = LevelHud::ShownHud())
    hud->OnCloseSetting();
  else
    Hide();
}

void SettingIngameUI::OnClose() {
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("SettingIngameUI");
  ButtonInteraction();
}

}  // namespace qm
