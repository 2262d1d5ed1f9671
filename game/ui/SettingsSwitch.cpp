/*
 * Reads and writes both switches in the saved data and makes the music follow the sound switch.
 */
#include "game/ui/SettingsSwitch.h"

#include "game/save/DataPersistenceManager.h"
#include "game/services/SfxManager.h"

namespace qm {

bool SettingsSwitch::SavedSound() {
  auto* store = DataPersistenceManager::Instance();
  // Without a store the switch counts as on.
  return !store || store->Get<bool>("isSoundOn");
}

bool SettingsSwitch::SavedVibrate() {
  auto* store = DataPersistenceManager::Instance();
  return !store || store->Get<bool>("isVibrateOn");
}

void SettingsSwitch::SaveSound(bool on) {
  if (auto* store = DataPersistenceManager::Instance()) store->Set<bool>("isSoundOn", on);
  // Separate from the save, so the music follows the switch even when there is no store.
  if (SfxManager* sfx = SfxManager::Instance()) {
    if (on)
      sfx->UnpauseMusic();
    else
      sfx->PauseMusic();
  }
}

void SettingsSwitch::SaveVibrate(bool on) {
  if (auto* store = DataPersistenceManager::Instance()) store->Set<bool>("isVibrateOn", on);
}

}  // namespace qm
