#pragma once
// Seconds as a countdown label shows them ("mm:ss"): never negative, never NaN, never past 99:59,
// so a date from a damaged save or a clock far off cannot overflow the integer minutes.
#include <algorithm>
#include <cmath>

namespace qm {

inline constexpr double kLongestCountdownSeconds = 99 * 60 + 59;

inline double ClampCountdownSeconds(double seconds) {
  if (std::isnan(seconds) || seconds < 0) return 0;
  return std::min(seconds, kLongestCountdownSeconds);
}

}  // namespace qm
