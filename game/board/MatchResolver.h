#pragma once
// Match resolution: when a good comes to rest, a front row of three of one kind matches (the HUD's
// buttons lock, the goods slide together and vanish, a burst, stars and praise), the combo rises
// and runs down, every locked shelf counts one match, and the layer behind steps forward with a
// check for a remaining move. Owned by GameManager.
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/Shelve.h"

namespace qm {

class GameManager;

class MatchResolver : public Tracked {
 public:
  explicit MatchResolver(GameManager& gm) : _gm(gm) {}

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
  void BurstStopped();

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

  GameManager& _gm;
  int _matching = 0;
  TrackRef _matchingRun;  // the board `_matching` counts for
};

}  // namespace qm
