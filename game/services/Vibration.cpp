#include "game/services/Vibration.h"

#include "game/save/DataPersistenceManager.h"
#include "game/services/Haptics.h"

namespace qm {
namespace {

bool IsVibrateOn() {
  // Without a save store (a scene that has none) the new-game setting holds: on.
  auto* store = DataPersistenceManager::Instance();
  return store ? store->Get(&GameData::isVibrateOn) : true;
}

}  // namespace

void Vibration::LightVibrate() {
  if (IsVibrateOn()) Haptics::Current().Perform(Haptics::Feedback::Light);
}

void Vibration::MediumVibrate() {
  if (IsVibrateOn()) Haptics::Current().Perform(Haptics::Feedback::Medium);
}

}  // namespace qm
