/*
 * Gives a completed challenge a light haptic, where IngameUI's is medium.
 */
#include "game/ingame/ChallengeUI.h"

#include "game/ui/UiFeedback.h"

namespace qm {

void ChallengeUI::CompletionHaptic() { LightHaptic(); }

}  // namespace qm
