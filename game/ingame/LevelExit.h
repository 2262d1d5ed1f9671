#pragma once
// The one way out of a level. Giving up after a loss, quitting from the settings, the level map,
// continuing after a win and a replay all end the level here, so each leaves the scene the same:
// the level's one ending taken, the dialogs over it closed, its board cleared and, where the way
// leads to a screen, the switch made. What differs between the ways is the row below.
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "game/board/GameManager.h"

namespace qm {

class Transition;

struct LevelExitDef {
  const char* name = "";          // for the log
  LevelEnd end = LevelEnd::Left;  // the ending it takes; a win has taken its own at the last match
  bool clearsBoard = true;        // a replay deals again on the same shelves instead
  bool costsLife = false;         // a failure or an abandoned level
  bool closesDialogs = true;      // the level's dialogs still open over it
  const char* next = nullptr;     // the main screen it switches to, or null: the caller goes on
  bool throughWipe = false;       // the switch waits under the closed wipe
  bool backToLastTab = false;     // the menu opens on the tab the level was started from
};

class LevelExit {
 public:
  static const LevelExitDef kGiveUp;  // "Give Up" in the time-up and no-move dialogs
  static const LevelExitDef kQuit;    // the exit confirmation
  static const LevelExitDef kToMap;   // the level map from the in-level settings
  static const LevelExitDef kWon;     // continuing from the well-done dialog
  static const LevelExitDef kReplay;  // the HUD's replay

  // The wipe closes, the switch comes this long after, and the wipe opens this long after that.
  static constexpr float kSwitchDelay = 1.5f;
  static constexpr float kOpenDelay = 1.5f;

  // Leaves the level being played `way`'s way. False, with nothing done, when the level has ended
  // another way already (a completion is not also a give-up); the caller then does nothing of its
  // own.
  static bool Leave(const LevelExitDef& way, const Handle<Transition>& wipe = {});

  // Raised as a level is left for the menu by a way that goes back to the tab it came from.
  static inline Event<> OnBackToLastTab;
};

}  // namespace qm
