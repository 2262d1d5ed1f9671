#pragma once
// Match resolution: when a good comes to rest, a front row of three of one kind matches (the HUD's
// buttons lock, the goods slide together and vanish, a burst, stars and praise), the combo rises
// and runs down, every locked shelf counts one match, and the layer behind steps forward with a
// check for a remaining move. Owned by GameManager.
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardLook.h"
#include "game/board/LevelLatch.h"
#include "game/board/LiveBoard.h"
#include "game/board/Shelve.h"

namespace qm {

class BoardBuilder;
class LevelOutcome;

class MatchResolver : public Tracked {
 public:
  // `builder` tells whether the deal is still to come and `outcome` judges the level when a match
  // has paid out; `comboTimer` is the combo's run-down (GameManager::timerTween).
  MatchResolver(LiveBoard& live, const BoardLook& look, const LevelLatch& level, const BoardBuilder& builder,
                LevelOutcome& outcome, Tween& comboTimer)
      : _live(live),
        _look(look),
        _level(level),
        _builder(builder),
        _outcome(outcome),
        _comboTimer(comboTimer) {}

  void OnMoveGoodSuccessfully(int shelveIndex);
  Task<> CheckFilledShelve(int shelveIndex);
  Task<> MatchRowItems(GoodsRow goodsRow);
  void CheckShelveHasAnotherLayer(int shelveIndex);
  void MakeComboStack();
  void EndCombo();
  Task<> FreeLockedShelve();
  // The match burst at a world point (also the hammer's).
  void SpawnBurst(const glm::vec3& at);
  // A burst ended on its own: the level may be complete now.
  void BurstStopped() { CheckCompleteLevel(); }
  // Completes the level when its last good is gone, unless the deal or a match is still to come.
  void CheckCompleteLevel();

  int comboLevel = 0;
  float comboBarProgress = 0;

  // A match of this board is under way, from its check until its stars are given: the level is
  // not complete before the last match has paid out.
  bool Matching() const;
  // A match's steps, its burst and the locks it counts down belong to the board it was made on.
  TrackRef TaskOwner() const;

 private:
  Task<> CheckGameOverLater();
  Task<> MatchSteps(GoodsRow goodsRow);
  // The layer behind a matched row steps forward.
  void AdvanceAfterMatch(int shelveIndex, const GoodsRow& matched);

  LiveBoard& _live;
  const BoardLook& _look;
  const LevelLatch& _level;
  const BoardBuilder& _builder;
  LevelOutcome& _outcome;
  Tween& _comboTimer;
  int _matching = 0;
  TrackRef _matchingRun;  // the board `_matching` counts for
};

}  // namespace qm
