/*
 * Runs the weekly event from the save: matches add to a saved counter, and InitData turns that
 * counter into bars, rewards and tier changes. InitData first lets the week timer reset the save,
 * then copies model and tier from it, draws both bars and starts CounterTask. When the goal is
 * reached, CounterTask stores the next tier and hands over to CompletionReward, which pays, waits
 * and calls InitData again, so a large surplus can pay several tiers in turn. Update comes into
 * play on Sundays, when it counts down to midnight and then starts the same round.
 */
#include "game/pages/WeeklyFindManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Saturate.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "game/board/GameManager.h"
#include "game/pages/MenuUI.h"
#include "game/pages/WeeklyFindHomeBar.h"
#include "game/progression/LifeController.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveDate.h"
#include "game/services/SfxManager.h"

namespace qm {

WeeklyFindManager* WeeklyFindManager::Instance() { return BoundManager<WeeklyFindManager>(); }

void WeeklyFindManager::Awake() {
  // A second manager removes itself before subscribing; otherwise one match would be counted
  // twice.
  if (!BindFirst(*this)) {
    Destroy(gameObject());
    return;
  }
  _matchToken = GameManager::OnGoodsMatched.Subscribe([this](int type) { CheckFoundedGoods(type); });
  RefreshFromSave();
}

void WeeklyFindManager::Start() {
  // Keeps a duplicate turned away in Awake from drawing bars or paying a tier.
  if (Instance() == this) InitData(false);
}

void WeeklyFindManager::OnDestroy() {
  // A duplicate being destroyed must not undo the binding of the live manager.
  if (Instance() != this) return;
  GameManager::OnGoodsMatched.Unsubscribe(_matchToken);
  scene()->ctx().Unbind(*this);
}

DateTime WeeklyFindManager::LocalNow() {
  return DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs());
}

int WeeklyFindManager::SavedModel() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return 0;
  const int model = store->Get(&GameData::currentFindModel);
  if (model >= 0 && model <= 6) return model;
  Log::Error("WeeklyFindManager: saved currentFindModel {} is outside 0..6, reading it as 0", model);
  return 0;
}

int WeeklyFindManager::SavedTier() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return 0;
  const int tier = store->Get(&GameData::currentFindReward);
  // Unlike the model, 7 is valid here: it means all seven tiers are paid.
  if (tier >= 0 && tier <= 7) return tier;
  Log::Error("WeeklyFindManager: saved currentFindReward {} is outside 0..7, reading it as 0", tier);
  return 0;
}

