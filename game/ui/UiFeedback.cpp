/*
 * Forwards sound and haptic requests to their services; a sound is dropped while no SfxManager
 * exists.
 */
#include "game/ui/UiFeedback.h"

#include "game/services/SfxManager.h"
#include "game/services/Vibration.h"

namespace qm {

void PlaySfx(SFX_NAME name) {
  if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayOneShot(name);
}

void LightHaptic() { Vibration::LightVibrate(); }

void MediumHaptic() { Vibration::MediumVibrate(); }

}  // namespace qm
