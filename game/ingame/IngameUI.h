#pragma once
// The level HUD (screen "IngameUI") for numbered levels: the level table's start times, the
// booster buttons unlocked by level with their tutorials, an interstitial at show, and the booster
// button disabled while its booster acts.
#include <vector>

#include "game/ingame/LevelHud.h"

namespace qm {

class Tutorial;

class IngameUI : public LevelHud {
 public:
  Handle<Tutorial> tutorial;
  std::vector<Handle<Object>> tools;      // 0 hammer, 1 freeze; each carries a button
  std::vector<Handle<Object>> toolsFake;  // their locked placeholders

  void EnableTools(int num) override;

 protected:
  const char* LevelKey() const override { return "unlockedLevel"; }
  float StartTime(int number) const override { return LevelStartTime(number); }
  const char* LabelFormat() const override { return "Level {}"; }
  void SetUpBoard() override;
  void ResetBoard() override;
  void GateBoosters(int level) override;
  Task<> AfterBackdrop(int level) override;
  Button* ToolButton(int index) const override;
  bool LogsFreezeAds() const override { return true; }
  bool ShowsFreezeHint() const override { return true; }
  void CompletionHaptic() override;
  const char* FullSlotEventFormat() const override { return "full_slot_{}"; }

 private:
  void SetTool(std::vector<Handle<Object>>& list, int index, bool on);
};

}  // namespace qm
