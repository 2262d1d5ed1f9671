#pragma once
// The board side of the boosters and rescues: the hammer (three goods of a random front-row kind
// fly off), extra time, the locked shelf opened by an advert and the full-board rescue. Owned by
// GameManager.
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"

namespace qm {

class GameManager;

class BoardBoosters : public Tracked {
 public:
  explicit BoardBoosters(GameManager& gm) : _gm(gm) {}

  Task<> TestHammerFunc();
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve(int lockedIndex);
  void RewardFullSlot();
  // The hammer's strike and burst belong to the board they strike.
  TrackRef TaskOwner() const;

 private:
  GameManager& _gm;
};

}  // namespace qm
