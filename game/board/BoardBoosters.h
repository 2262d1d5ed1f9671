#pragma once
// The board side of the rescues (extra time, the locked shelf opened by an advert, the full-board
// rescue) and what a booster's action may touch of the board (Use). Owned by GameManager.
#include "engine/platform/Random.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/BoardLook.h"
#include "game/board/BoardVerbs.h"
#include "game/board/BoosterDef.h"
#include "game/board/LevelLatch.h"
#include "game/board/LiveBoard.h"

namespace qm {

class GoodsDrag;
class MatchResolver;

class BoardBoosters : public Tracked {
 public:
  // A booster's action may let go of `drag`'s held good and play `match`'s burst.
  BoardBoosters(LiveBoard& live, const BoardLook& look, const LevelLatch& level, Random& rng,
                const BoardVerbs& verbs, GoodsDrag& drag, MatchResolver& match)
      : _live(live), _look(look), _level(level), _rng(rng), _verbs(verbs), _drag(drag), _match(match) {}

  // A use of `def` on this board, its task owned by `owner`; its board work runs on the board's
  // own tasks.
  BoosterUse Use(const BoosterDef& def, BoosterHud* hud, TrackRef owner) const;
  // Runs `def`'s action here with no HUD, its task owned by the board.
  Task<> Run(const BoosterDef& def) const {
    return def.use(Use(def, nullptr, _level.BoardTasks().TaskOwner()));
  }
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve(int lockedIndex);
  void RewardFullSlot();

 private:
  LiveBoard& _live;
  const BoardLook& _look;
  const LevelLatch& _level;
  Random& _rng;
  const BoardVerbs& _verbs;
  GoodsDrag& _drag;
  MatchResolver& _match;
};

}  // namespace qm
