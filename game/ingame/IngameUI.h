#pragma once
// The level HUD (screen "IngameUI") for numbered levels (PlayMode::Level()): the start times, the
// booster buttons unlocked by level with their tutorials (as their rows say), an interstitial at
// show, and the booster button disabled while its booster acts.
#include <vector>

#include "game/ingame/LevelHud.h"

namespace qm {

class Tutorial;

class IngameUI : public LevelHud {
 public:
  Handle<Tutorial> tutorial;
  std::vector<Handle<Object>> tools;      // one per booster, in button order; each carries a button
  std::vector<Handle<Object>> toolsFake;  // their locked placeholders

  void EnableTools(int num) override;

 protected:
  const PlayMode& Mode() const override { return PlayMode::Level(); }
  void GateBoosters(int level) override;
  Task<> AfterBackdrop(int level) override;
  Button* ToolButton(int index) const override;
  void AfterFirstDrop() override;
  void CompletionHaptic() override;

 private:
  void SetTool(std::vector<Handle<Object>>& list, int index, bool on);
  Task<> TutorialLater(const BoosterDef& def);
  // True while the level HUD still shows the visit `visit` (counted at each show).
  bool StillInLevel(int visit) const;
  int _visit = 0;
};

}  // namespace qm
