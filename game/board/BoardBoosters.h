#pragma once
// The board side of the boosters and rescues: the hammer (three goods of a random front-row kind
// fly off), extra time, the locked shelf opened by an advert and the full-board rescue. Owned by
// GameManager.
#include "engine/platform/Random.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/BoardLook.h"
#include "game/board/BoardVerbs.h"
#include "game/board/LevelLatch.h"
#include "game/board/LiveBoard.h"

namespace qm {

class GoodsDrag;
class MatchResolver;

class BoardBoosters : public Tracked {
 public:
  // The hammer takes a held good out of `drag` and ends with `match`'s burst.
  BoardBoosters(LiveBoard& live, const BoardLook& look, const LevelLatch& level, Random& rng,
                const BoardVerbs& verbs, GoodsDrag& drag, MatchResolver& match)
      : _live(live), _look(look), _level(level), _rng(rng), _verbs(verbs), _drag(drag), _match(match) {}

  Task<> TestHammerFunc();
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve(int lockedIndex);
  void RewardFullSlot();
  // The hammer's strike and burst belong to the board they strike.
  TrackRef TaskOwner() const;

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
