#pragma once
// Easing functions: t runs 0..1, the result is the share of the way covered. Results may leave
// 0..1 (back, elastic): tweens use them unclamped, so a back ease really overshoots its end value.
#include <cstdint>

namespace qm {

enum class Ease : uint8_t {
  Unset,  // a tween takes the default (out-quad), a sequence runs linear
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The default ease of a single tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back eases (in-out uses it times 1.525).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased share for t in 0..1. Unset counts as the default ease.
float EaseValue(Ease ease, float t);
// Ease by its name as designers write it ("OutBack", "InOutSine"); Unset when unknown.
Ease EaseFromName(const char* name);

}  // namespace qm
