#include "game/progression/LifeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

LifeController* LifeController::Find() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->lifeController.get() : nullptr;
}

DateTime LifeController::UtcNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs()); }

void LifeController::ConvertTimeToText(double t) {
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
  auto* store = DataPersistenceManager::Instance();
  if (store && store->Get<bool>("isUnlimitedLife")) CheckForUnlimitedLife();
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
  const std::string stored = store->Get<std::string>("unlimitedDate");
  std::optional<DateTime> end = stored.empty() ? std::nullopt : DateTime::Parse(stored);
  if (!stored.empty() && !end)
    Log::Error("LifeController: \"unlimitedDate\" \"{}\" is not a date; a new period starts", stored);
  if (end) {
    UnlimitedTimeRemaing(end->SecondsSince(UtcNow()));
    return;
  }
  UnlimitedTimeRemaing(grantSeconds);
  store->Set<std::string>("unlimitedDate", DateText(UtcNow().AddSeconds(grantSeconds)));
  store->Set<bool>("isUnlimitedLife", true);
}

void LifeController::DisableUnlimitedLifeCooldown() {
  if (Object* symbol = infiniteSymbol.get()) symbol->SetActive(false);
  unlimitedTimeIsRunning = false;
  ShowBadge(false);
  UnlimitedTimeRemaing(0);
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  store->Set<bool>("isUnlimitedLife", false);
  store->Set<std::string>("unlimitedDate", "");
}

void LifeController::CheckForUnlimitedLife() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  const std::string stored = store->Get<std::string>("unlimitedDate");
  std::optional<DateTime> end = stored.empty() ? std::nullopt : DateTime::Parse(stored);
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
  int life = store->Get<int>("life");
  if (life < normalMaxHeart) {
    std::vector<std::string>& dates = store->Get<std::vector<std::string>>("lifeRegainDates");
    const DateTime now = UtcNow();
    int removed = 0;
    std::vector<std::string> left;
    for (const std::string& d : dates) {
      auto when = DateTime::Parse(d);
      if (!when)
        Log::Error("LifeController: \"lifeRegainDates\" entry \"{}\" is not a date; it is dropped", d);
      if (!when || now.SecondsSince(*when) >= 0) {
        removed += when ? 1 : 0;
        continue;
      }
      left.push_back(d);
    }
    dates = left;
    if (dates.empty()) {
      DisableLifeCooldown();
      life = 5;
    } else {
      unresolveTimer = *DateTime::Parse(dates.front());
      ActiveLifeCooldown();
      life += removed;
    }
  } else {
    DisableLifeCooldown();
  }
  store->Set<int>("life", life);
  RefreshLifeTM(life);
}

void LifeController::RemoveLifeForFailure() {
  auto* store = DataPersistenceManager::Instance();
  if (!store) return;
  if (store->Get<bool>("isUnlimitedLife")) return;
  int life = store->Get<int>("life");
  if (life <= 0) return;
  store->Set<int>("life", life - 1);
  ActiveLifeCooldown();

  std::vector<std::string>& dates = store->Get<std::vector<std::string>>("lifeRegainDates");
  DateTime from = UtcNow();
  if (!dates.empty()) {
    if (auto last = DateTime::Parse(dates.back()))
      from = *last;
    else
      Log::Error(
          "LifeController: \"lifeRegainDates\" entry \"{}\" is not a date; the new return counts from now",
          dates.back());
  }
  std::vector<std::string> updated = dates;
  updated.push_back(DateText(from.AddMinutes(cooldownTime)));
  store->Set<std::vector<std::string>>("lifeRegainDates", std::move(updated));

  store->Set<int>("chestStarAmount", std::max(0, store->Get<int>("chestStarAmount") - 10));
  if (GameManager* gm = GameManager::Instance()) gm->ClearLevelData();
}

}  // namespace qm