void WeeklyFindManager::RefreshFromSave() {
  if (!DataPersistenceManager::Instance()) return;
  currentFindModel = SavedModel();
  currentFindReward = SavedTier();
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; whatever they draw has
// to be a member reached through the manager argument. Either bar may be absent.
void WeeklyFindManager::DrawBars(void (*draw)(WeeklyFindHomeBar&, WeeklyFindManager&)) {
  for (WeeklyFindHomeBar* bar : {homeBar.get(), dialogBar.get()})
    if (bar) draw(*bar, *this);
}

void WeeklyFindManager::DrawTimeText() {
  DrawBars([](WeeklyFindHomeBar& bar, WeeklyFindManager& m) { bar.SetTimeText(m._timeCounterText); });
}

void WeeklyFindManager::Update() {
  if (!allowCountDownTime) return;
  if (DrawCountdown()) return;
  // Cleared before InitData, which sets it again if the new day is also a Sunday.
  allowCountDownTime = false;
  InitData(false);
}

bool WeeklyFindManager::DrawCountdown() {
  const double left = targetTime.SecondsSince(LocalNow());
  if (left <= 0) return false;
  // Fractions of a second are dropped: 5400.9 s left gives 5400, shown as 01h:30m:00s.
  const int total = static_cast<int>(left);
  _timeCounterText = fmt::format("{:02}h:{:02}m:{:02}s", total / 3600, total / 60 % 60, total % 60);
  DrawTimeText();
  return true;
}

void WeeklyFindManager::InitTimeCounter() {
  auto* store = DataPersistenceManager::Instance();
  const DateTime now = LocalNow();
  // Sunday is day 0, so Wednesday (3) gives 4 days left and Sunday itself gives 0, which selects
  // the countdown below.
  const int d = (7 - now.DayOfWeek()) % 7;
  if (store) {
    // The check runs every day, not only on Mondays: a player who skips Monday must not keep last
    // week's event. The week's start is saved as this week's Monday (at today's time of day, so a
    // Monday saves now, as before).
    const DateTime monday = now.AddDays(-((now.DayOfWeek() + 6) % 7));
    const std::string saved = store->Get(&GameData::weeklyDate);
    // A date that does not read (logged) starts the week now.
    std::optional<DateTime> start = saved.empty() ? std::nullopt : SaveDate::Read(saved, "weeklyDate");
    if (!start) {
      store->Set(&GameData::weeklyDate, SaveDate::Write(monday));
      start = monday;
    }
    // Compares calendar days, not elapsed hours. With a start on Monday the 3rd, Sunday the 9th
    // differs by 6 and keeps the event, while Monday the 10th differs by 7 and resets it at any
    // time of day. A start just filled in above is at most 6 days back, so it causes no reset.
    // After several missed weeks the model still moves on by one, since this runs once and the
    // start jumps to the current Monday.
    if (now.Date().DayNumber() - start->Date().DayNumber() >= 7) {
      store->Set(&GameData::currentFindReward, 0);
      store->Set(&GameData::foundedGoodCounter, 0);
      // The next model in the table, wrapping so the stored index stays a valid one.
      store->Set(&GameData::currentFindModel, (SavedModel() + 1) % 7);
      store->Set(&GameData::weeklyDate, SaveDate::Write(monday));
    }
  }
  if (d == 0) {
    // Midnight at the end of today, which is the moment the Sunday ends.
    targetTime = now.Date().AddDays(1);
    allowCountDownTime = true;
    DrawCountdown();  // at once, so the bars never show last week's days for a frame
    return;
  } else {
    _timeCounterText = fmt::format("{}d left", d);
    allowCountDownTime = false;
  }
  DrawTimeText();
}

const std::array<WeeklyTier, 7>& WeeklyFindManager::Tiers() {
  // Tier 5's label says three hammers, and three it gives.
  static const std::array<WeeklyTier, 7> tiers = {{{&GameData::gold, 200, "200"},
                                                   {&GameData::freeze, 2, "2"},
                                                   {nullptr, 1800, "30m"},
                                                   {&GameData::hammer, 2, "2"},
                                                   {&GameData::gold, 400, "400"},
                                                   {&GameData::hammer, 3, "3"},
                                                   {&GameData::freeze, 3, "3"}}};
  return tiers;
}

const char* WeeklyFindManager::RewardLabel(int tier) {
  // Tier 7 has no row in the table, so a finished event falls back to the last tier's text.
  return tier >= 0 && tier < static_cast<int>(Tiers().size()) ? Tiers()[tier].label : "3";
}

void WeeklyFindManager::GiveReward(int tier) {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  if (tier < 0 || tier >= static_cast<int>(Tiers().size())) {
    Log::Error("WeeklyFindManager: tier {} has no reward", tier);
    return;
  }
  const WeeklyTier& t = Tiers()[tier];
  // A row without a key is the unlimited-lives reward, its amount in seconds: 1800 matches the
  // label "30m".
  if (t.key) {
    store->AddInt(t.key, t.amount);
  } else if (LifeController* lives = LifeController::Find()) {
    lives->ActiveUnlimitedLifeCooldown(t.amount);
  } else {
    Log::Error("WeeklyFindManager: no LifeController for the unlimited-lives reward");
  }
}

// The order matters: the timer may reset tier, counter and model in the save, so the copies are
// read after it, and the goal must be set before CounterTask compares against it.
void WeeklyFindManager::InitData(bool isAnimated) {
  allowAnimated = isAnimated;
  InitTimeCounter();
  RefreshFromSave();
  if (currentFindReward > 6) _timeCounterText = "COMPLETE WEEKLY";
  // Tier 0 needs 15, tier 1 needs 28 and tier 6 needs 93.
  maxCount = SaturatingAdd(SaturatingMul(13, currentFindReward), 15);
  DrawBars([](WeeklyFindHomeBar& bar, WeeklyFindManager& m) {
    bar.ShowModel(m.currentFindModel);
    bar.ShowReward(m.currentFindReward, RewardLabel(m.currentFindReward));
  });
  CounterTask().Forget();
  auto* store = DataPersistenceManager::Instance();
  // Hides the bars until the unlocked level is at least 3. This affects display alone; the counter
  // is evaluated either way.
  const bool shown = store && store->Get(&GameData::unlockedLevel) > 2;
  for (WeeklyFindHomeBar* bar : {homeBar.get(), dialogBar.get()})
    if (bar) bar->gameObject()->SetActive(shown);
}

Task<> WeeklyFindManager::CounterTask() {
  if (currentFindReward > 6) {
    _timeCounterText = "COMPLETE WEEKLY";
    DrawBars([](WeeklyFindHomeBar& bar, WeeklyFindManager&) { bar.ShowComplete(); });
    co_return;
  }
  auto* store = DataPersistenceManager::Instance();
  if (!store) co_return;
  int count = store->Get(&GameData::foundedGoodCounter);
  // Copied into a member because the draw function below cannot capture the local count.
  _currentFoundedGoodCount = count;
  DrawBars([](WeeklyFindHomeBar& bar, WeeklyFindManager& m) {
    bar.ShowProgress(m._currentFoundedGoodCount, m.maxCount, m.allowAnimated);
  });
  if (count < maxCount) co_return;
  // The surplus, the next tier and the payout go into the save together: a tier that has been
  // paid is never due again, whether the game closes or the week's timer runs in the pause below.
  const int tier = currentFindReward;
  // With 20 found at tier 0 the goal of 15 is taken off, and 5 carry over to tier 1. The member
  // currentFindReward keeps the old tier until the save is read again after the pause.
  store->Set(&GameData::foundedGoodCounter, SaturatingSub(count, maxCount));
  store->Set(&GameData::currentFindReward, SaturatingAdd(tier, 1));
  co_await CompletionReward(tier);
}

Task<> WeeklyFindManager::CompletionReward(int tier) {
  // The manager may be destroyed during the wait, so after it everything goes through this handle
  // instead of the implicit this.
  Handle<WeeklyFindManager> me(this);
  if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayOneShot(SFX_NAME::GOODS_MERGE);
  GiveReward(tier);
  if (MenuUI* menu = menuUI.get()) menu->RefreshGoldTM();
  if (WeeklyFindHomeBar* bar = homeBar.get()) bar->PlayRewardAnim();
  co_await Wait(2000);
  WeeklyFindManager* self = me.get();
  if (!self || tier > 6) co_return;
  // After the last tier there is no new goal to set up, so the finished state is drawn directly.
  if (tier + 1 == 7) {
    self->RefreshFromSave();
    self->_timeCounterText = "COMPLETE WEEKLY";
    self->DrawBars([](WeeklyFindHomeBar& bar, WeeklyFindManager&) { bar.ShowComplete(); });
  } else {
    // Empties the bar first, so the animated fill for the next tier starts from zero.
    if (WeeklyFindHomeBar* bar = self->homeBar.get()) bar->SetFillNow(0.0f);
    // Checks the surplus against the next goal: 50 found at tier 0 pays 15, leaving 35, then 28 at
    // tier 1, leaving 7, and stops at tier 2, which needs 41.
    self->InitData(true);
  }
}

int WeeklyFindManager::GetCurrentModelIndex() const {
  // The copy is kept in range when read; a field set from outside must still not read past the table.
  if (currentFindModel < 0 || currentFindModel >= static_cast<int>(goodIndexs.size())) return goodIndexs[0];
  return goodIndexs[currentFindModel];
}

// Adds to the save without redrawing or paying; both wait for the next InitData. Once all tiers
// are paid, matches no longer count.
void WeeklyFindManager::CheckFoundedGoods(int goodIndex) {
  if (goodIndex != GetCurrentModelIndex() || currentFindReward > 6) return;
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  store->AddInt(&GameData::foundedGoodCounter, 3);
}

}  // namespace qm
