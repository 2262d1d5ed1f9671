/*
 * Reads and writes the two saved switches through the DataPersistenceManager instance, and passes
 * a sound change on to the SfxManager instance.
 */
#include "game/ui/SettingsSwitch.h"

#include "game/save/DataPersistenceManager.h"
#include "game/services/SfxManager.h"

namespace qm {

bool SettingsSwitch::SavedSound() {
  auto* store = DataPersistenceManager::Instance();
  // Without a store the switch reads as on.
  return !store || store->Get(&GameData::isSoundOn);
}

bool SettingsSwitch::SavedVibrate() {
  auto* store = DataPersistenceManager::Instance();
  return !store || store->Get(&GameData::isVibrateOn);
}

void SettingsSwitch::SaveSound(bool on) {
  if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::isSoundOn, on);
  // Does not depend on the store: the music follows the switch even when nothing can be saved.
  if (SfxManager* sfx = SfxManager::Instance()) {
    if (on)
      sfx->UnpauseMusic();
    else
      sfx->PauseMusic();
  }
}

void SettingsSwitch::SaveVibrate(bool on) {
  if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::isVibrateOn, on);
}

}  // namespace qm
