#pragma once
// Making tweens. Every function returns a handle whose settings chain:
//   TweenLocalMoveY(arrow, 185.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
//   NewSequence().Append(TweenScale(t, 1.0f, 0.1f)).Join(TweenLocalMove(t, p, 0.25f))
//       .SetEase(Ease::InCubic).OnComplete([] { ... });
// A tween starts on the next tween update after it is made, reading its start values then (so a
// tween appended to a sequence reads them when the sequence reaches it). Transform tweens take the
// transform's object as their target: KillTweens(transform) stops them, and they die quietly with
// the object. A null transform gives an empty handle that ignores every call.
//
// Adding a shortcut for another property (UI: anchored position, size, image colour, alpha, fill,
// canvas-group alpha, text colour; render: material colour) is a thin function in the owner's own
// folder over the generic getter/setter tweens below, for example:
//
//   Tween TweenAnchorPos(RectTransform* rt, glm::vec2 to, float duration) {
//     return TweenVec2(rt->gameObject(), [rt] { return rt->anchoredPosition(); },
//                      [rt](glm::vec2 v) { rt->SetAnchoredPosition(v); }, to, duration);
//   }
//
// The getter and setter run only while the target is alive, so capturing the raw pointer of the
// target (or of something the target owns) is safe. Use the object as the target for placement
// (anything "on the transform", which KillTweens(transform) must reach) and the component itself
// for a component's own property (colour, alpha, fill), as callers stop those separately.
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <type_traits>

#include "engine/scene/Transform.h"
#include "engine/tween/Bezier.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Setter.h"
#include "engine/tween/Tween.h"

namespace qm {

// Position, world and local, whole or one axis.
Tween TweenMove(Transform* t, const glm::vec3& to, float duration);
Tween TweenMoveX(Transform* t, float to, float duration);
Tween TweenMoveY(Transform* t, float to, float duration);
Tween TweenMoveZ(Transform* t, float to, float duration);
Tween TweenLocalMove(Transform* t, const glm::vec3& to, float duration);
Tween TweenLocalMoveX(Transform* t, float to, float duration);
Tween TweenLocalMoveY(Transform* t, float to, float duration);
Tween TweenLocalMoveZ(Transform* t, float to, float duration);

// Local scale, uniform, whole or one axis.
Tween TweenScale(Transform* t, float to, float duration);
Tween TweenScale(Transform* t, const glm::vec3& to, float duration);
Tween TweenScaleX(Transform* t, float to, float duration);
Tween TweenScaleY(Transform* t, float to, float duration);
Tween TweenScaleZ(Transform* t, float to, float duration);

// Rotation to Euler angles in degrees, world or local. Relative or incremental rotations always
// turn through the angles (spinning by 30 degrees a loop keeps spinning).
Tween TweenRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotate(Transform* t, const glm::vec3& euler, float duration,
                       RotateMode mode = RotateMode::Fast);

// Along the cubic Bezier segment from `start` to `end` (see CubicBezierPoint), world or local.
// constantSpeed: equal shares of time cover equal lengths of the curve (before the ease).
Tween TweenBezierMove(Transform* t, const glm::vec3& start, const glm::vec3& startControl,
                      const glm::vec3& endControl, const glm::vec3& end, float duration,
                      bool constantSpeed = true);
Tween TweenBezierLocalMove(Transform* t, const glm::vec3& start, const glm::vec3& startControl,
                           const glm::vec3& endControl, const glm::vec3& end, float duration,
                           bool constantSpeed = true);

// Shakes of the local scale and the local position. n = floor(vibrato x duration) points (at
// least 2) on a piecewise-linear path that ends at the start value; with fadeOut the segments
// lengthen 1 : 2 : ... : n and the swing falls by strength / n a point. The swing lies in the x-y
// plane. Always linear, whatever ease is set.
Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakeScale(Transform* t, float duration, const glm::vec3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);
Tween ShakePosition(Transform* t, float duration, const glm::vec3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true, ShakeMode mode = ShakeMode::Full);

namespace detail {
Tween MakeGetSet(const Tracked* target, std::function<glm::vec4()> get, Setter set, const glm::vec4& to,
                 float duration);
Tween MakeValue(float from, float to, float duration, Setter set);
}  // namespace detail

// A plain value from `from` to `to`; onUpdate (any callable taking a float, or null) receives it
// after each step. No target unless set. The callable is kept as it is given and called directly,
// one indirect call a step.
template <class Fn>
Tween TweenValue(float from, float to, float duration, Fn onUpdate) {
  if constexpr (std::is_same_v<Fn, std::nullptr_t>) {
    return detail::MakeValue(from, to, duration, nullptr);
  } else {
    // Only pointers and std::function can be empty (a lambda's conversion to bool is always true).
    if constexpr (std::is_pointer_v<Fn> || std::is_same_v<Fn, std::function<void(float)>>)
      if (!static_cast<bool>(onUpdate)) return detail::MakeValue(from, to, duration, nullptr);
    return detail::MakeValue(from, to, duration, detail::Setter::OfFloat(std::move(onUpdate)));
  }
}

// Generic getter/setter tweens (start read through the getter when the tween starts). `target`
// may be null (then nothing ends the tween early but a kill). Get and Set are any callables:
// float() / void(float), glm::vec2() / void(glm::vec2) and so on.
template <class Get, class Set>
Tween TweenFloat(const Tracked* target, Get get, Set set, float to, float duration) {
  return detail::MakeGetSet(
      target, [g = std::move(get)] { return glm::vec4(static_cast<float>(g()), 0.0f, 0.0f, 0.0f); },
      detail::Setter::OfFloat(std::move(set)), glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}
template <class Get, class Set>
Tween TweenVec2(const Tracked* target, Get get, Set set, const glm::vec2& to, float duration) {
  return detail::MakeGetSet(
      target, [g = std::move(get)] { return glm::vec4(glm::vec2(g()), 0.0f, 0.0f); },
      detail::Setter::OfVec4([s = std::move(set)](const glm::vec4& v) mutable { s(glm::vec2(v)); }),
      glm::vec4(to, 0.0f, 0.0f), duration);
}
template <class Get, class Set>
Tween TweenVec3(const Tracked* target, Get get, Set set, const glm::vec3& to, float duration) {
  return detail::MakeGetSet(
      target, [g = std::move(get)] { return glm::vec4(glm::vec3(g()), 0.0f); },
      detail::Setter::OfVec4([s = std::move(set)](const glm::vec4& v) mutable { s(glm::vec3(v)); }),
      glm::vec4(to, 0.0f), duration);
}
// Also colours (r, g, b, a).
template <class Get, class Set>
Tween TweenVec4(const Tracked* target, Get get, Set set, const glm::vec4& to, float duration) {
  return detail::MakeGetSet(
      target, [g = std::move(get)] { return glm::vec4(g()); }, detail::Setter::OfVec4(std::move(set)), to,
      duration);
}

// Calls fn after `seconds` of game time (a tween timer: KillAllTweens stops it too).
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

// A new empty sequence.
Sequence NewSequence();

// Kills every tween of the target (an object, component, or a transform's object); complete: each
// first jumps to its end and fires its on-complete (endless loops are just killed). Returns how
// many were killed.
int KillTweens(const Tracked* target, bool complete = false);
int KillTweens(const Transform* t, bool complete = false);
int KillAllTweens(bool complete = false);
// Live tweens of the target.
int TweenCount(const Tracked* target);
int TweenCount(const Transform* t);

}  // namespace qm
