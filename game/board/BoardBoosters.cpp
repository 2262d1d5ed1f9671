/*
 * Carries out the rescues on the live board and the HUD, and bundles the board's parts for a
 * booster's action.
 */
#include "game/board/BoardBoosters.h"

#include "engine/platform/Log.h"
#include "game/services/Analytics.h"

namespace qm {

BoosterUse BoardBoosters::Use(const BoosterDef& def, BoosterHud* hud, TrackRef owner) const {
  BoosterUse u{&def, hud, owner};
  u.live = &_live;
  u.look = &_look;
  u.rng = &_rng;
  u.drag = &_drag;
  u.match = &_match;
  u.boardTasks = &_level.BoardTasks();
  return u;
}

void BoardBoosters::RewardTimeup() {
  // Without a shown HUD no time is added, yet the event is logged and the rescue closed.
  if (BoardHud* hud = _level.ShownHud()) hud->TimeRemaining(hud->TimeRemaining() + 120);
  Analytics::Instance().LogEvent("time_up_ads");
  _verbs.CloseTimeRescue();
}

void BoardBoosters::RewardAddTime() {
  if (BoardHud* hud = _level.ShownHud()) hud->AddTime();
}

// The index counts locked shelves, not all of them: with shelves 1 and 3 of five locked, index 1
// opens shelf 3.
void BoardBoosters::RewardOpenLockedShelve(int index) {
  if (index < 0 || index >= static_cast<int>(_live.locked.size())) {
    Log::Error("No locked shelf {} to open", index);
    return;
  }
  if (Shelve* sh = _live.locked[static_cast<size_t>(index)].get()) sh->OpenAllLock();
}

void BoardBoosters::RewardFullSlot() {
  int moved = 0;
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get()) moved += sh->RelocateGoods();
  if (moved == 0) Log::Warning("Full-board rescue: no open plain or sliding shelf has a full front row");
}

}  // namespace qm
