// The boosters, one row each, in button order, and next to each row its action.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/task/TaskScope.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardLook.h"
#include "game/board/BoosterDef.h"
#include "game/board/GoodsDrag.h"
#include "game/board/LiveBoard.h"
#include "game/board/MatchResolver.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/SfxManager.h"

namespace qm {

namespace {

// Stamped by DefaultBoosterDef(), so a row not made from it is caught when the table is built.
constexpr int kBoosterCookie = 0x0B00575;

const glm::vec4 kOrange{0.96f, 0.60f, 0.18f, 1.0f};
const glm::vec4 kBlue{0.26f, 0.56f, 0.90f, 1.0f};
const glm::vec4 kIce{0.45f, 0.78f, 0.98f, 1.0f};

// ---- Hammer: three goods of a random front-row kind fly off ----

// Bound to the board's tasks (its first argument), so a new board drops a strike under way.
Task<> HammerStrike(const TaskScope& /*board*/, BoosterUse u) {
  co_await Wait(200);
  if (SfxManager* sm = SfxManager::Instance()) sm->PlayOneShot(SFX_NAME::HAMMER_SOUND);
  std::vector<Goods*> front;
  for (Handle<Shelve>& h : u.live->shelves)
    if (Shelve* sh = h.get())
      for (Handle<Goods>& g : sh->GetSurfaceGoods())
        if (g) front.push_back(g.get());
  if (front.empty()) co_return;
  const int t = front[static_cast<size_t>(u.rng->Next(static_cast<int>(front.size())))]->type;
  std::vector<Handle<Goods>> targets;
  for (Handle<Goods>& g : u.live->goods)
    if (g && g->type == t && targets.size() < 3) targets.push_back(g);
  // The struck goods leave their rows now, not when the layers close up after the flight: a good
  // dropped meanwhile must never match with one that is already on its way out.
  for (Handle<Shelve>& h : u.live->shelves)
    if (Shelve* sh = h.get())
      for (GoodsRow& layer : sh->goodsInLayerList)
        std::erase_if(layer, [&targets](const Handle<Goods>& g) {
          return std::find(targets.begin(), targets.end(), g) != targets.end();
        });
  int i = -1;
  for (Handle<Goods>& h : targets) {
    Goods* g = h.get();
    // A good the player holds belongs to the hammer now: the drag ends here, or the release would
    // send it home (or onto a shelf) from under the hammer's flight.
    if (u.drag->CurrentGood() == g) u.drag->LetGo();
    g->gameObject()->SetActive(true);
    g->transform()->SetParent(u.look->root ? &u.look->root->transform() : nullptr);
    g->SwitchColor(true, false);
    KillTweens(g->gameObject());
    std::erase(u.live->goods, h);
    Transform* tr = g->transform();
    Sequence fly = NewSequence();
    fly.SetTarget(g->gameObject());
    fly.Append(TweenMove(tr, {2.0f * i, i == 0 ? 4.0f : 2.0f, -30.0f}, 0.4f));
    fly.AppendInterval(0.3f);
    fly.Append(TweenMove(tr, {0.0f, 3.0f, -30.0f}, 0.3f));
    fly.Join(TweenScale(tr, glm::vec3(0.0f), 0.3f));
    fly.OnComplete([h] {
      if (Goods* dead = h.get()) {
        KillTweens(dead->gameObject());
        Destroy(dead->gameObject());
      }
    });
    ++i;
  }
  co_await Wait(700);
  u.match->SpawnBurst({0.0f, 0.0f, -6.0f});
  for (Handle<Shelve>& h : u.live->shelves)
    if (Shelve* sh = h.get()) sh->UpdateLayerList();
}

Task<> UseHammer(BoosterUse u) {
  // The strike runs on the board's own tasks; the button's rest is the row's.
  if (u.live && u.look && u.rng && u.drag && u.match && u.boardTasks) HammerStrike(*u.boardTasks, u).Forget();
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
