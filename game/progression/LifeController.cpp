#include "game/progression/LifeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Countdown.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/save/SaveDate.h"

namespace qm {

LifeController* LifeController::Find() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->lifeController.get() : nullptr;
}

DateTime LifeController::UtcNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs()); }

std::string LifeController::DateText(const DateTime& d) { return SaveDate::Write(d); }

std::optional<DateTime> LifeController::StoredUnlimitedEnd() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return std::nullopt;
  const std::string stored = store->Get(&GameData::unlimitedDate);
  // An end that does not read counts as no period (the error is logged).
  std::optional<DateTime> end = stored.empty() ? std::nullopt : SaveDate::Read(stored, "unlimitedDate");
  const DateTime now = UtcNow();
  if (end && end->SecondsSince(now) > kLongestUnlimitedSeconds) {
    const DateTime capped = now.AddSeconds(kLongestUnlimitedSeconds);
    Log::Warning("LifeController: unlimitedDate {} lies further ahead than any grant; moved to {}", stored,
                 DateText(capped));
    store->Set(&GameData::unlimitedDate, DateText(capped));
    end = capped;
  }
  return end;
}

bool LifeController::RebaseReturnDates(std::vector<std::string>& dates, const DateTime& now) const {
  bool moved = false;
  DateTime limit = now.AddMinutes(cooldownTime);
  for (std::string& d : dates) {
    std::optional<DateTime> when = SaveDate::Read(d, "lifeRegainDates");
    if (!when) continue;  // counts as due now where the dates are read
    if (when->SecondsSince(limit) > 0) {
      when = limit;
      d = DateText(limit);
      moved = true;
    }
    limit = when->AddMinutes(cooldownTime);
  }
  return moved;
}

bool LifeController::UnlimitedPeriodRuns() {
  auto* store = DataPersistenceManager::Instance();
  if (!store || !store->Get(&GameData::isUnlimitedLife)) return false;
  std::optional<DateTime> end = StoredUnlimitedEnd();
  return end && end->SecondsSince(UtcNow()) > 0;
}

bool LifeController::CanPlay() const {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return false;
  return store->Get(&GameData::life) > 0 || UnlimitedPeriodRuns();
}

