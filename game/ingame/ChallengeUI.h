#pragma once
// The challenge HUD (screen "ChallengeUI"): the challenge table's start times (base x 1.5), the
// "Challenge {0}" label, no interstitial, no booster gating or tutorials, and booster buttons that
// stay pressable while a booster acts.
#include "game/ingame/LevelHud.h"

namespace qm {

class ChallengeUI : public LevelHud {
 protected:
  const char* LevelKey() const override { return "challengeLevel"; }
  float StartTime(int number) const override { return ChallengeStartTime(number); }
  const char* LabelFormat() const override { return "Challenge {}"; }
  void SetUpBoard() override;
  void ResetBoard() override;
  bool LogsFreezeAds() const override { return false; }
  bool ShowsFreezeHint() const override { return false; }
  void CompletionHaptic() override;
  const char* FullSlotEventFormat() const override { return "full_slot_chall_{}"; }
};

}  // namespace qm
