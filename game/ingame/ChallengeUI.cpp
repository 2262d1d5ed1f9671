#include "game/ingame/ChallengeUI.h"

#include <fmt/format.h>

#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

void ChallengeUI::SetUpBoard() {
  if (GameManager* gm = GameManager::Instance()) gm->StartChallenge();
}

void ChallengeUI::ResetBoard() {
  if (GameManager* gm = GameManager::Instance()) gm->ResetChallenge();
}

void ChallengeUI::CompletionHaptic() { LightHaptic(); }

}  // namespace qm
