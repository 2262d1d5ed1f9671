#pragma once
// One booster, as a row of BoosterTable.cpp: what the HUD button, its locked placeholder, the
// tutorial copy, the top-up dialog, the reward chips and the bridge show of it, and what it does.
// Make rows with DefaultBoosterDef(); a row made any other way is refused when the table is built.
#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/save/SaveKey.h"
#include "game/services/SFX_NAME.h"

namespace qm {

struct BoosterDef;
struct LiveBoard;
struct BoardLook;
class GoodsDrag;
class MatchResolver;
class Random;
class TaskScope;

// What a booster's action may ask of the HUD it was used on.
class BoosterHud {
 public:
  virtual ~BoosterHud() = default;
  // Holds the countdown for `ms` under the frost, playing `sound` as it starts; ends when the
  // time is up.
  virtual Task<> Freeze(int ms, SFX_NAME sound) = 0;
};

// One use of a booster. Its action's task belongs to the level it was used in (`owner`): a replay
// or leaving the level drops it. The board it was used on fills in the rest (BoardBoosters::Use);
// without a board they stay null. Work on the board runs on `boardTasks`, so a new board drops it.
struct BoosterUse {
  const BoosterDef* def = nullptr;
  BoosterHud* hud = nullptr;
  TrackRef owner;
  LiveBoard* live = nullptr;
  const BoardLook* look = nullptr;
  Random* rng = nullptr;
  GoodsDrag* drag = nullptr;       // a held good is let go of
  MatchResolver* match = nullptr;  // the burst
  const TaskScope* boardTasks = nullptr;
  TrackRef TaskOwner() const { return owner; }
};

// When the first-time tutorial of a booster comes, on its unlock level.
enum class TutorialCue { None, AfterShow, AfterFirstDrop };

struct BoosterDef {
  const char* name = "";        // "hammer": the bridge's member names
  const char* objectName = "";  // "Hammer": "HammerBtn", "HammerLocked", "TutHammerBtn"
  const char* caption = "";     // "Hammer": the button, the top-up title
  SaveKey<int> stock = nullptr;
  SaveKey<bool> tutorialSeen = nullptr;  // null: no tutorial, live from its unlock level on
  SaveKey<int> useCount = nullptr;       // one per use, the tutorial's free one included
  // Shown from the level after this one; on this level it goes live after its tutorial.
  int unlockLevel = 0;
  TutorialCue cue = TutorialCue::None;
  int cueDelayMs = 0;
  int goldPrice = 300, goldAmount = 3, advertAmount = 1;  // the top-up's offers
  int chestAmount = 0;                // what the star chest and the theme chest give of it
  const char* placement = "";         // rewarded advert for one use
  const char* pressEvent = "";        // analytics, at every press
  bool pressEventLevelsOnly = false;  // only where PlayMode::logsFreezeAds
  const char* glyph = "";
  glm::vec4 colour{1.0f};      // the button
  glm::vec4 chipColour{1.0f};  // its reward chip on the pages
  SFX_NAME sound = SFX_NAME::CLICK;
  // The button rests this long after the action starts; an action that runs on (a freeze) keeps
  // it resting until it ends.
  int restMs = 0;
  // Holds the countdown: its button counts the seconds down and the low-time arrow points at it.
  bool holdsCountdown = false;
  Task<> (*use)(BoosterUse) = nullptr;
  int internalValue = 0;
};

// A row with every default set and the table's stamp.
BoosterDef DefaultBoosterDef();
// Every booster, in button order.
std::span<const BoosterDef> Boosters();
// The row named `name` ("hammer"), or null.
const BoosterDef* FindBooster(std::string_view name);
// The row whose stock is `stock`, or null: how code that grants a booster names it.
const BoosterDef* BoosterOf(SaveKey<int> stock);
// The boosters the star chest and the theme chest give, in button order.
std::vector<const BoosterDef*> ChestBoosters();
// Its place in button order (the index of the HUD's tools, the top-up's type).
int BoosterIndex(const BoosterDef& def);
// Counts one use of the booster in its saved use count.
void CountUse(const BoosterDef& def);

}  // namespace qm
