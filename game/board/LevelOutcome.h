#pragma once
// The level's outcome: completion when the last good is gone (the star chest, clover, the mode's
// unlock, reward and analytics, the HUD's completion animation), the shelves' sweep to the
// well-done dialog, and the loss by no room or by time. Owned by GameManager.
#include <string>

#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/BoardVerbs.h"
#include "game/board/LevelLatch.h"
#include "game/board/LevelSource.h"
#include "game/board/LiveBoard.h"

namespace qm {

class ChestStarBtn;

class LevelOutcome : public Tracked {
 public:
  // `levels` drops the level's parsed goods once it is won or lost; `chest` takes a won level's stars.
  LevelOutcome(LiveBoard& live, LevelLatch& level, LevelSource& levels, const BoardVerbs& verbs,
               const Handle<ChestStarBtn>& chest)
      : _live(live), _level(level), _levels(levels), _verbs(verbs), _chest(chest) {}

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
  LiveBoard& _live;
  LevelLatch& _level;
  LevelSource& _levels;
  const BoardVerbs& _verbs;
  const Handle<ChestStarBtn>& _chest;
};

}  // namespace qm
