#pragma once
// The level HUD (screen "IngameUI"), as far as the board uses it; see LevelHud.
#include "engine/scene/Object.h"
#include "game/ingame/LevelHud.h"

namespace qm {

class Tutorial;

class IngameUI : public LevelHud {
 public:
  Handle<Tutorial> tutorial;  // booster tutorial overlay
  void ShowGameOver() override;
};

}  // namespace qm