void LifeController::ConvertTimeToText(double t) {
  t = ClampCountdownSeconds(t);
  minutes = static_cast<int>(std::floor(t / 60.0));
  seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
  if (cooldownTM) cooldownTM->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

void LifeController::TimeRemaining(double value) {
  _timeRemaining = value;
  ConvertTimeToText(value);
}

void LifeController::RefreshLifeTM(int heartCount) {
  if (lifeTM) lifeTM->text = fmt::format("{}", heartCount);
}

void LifeController::ShowBadge(bool on) {
  if (Object* full = fullGO.get()) full->SetActive(!on);
  if (!cooldownTM) return;
  if (Transform* p = cooldownTM->gameObject()->transform().parent()) p->gameObject()->SetActive(on);
}

void LifeController::ActiveLifeCooldown() {
  timerIsRunning = true;
  ShowBadge(true);
  const double period = cooldownTime * 60.0;
  double left = unresolveTimer.SecondsSince(UtcNow());
  // A target in the past or more than a period ahead (the clock was changed) shows a full period.
  if (left < 0) left = period;
  if (left > period) left = period;
  TimeRemaining(left);
}

void LifeController::DisableLifeCooldown() {
  timerIsRunning = false;
  ShowBadge(false);
  TimeRemaining(0);
}

void LifeController::Start() {
  // As the menu does when it shows: the first screen may be a level, and the lives that came back
  // while the game was closed count from the start.
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  if (store->Get(&GameData::isUnlimitedLife))
    CheckForUnlimitedLife();
  else
    CheckForHeartRegen();
}

void LifeController::Update() {
  if (timerIsRunning) {
    if (_timeRemaining > 0) {
      TimeRemaining(_timeRemaining - Time::deltaTime());
    } else {
      DisableLifeCooldown();
      CheckForHeartRegen();
    }
  }
  if (unlimitedTimeIsRunning) {
    if (_unlimitedTimeRemaing > 0)
      UnlimitedTimeRemaing(_unlimitedTimeRemaing - Time::deltaTime());
    else
      DisableUnlimitedLifeCooldown();
  }
}

void LifeController::UnlimitedTimeRemaing(double value) {
  _unlimitedTimeRemaing = value;
  ConvertTimeToText(value);
}

void LifeController::ActiveUnlimitedLifeCooldown(int grantSeconds) {
  if (Object* symbol = infiniteSymbol.get()) symbol->SetActive(true);
  unlimitedTimeIsRunning = true;
  ShowBadge(true);
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  // A stored end that has already passed is no period: the grant starts a new one instead of
  // ending at the next frame.
  std::optional<DateTime> end = StoredUnlimitedEnd();
  const DateTime now = UtcNow();
  if (end && end->SecondsSince(now) > 0) {
    UnlimitedTimeRemaing(end->SecondsSince(now));
    return;
  }
  UnlimitedTimeRemaing(grantSeconds);
  store->Set(&GameData::unlimitedDate, DateText(now.AddSeconds(grantSeconds)));
  store->Set(&GameData::isUnlimitedLife, true);
}

void LifeController::DisableUnlimitedLifeCooldown() {
  if (Object* symbol = infiniteSymbol.get()) symbol->SetActive(false);
  unlimitedTimeIsRunning = false;
  ShowBadge(false);
  UnlimitedTimeRemaing(0);
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  store->Set(&GameData::isUnlimitedLife, false);
  store->Set(&GameData::unlimitedDate, std::string(""));
}

void LifeController::CheckForUnlimitedLife() {
  if (!DataPersistenceManager::Instance()) return;
  std::optional<DateTime> end = StoredUnlimitedEnd();
  if (end && end->SecondsSince(UtcNow()) > 0) {
    unresolveTimer = *end;
    ActiveUnlimitedLifeCooldown(0);
  } else {
    DisableUnlimitedLifeCooldown();
  }
}

void LifeController::CheckForHeartRegen() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  int life = store->Get(&GameData::life);
  if (life < normalMaxHeart) {
    std::vector<std::string>& dates = store->Get(&GameData::lifeRegainDates);
    const DateTime now = UtcNow();
    RebaseReturnDates(dates, now);
    int removed = 0;
    std::vector<std::string> left;
    std::optional<DateTime> next;
    for (const std::string& d : dates) {
      // A date that does not read is a life due now: the player is not kept waiting for it.
      auto when = SaveDate::Read(d, "lifeRegainDates");
      if (!when || now.SecondsSince(*when) >= 0) {
        ++removed;
        continue;
      }
      if (!next) next = when;
      left.push_back(d);
    }
    dates = left;
    if (dates.empty()) {
      DisableLifeCooldown();
      life = 5;
    } else {
      unresolveTimer = *next;
      ActiveLifeCooldown();
      life += removed;
    }
  } else {
    DisableLifeCooldown();
  }
  store->Set(&GameData::life, life);
  RefreshLifeTM(life);
}

void LifeController::RemoveLifeForFailure() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  if (store->Get(&GameData::isUnlimitedLife)) return;
  int life = store->Get(&GameData::life);
  if (life <= 0) return;
  store->Set(&GameData::life, life - 1);

  std::vector<std::string> dates = store->Get(&GameData::lifeRegainDates);
  // The saved form keeps whole seconds: round up, so the first return is a full period away.
  const DateTime now = UtcNow();
  RebaseReturnDates(dates, now);
  DateTime from = now.AddMilliseconds((1000 - now.Millisecond()) % 1000);
  if (!dates.empty()) {
    // An unreadable last date counts as due now, so the new return is one period from now.
    if (auto last = SaveDate::Read(dates.back(), "lifeRegainDates")) from = *last;
  }
  dates.push_back(DateText(from.AddMinutes(cooldownTime)));
  // The badge counts to the oldest pending return, which a second failure must not move: the
  // first lost life still comes back at its own date.
  unresolveTimer = SaveDate::Read(dates.front(), "lifeRegainDates").value_or(now);
  ActiveLifeCooldown();
  store->Set(&GameData::lifeRegainDates, std::move(dates));

  store->Set(&GameData::chestStarAmount, std::max(0, store->Get(&GameData::chestStarAmount) - 10));
  if (GameManager* gm = GameManager::Instance()) gm->ClearLevelData();
}

}  // namespace qm
