#pragma once
// The level being played: its number, the HUD that plays it (and so its mode), its one ending and
// the scope its timed work is bound to. Owned by GameManager, which keeps these names as its own;
// the board's parts read it by reference.
#include "engine/task/TaskScope.h"
#include "game/board/BoardScreens.h"
#include "game/board/PlayMode.h"

namespace qm {

class IngameUI;
class ChallengeUI;

// How the level being played ended: completed (its last good gone), replayed from the HUD, or
// left (exit, the level map, a give-up). A level ends once, one way.
enum class LevelEnd { None, Completed, Replayed, Left };

class LevelLatch {
 public:
  static constexpr int kMaxLevel = 100;

  Handle<IngameUI> ingameUI;
  Handle<ChallengeUI> challengeUI;

  int CurrentLevel() const { return _currentLevel; }
  // Raises the current-level event; a number past `maxLevel` is logged and taken as it.
  void CurrentLevel(int value, int maxLevel = kMaxLevel);

  // The shown HUD and the mode it plays: the level HUD when it is shown, else the challenge HUD
  // when it is, else none. The one place that answers which mode is being played.
  BoardHud* ShownHud() const;
  const PlayMode* ShownMode() const;
  bool IsLevelHudShown() const;
  bool IsChallengeHudShown() const;

  // The timed work of the board being played, renewed with each board (see GameManager).
  const TaskScope& BoardTasks() const { return _boardTasks; }
  // Takes the level's one ending; false when it has ended already.
  bool EndLevel(LevelEnd how);
  LevelEnd levelEnd() const { return _levelEnd; }
  // A board is built, dealt again or cleared: the last one's work stops, a new level begins.
  void NewBoard(LevelEnd previous);

 private:
  int _currentLevel = 1;
  TaskScope _boardTasks;
  LevelEnd _levelEnd = LevelEnd::None;
};

}  // namespace qm
