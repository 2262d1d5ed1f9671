// The boosters, one row each, in button order, and next to each row its action.
#include "engine/platform/Log.h"
#include "game/board/BoosterDef.h"
#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

namespace {

// Stamped by DefaultBoosterDef(), so a row not made from it is caught when the table is built.
constexpr int kBoosterCookie = 0x0B00575;

const glm::vec4 kOrange{0.96f, 0.60f, 0.18f, 1.0f};
const glm::vec4 kBlue{0.26f, 0.56f, 0.90f, 1.0f};
const glm::vec4 kIce{0.45f, 0.78f, 0.98f, 1.0f};

// ---- Hammer: three goods of a random front-row kind fly off ----

Task<> UseHammer(BoosterUse) {
  // The strike runs on the board's own tasks; the button's rest is the row's.
  if (GameManager* gm = GameManager::Instance()) gm->TestHammerFunc().Forget();
  co_return;
}

BoosterDef HammerRow() {
  BoosterDef d = DefaultBoosterDef();
  d.name = "hammer";
  d.objectName = "Hammer";
  d.caption = "Hammer";
  d.stock = &GameData::hammer;
  d.tutorialSeen = &GameData::isTutHammer;
  d.useCount = &GameData::totalHammerUseTimes;
  d.unlockLevel = 4;
  d.cue = TutorialCue::AfterShow;
  d.cueDelayMs = 800;
  d.chestAmount = 1;
  d.placement = "use_hammer";
  d.pressEvent = "hammer_ads";
  d.glyph = "\u2692";
  d.colour = kOrange;
  d.chipColour = kOrange;
  d.sound = SFX_NAME::HAMMER_SOUND;  // the board's strike plays it as it lands
  d.restMs = 1700;
  d.use = &UseHammer;
  return d;
}

// ---- Freeze: the countdown holds for 20 s ----

Task<> UseFreeze(BoosterUse u) { co_await u.hud->Freeze(20000, u.def->sound); }

BoosterDef FreezeRow() {
  BoosterDef d = DefaultBoosterDef();
  d.name = "freeze";
  d.objectName = "Freeze";
  d.caption = "Freeze";
  d.stock = &GameData::freeze;
  d.tutorialSeen = &GameData::isTutFreeze;
  d.useCount = &GameData::totalFreezeUseTimes;
  d.unlockLevel = 7;
  d.cue = TutorialCue::AfterFirstDrop;
  d.cueDelayMs = 10000;
  d.chestAmount = 1;
  d.placement = "use_freeze";
  d.pressEvent = "freeze_ads";
  d.pressEventLevelsOnly = true;
  d.glyph = "\u2744";
  d.colour = kBlue;
  d.chipColour = kIce;
  d.sound = SFX_NAME::FREEZE;
  d.holdsCountdown = true;
  d.use = &UseFreeze;
  return d;
}

std::vector<BoosterDef> MakeTable() {
  std::vector<BoosterDef> rows;
  for (const BoosterDef& d : {HammerRow(), FreezeRow()}) {
    if (d.internalValue != kBoosterCookie || !d.use || !d.stock) {
      Log::Error(
          "booster \"{}\": not made from DefaultBoosterDef(), or without a stock or an action; left out",
          d.name);
      continue;
    }
    rows.push_back(d);
  }
  return rows;
}

}  // namespace

BoosterDef DefaultBoosterDef() {
  BoosterDef d;
  d.internalValue = kBoosterCookie;
  return d;
}

std::span<const BoosterDef> Boosters() {
  static const std::vector<BoosterDef> rows = MakeTable();
  return rows;
}

const BoosterDef* FindBooster(std::string_view name) {
  for (const BoosterDef& d : Boosters())
    if (name == d.name) return &d;
  return nullptr;
}

const BoosterDef* BoosterOf(SaveKey<int> stock) {
  for (const BoosterDef& d : Boosters())
    if (d.stock == stock) return &d;
  return nullptr;
}

std::vector<const BoosterDef*> ChestBoosters() {
  std::vector<const BoosterDef*> out;
  for (const BoosterDef& d : Boosters())
    if (d.chestAmount > 0) out.push_back(&d);
  return out;
}

int BoosterIndex(const BoosterDef& def) { return static_cast<int>(&def - Boosters().data()); }

void CountUse(const BoosterDef& def) {
  if (auto* store = DataPersistenceManager::Instance(); store && def.useCount) store->AddInt(def.useCount, 1);
}

}  // namespace qm
