/*
 * Holds the one clock that callers share, created as a system clock on first use, and implements
 * that system clock. Replacing the clock destroys the previous one, so a reference from Current()
 * must not be kept across a change.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace qm {
namespace {
std::unique_ptr<WallClock>& Slot() {
  static std::unique_ptr<WallClock> clock = std::make_unique<SystemClock>();
  return clock;
}
}  // namespace

WallClock& WallClock::Current() { return *Slot(); }
void WallClock::SetCurrent(std::unique_ptr<WallClock> clock) {
  // Null selects the system clock, so Current() has an object to dereference.
  Slot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}
void WallClock::UseSystemClock() { Slot() = std::make_unique<SystemClock>(); }

int64_t SystemClock::UtcNowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::LocalNowMs() const {
  const int64_t utc = UtcNowMs();
  const std::time_t secs = static_cast<std::time_t>(utc / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  // The offset is the one in force at that instant, daylight saving included; UTC+1 adds 3600000
  // ms.
  return utc + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace qm
