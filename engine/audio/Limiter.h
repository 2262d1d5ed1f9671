#pragma once
// The last stage of the mix: a look-ahead peak limiter. When the voices add up past the ceiling it
// lowers the gain smoothly ahead of the peak (attack) and lets it back up slowly afterwards
// (release), so a loud moment comes out quieter but undistorted; below the ceiling it passes the
// signal through untouched, only delayed by the look-ahead. Runs on the audio thread: no
// allocation, no locks.
#include <array>
#include <cstddef>

namespace qm {

class Limiter {
 public:
  // -1.9 dBFS: a little room under -1 dBFS for the device's own resampling.
  static constexpr float kCeiling = 0.8f;
  // The delay and the attack: 1.5 ms at 44.1 kHz.
  static constexpr int kLookahead = 64;
  static constexpr float kReleaseSeconds = 0.15f;

  // Limits `frames` interleaved stereo frames in place (each comes out kLookahead frames later).
  // `rate` sets the release's pace. Values that are not finite count as silence.
  Limiter();
  void Process(float* stereo, int frames, int rate);
  // The gain applied to the last frame out: 1 when nothing was lowered.
  float gain() const { return _gain; }

 private:
  std::array<float, 2 * kLookahead> _delay{};  // stereo frames waiting to go out
  std::array<float, kLookahead + 1> _needed;   // the gain each frame of the window needs
  std::array<float, kLookahead> _lowest;       // the window's lowest need, frame by frame
  double _lowestSum = kLookahead;
  size_t _delayAt = 0, _neededAt = 0;
  int _loud = 0;  // frames of the window that need the gain lowered (none: no search)
  float _gain = 1.0f;
};

}  // namespace qm
