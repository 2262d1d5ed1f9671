/*
 * Holds the current level number, tells which HUD is shown and lets a level end once. EndLevel
 * closes the latch, and NewBoard sets it afresh while renewing the board's task scope.
 */
#include "game/board/LevelLatch.h"

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/board/BoardEvents.h"

namespace qm {

namespace {
// A HUD is the shown screen while its object is active in the hierarchy.
template <class T>
bool IsShown(const Handle<T>& hud) {
  // A null pointer stays null through the cast and so counts as not shown.
  auto* c = dynamic_cast<Component*>(hud.ref().Get());
  return c && c->gameObject()->activeInHierarchy();
}
}  // namespace

void LevelLatch::CurrentLevel(int value, int maxLevel) {
  if (value > maxLevel) {
    Log::Error("Error occured when set current level out of level range");
    value = maxLevel;
  }
  // Stored before the event is raised, so listeners that read CurrentLevel() get the new number.
  _currentLevel = value;
  BoardEvents::currentLevelChange.Raise(_currentLevel);
}

BoardHud* LevelLatch::ShownHud() const {
  if (IsLevelHudShown()) return ScreenAs<BoardHud>(ingameUI);
  if (IsChallengeHudShown()) return ScreenAs<BoardHud>(challengeUI);
  return nullptr;
}
const PlayMode* LevelLatch::ShownMode() const {
  if (IsLevelHudShown()) return &PlayMode::Level();
  if (IsChallengeHudShown()) return &PlayMode::Challenge();
  return nullptr;
}
bool LevelLatch::IsLevelHudShown() const { return IsShown(ingameUI); }
bool LevelLatch::IsChallengeHudShown() const { return IsShown(challengeUI); }

bool LevelLatch::EndLevel(LevelEnd how) {
  // The first ending wins: Left after Completed returns false and changes nothing.
  if (_levelEnd != LevelEnd::None) return false;
  _levelEnd = how;
  return true;
}

void LevelLatch::NewBoard(LevelEnd state) {
  _boardTasks.Renew();
  _levelEnd = state;
}

}  // namespace qm
