/*
 * Maps a share of time to a share of the way, one formula for each ease, chosen by a switch that
 * disappears when the ease is a compile-time constant. Out and in-out forms work from a shifted
 * variable that is zero at the end, so they land on 1 there. The bounce eases all derive from one
 * bounce curve, mirrored or halved. Nothing here clamps t, so callers keep it in 0..1.
 */
#pragma once
// The easing arithmetic itself, inline so that a loop over tweens of one known ease folds the
// choice away (EaseAt(Ease::OutBack, t) is just the polynomial). Ease.h's EaseValue is the same
// code out of line; keep the two one.
#include <cmath>

#include "engine/tween/Ease.h"

namespace qm::detail {

inline constexpr float kEasePi = 3.14159265358979323846f;
inline constexpr float kElasticPeriod = 0.3f;

[[gnu::always_inline]] inline float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

[[gnu::always_inline]] inline float EaseAt(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kEasePi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kEasePi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kEasePi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      // Both halves meet at 0.5. At t = 0.75 the second gives -1 + 2.5 * 0.75 = 0.875, the mirror
      // of 0.125 at t = 0.25.
      if (t < 0.5f) return 2.0f * t * t;
      return -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return u * u * u / 2.0f + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the end is returned exactly
      // and the tween does not jump when it starts. The other exponential eases guard their ends
      // for the same reason.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f) return 0.0f;
      if (t == 1.0f) return 1.0f;
      if (t < 0.5f) return std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f;
      return 1.0f - std::pow(2.0f, -20.0f * t + 10.0f) / 2.0f;
    case Ease::InCirc:
      // The fmax keeps rounding just past 1 from putting a negative number under the root, which
      // would give NaN.
      return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f) / 2.0f;
    }
    case Ease::InBack: {
      const float s = kBackOvershoot;
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
      // The curve peaks at about 1.1 near t = 0.58, a tenth past the end value, and then settles
      // back to 1.
      const float s = kBackOvershoot;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = kBackOvershoot * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
      // The decaying wave is still about 0.0005 off at its quiet end, so both ends are returned
      // exactly.
      if (t == 0.0f || t == 1.0f) return t;
      const float p = kElasticPeriod;
      const float u = t - 1.0f;
      return -std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * 2.0f * kEasePi / p);
    }
    case Ease::OutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      const float p = kElasticPeriod;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * kEasePi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      const float p = kElasticPeriod * 1.5f;
      const float u = 2.0f * t - 1.0f;
      // At the middle u is 0 and the wave is -1, so both branches give 0.5 and join without a
      // step.
      const float wave = std::sin((u - p / 4.0f) * 2.0f * kEasePi / p);
      if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
      return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height, the first one mirrored.
      if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f;
      return (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached for a value outside the enum, which then runs linear.
  return t;
}

}  // namespace qm::detail
