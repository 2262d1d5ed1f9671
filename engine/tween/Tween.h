#pragma once
// A handle to one tween (or, converted, to a sequence). Make tweens with the functions of
// engine/tween/Tweens.h; a default-made handle names nothing and ignores every call.
#include "engine/tween/TweenBase.h"

namespace qm {

class Tween : public TweenBase<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenBase<Tween>(id) {}
};

}  // namespace qm
