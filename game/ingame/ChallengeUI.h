#pragma once
// The challenge HUD (screen "ChallengeUI"): plays PlayMode::Challenge() (the challenge table's start
// times, base x 1.5, the "Challenge {0}" label), with no interstitial, no booster gating or
// tutorials, and booster buttons that stay pressable while a booster acts.
#include "game/ingame/LevelHud.h"

namespace qm {

class ChallengeUI : public LevelHud {
 protected:
  const PlayMode& Mode() const override { return PlayMode::Challenge(); }
  void CompletionHaptic() override;
};

}  // namespace qm
