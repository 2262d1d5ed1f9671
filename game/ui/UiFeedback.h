#pragma once
// Sound and haptics as screens use them: quiet no-ops while the scene has no sound manager.
#include "game/services/SFX_NAME.h"

namespace qm {

void PlaySfx(SFX_NAME name);
void LightHaptic();
void MediumHaptic();

}  // namespace qm
