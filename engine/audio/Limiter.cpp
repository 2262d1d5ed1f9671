#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace qm {

Limiter::Limiter() {
  _needed.fill(1.0f);
  _lowest.fill(1.0f);
}

void Limiter::Process(float* stereo, int frames, int rate) {
  // Per frame, the gain moves this much of the way back up towards 1.
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, rate))));
  for (int i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    float left = std::isfinite(frame[0]) ? frame[0] : 0.0f;
    float right = std::isfinite(frame[1]) ? frame[1] : 0.0f;
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    _loud += (need < 1.0f) - (_needed[_neededAt] < 1.0f);
    _needed[_neededAt] = need;
    _neededAt = (_neededAt + 1) % _needed.size();
    // The lowest need among the frames still to go out, averaged over the look-ahead: the gain
    // slopes down across it and reaches what a peak needs by the time that peak goes out.
    const float lowest = _loud > 0 ? *std::min_element(_needed.begin(), _needed.end()) : 1.0f;
    _lowestSum += lowest - _lowest[_delayAt];
    _lowest[_delayAt] = lowest;
    const float target = std::min(1.0f, static_cast<float>(_lowestSum / kLookahead));
    _gain = target < _gain ? target : _gain + (target - _gain) * release;

    float* delayed = _delay.data() + 2 * _delayAt;
    std::swap(left, delayed[0]);
    std::swap(right, delayed[1]);
    _delayAt = (_delayAt + 1) % kLookahead;
    // The sum above drifts by rounding over hours; the clamp keeps the promise regardless.
    frame[0] = std::clamp(left * _gain, -kCeiling, kCeiling);
    frame[1] = std::clamp(right * _gain, -kCeiling, kCeiling);
  }
}

}  // namespace qm
