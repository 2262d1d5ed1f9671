#pragma once
// The challenge HUD (screen "ChallengeUI"), as far as the board uses it; see LevelHud.
#include "game/ingame/LevelHud.h"

namespace qm {

class ChallengeUI : public LevelHud {
 public:
  void ShowGameOver() override;
};

}  // namespace qm
