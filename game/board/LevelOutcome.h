#pragma once
// The level's outcome: completion when the last good is gone (the star chest, clover, the mode's
// unlock, reward and analytics, the HUD's completion animation), the shelves' sweep to the
// well-done dialog, and the loss by no room or by time. Owned by GameManager.
#include <string>

#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"

namespace qm {

class GameManager;

class LevelOutcome : public Tracked {
 public:
  explicit LevelOutcome(GameManager& gm) : _gm(gm) {}

  // `pending`: the board's deal has not come yet, or a match has not paid out yet.
  void CheckCompleteLevel(bool pending);
  void CompleteLevel();
  Task<> RemoveAllShelve();
  bool HasMove() const;
  bool MatchPending() const;
  void CheckGameOver();
  void GameOver();
  void Timeup();
  std::string GetTitleCompleteStr() const;

 private:
  GameManager& _gm;
};

}  // namespace qm
