#include "game/progression/LifeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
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

void LifeController::Update() {
  if (!timerIsRunning) return;
  if (_timeRemaining > 0) {
    TimeRemaining(_timeRemaining - Time::deltaTime());
    return;
  }
  DisableLifeCooldown();
  CheckForHeartRegen();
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
      if (!when) Log::Error("LifeController: \"lifeRegainDates\" entry \"{}\" is not a date; it is dropped", d);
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
