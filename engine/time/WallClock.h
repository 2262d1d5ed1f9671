#pragma once
// The wall clocks (local and UTC) behind one interface, so a test or the bridge can set the date
// and let it move on with game time. Times are milliseconds since 1970-01-01 00:00:00 of that
// clock (local times count as if the local calendar were UTC).
#include <cstdint>
#include <memory>

namespace qm {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t LocalNowMs() const = 0;
  virtual int64_t UtcNowMs() const = 0;
  // Called by the frame loop with each frame's unscaled length.
  virtual void Advance(double seconds) {}

  static WallClock& Current();
  static void SetCurrent(std::unique_ptr<WallClock> clock);
  static void UseSystemClock();
};

class SystemClock : public WallClock {
 public:
  int64_t LocalNowMs() const override;
  int64_t UtcNowMs() const override;
};

// A clock set by hand that then runs on with game time.
class ManualClock : public WallClock {
 public:
  ManualClock(int64_t localMs, int64_t utcMs) : _localMs(localMs), _utcMs(utcMs) {}
  int64_t LocalNowMs() const override { return _localMs + static_cast<int64_t>(_elapsed * 1000.0); }
  int64_t UtcNowMs() const override { return _utcMs + static_cast<int64_t>(_elapsed * 1000.0); }
  void Advance(double seconds) override { _elapsed += seconds; }
  void Set(int64_t localMs, int64_t utcMs) {
    _localMs = localMs;
    _utcMs = utcMs;
    _elapsed = 0;
  }

 private:
  int64_t _localMs;
  int64_t _utcMs;
  double _elapsed = 0;
};

}  // namespace qm
