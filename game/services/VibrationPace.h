#pragma once
// Light vibrations for a stream of small events (every step of a tween), let through at most one
// per gap of game time: on a phone, taps closer together run into one long buzz.
namespace qm {

class VibrationPace {
 public:
  static constexpr double kMinGapSeconds = 0.05;

  explicit VibrationPace(double gapSeconds = kMinGapSeconds) : _gap(gapSeconds) {}
  // Vibration::LightVibrate, unless the last one let through was less than the gap ago.
  void LightVibrate();

 private:
  double _gap;
  double _last = -1.0e9;
};

}  // namespace qm
