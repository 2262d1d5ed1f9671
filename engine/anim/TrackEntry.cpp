/*
 * Turns an entry's running clock into whole loops, a time to draw and a 0..1 share, with fixed
 * answers when the duration is zero.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {
// Frames of 1/60 s add up to a loop's end only within rounding.
constexpr double kSlack = 1e-6;
}  // namespace

int TrackEntry::loopsPlayed() const {
  const double d = duration();
  if (d <= 0) return 0;
  // With d = 0.5, a trackTime of 1.4999999 already counts as 3 loops. The cap at 1e9 keeps the
  // cast within int range.
  return static_cast<int>(std::min(std::floor((std::max(0.0, trackTime) + kSlack) / d), 1e9));
}

float TrackEntry::animationTime() const {
  const double d = duration();
  if (d <= 0) return 0.0f;
  // A loop counted within the slack makes the difference slightly negative, hence the floor at
  // zero.
  if (loop) return static_cast<float>(std::max(0.0, trackTime - loopsPlayed() * d));
  if (trackTime + kSlack >= d) return static_cast<float>(d);
  return static_cast<float>(std::clamp(trackTime, 0.0, d));
}

float TrackEntry::normalizedTime() const {
  const float d = duration();
  if (d <= 0) return 1.0f;
  return animationTime() / d;
}

}  // namespace qm
