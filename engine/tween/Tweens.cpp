/*
 * Turns each shortcut call into a record in the manager's pool. A call reserves a slot through
 * Make, fills in the record's target, end value and kind-specific settings, and returns a handle
 * that carries only the slot's id. Nothing moves here: the manager reads these fields once the
 * tween starts. Transform shortcuts all pass through OnTransform, and shakes and paths then look
 * the record up again to add their settings. Killing and counting use Find, so asking about tweens
 * does not create a manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace qm {
using detail::TweenKind;
using detail::TweenRecord;

namespace {
// Null (and logged) with no engine running: the caller hands back an empty handle.
TweenRecord* Make(TweenId& id, TweenKind kind, float duration) {
  // Tested before Get, which makes the manager on the current engine and so needs one.
  if (!Engine::HasCurrent()) {
    Log::Error("A tween was made with no engine running; it is ignored");
    return nullptr;
  }
  TweenManager& m = TweenManager::Get();
  id = m.Create(kind, duration);
  // The pool's chunks keep stable addresses, so callers can fill the record in through this
  // pointer.
  return m.Lookup(id);
}

// An axis of 3 means the whole vector; 0 to 2 limit the tween to that component.
Tween OnTransform(Transform* t, TweenKind kind, const glm::vec4& given, float duration, uint8_t axis = 3) {
  if (!t) return Tween();
  TweenId id;
  TweenRecord* rp = Make(id, kind, duration);
  if (!rp) return Tween();
  TweenRecord& r = *rp;
  // The object is stored, not the transform, because KillTweens and TweenCount for a transform
  // search by its object.
  r.target = TrackRef(t->gameObject());
  r.cold->given = given;
  r.axis = axis;
  return Tween(id);
}

// Puts v in one component: axis 1 and v 5 give (0, 5, 0, 0). The zeros are not end values, so the
// caller must pass the same axis to OnTransform. Axis must be 0 to 3, as it indexes the vector.
glm::vec4 AxisValue(uint8_t axis, float v) {
  glm::vec4 g(0.0f);
  g[axis] = v;
  return g;
}

// The strength travels in the field that holds the end value for other kinds; the remaining
// settings go to the cold part of the record.
Tween Shake(Transform* t, TweenKind kind, float duration, const glm::vec3& strength, int vibrato,
            float randomness, bool fadeOut, ShakeMode mode) {
  Tween tw = OnTransform(t, kind, glm::vec4(strength, 0.0f), duration);
  // Find, not Get: after a null transform or with no engine there may be no manager, and the
  // settings are then skipped.
  TweenManager* m = TweenManager::Find();
  if (auto* r = m ? m->Lookup(tw.id()) : nullptr) {
    r->cold->shakeVibrato = static_cast<float>(vibrato);
    r->cold->shakeRandomness = randomness;
    r->cold->shakeFadeOut = fadeOut;
    r->cold->shakeHarmonic = mode == ShakeMode::Harmonic;
  }
  return tw;
}

Tween Path(Transform* t, TweenKind kind, const glm::vec3& start, const glm::vec3& startControl,
           const glm::vec3& endControl, const glm::vec3& end, float duration, bool constantSpeed) {
  Tween tw = OnTransform(t, kind, glm::vec4(end, 0.0f), duration);
  TweenManager* m = TweenManager::Find();
  if (auto* r = m ? m->Lookup(tw.id()) : nullptr) {
    // Stored in curve order, start to end. The start is given by the caller, unlike a plain move,
    // which begins wherever the transform is.
    r->cold->points = {start, startControl, endControl, end};
    r->cold->pathConstantSpeed = constantSpeed;
  }
  return tw;
}

Tween GetSet(const Tracked* target, std::function<glm::vec4()> get, detail::Setter set, const glm::vec4& to,
             float duration) {
  TweenId id;
  TweenRecord* rp = Make(id, TweenKind::GetSet, duration);
  if (!rp) return Tween();
  TweenRecord& r = *rp;
  r.target = TrackRef(target);
  r.cold->getter = std::move(get);
  // Must be read before the next statement moves the setter away.
  r.hasSetter = static_cast<bool>(set);
  TweenManager::Get().SetSetter(id.slot, std::move(set));
  r.cold->given = to;
  return Tween(id);
}
}  // namespace

Tween TweenMove(Transform* t, const glm::vec3& to, float d) {
  return OnTransform(t, TweenKind::Position, glm::vec4(to, 0.0f), d);
}
Tween TweenMoveX(Transform* t, float to, float d) {
  // The component filled and the axis passed last must agree, here both 0.
  return OnTransform(t, TweenKind::Position, AxisValue(0, to), d, 0);
}
Tween TweenMoveY(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::Position, AxisValue(1, to), d, 1);
}
Tween TweenMoveZ(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::Position, AxisValue(2, to), d, 2);
}
Tween TweenLocalMove(Transform* t, const glm::vec3& to, float d) {
  return OnTransform(t, TweenKind::LocalPosition, glm::vec4(to, 0.0f), d);
}
Tween TweenLocalMoveX(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalPosition, AxisValue(0, to), d, 0);
}
Tween TweenLocalMoveY(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalPosition, AxisValue(1, to), d, 1);
}
Tween TweenLocalMoveZ(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalPosition, AxisValue(2, to), d, 2);
}

Tween TweenScale(Transform* t, float to, float d) { return TweenScale(t, glm::vec3(to), d); }
Tween TweenScale(Transform* t, const glm::vec3& to, float d) {
  return OnTransform(t, TweenKind::LocalScale, glm::vec4(to, 0.0f), d);
}
Tween TweenScaleX(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalScale, AxisValue(0, to), d, 0);
}
Tween TweenScaleY(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalScale, AxisValue(1, to), d, 1);
}
Tween TweenScaleZ(Transform* t, float to, float d) {
  return OnTransform(t, TweenKind::LocalScale, AxisValue(2, to), d, 2);
}

// The mode selects the kind. From no rotation to 270 degrees about y, Fast slerps 90 degrees the
// short way round, while FastBeyond360 lerps the angles through all 270.
Tween TweenRotate(Transform* t, const glm::vec3& euler, float d, RotateMode mode) {
  return OnTransform(t, mode == RotateMode::Fast ? TweenKind::Rotation : TweenKind::Euler,
                     glm::vec4(euler, 0.0f), d);
}
Tween TweenLocalRotate(Transform* t, const glm::vec3& euler, float d, RotateMode mode) {
  return OnTransform(t, mode == RotateMode::Fast ? TweenKind::LocalRotation : TweenKind::LocalEuler,
                     glm::vec4(euler, 0.0f), d);
}

Tween TweenBezierMove(Transform* t, const glm::vec3& start, const glm::vec3& startControl,
                      const glm::vec3& endControl, const glm::vec3& end, float d, bool constantSpeed) {
  return Path(t, TweenKind::BezierPath, start, startControl, endControl, end, d, constantSpeed);
}
Tween TweenBezierLocalMove(Transform* t, const glm::vec3& start, const glm::vec3& startControl,
                           const glm::vec3& endControl, const glm::vec3& end, float d, bool constantSpeed) {
  return Path(t, TweenKind::BezierLocalPath, start, startControl, endControl, end, d, constantSpeed);
}

Tween ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut,
                 ShakeMode mode) {
  return Shake(t, TweenKind::ShakeScale, d, glm::vec3(strength), vibrato, randomness, fadeOut, mode);
}
Tween ShakeScale(Transform* t, float d, const glm::vec3& strength, int vibrato, float randomness,
                 bool fadeOut, ShakeMode mode) {
  return Shake(t, TweenKind::ShakeScale, d, strength, vibrato, randomness, fadeOut, mode);
}
Tween ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut,
                    ShakeMode mode) {
  return Shake(t, TweenKind::ShakeLocalPosition, d, glm::vec3(strength), vibrato, randomness, fadeOut, mode);
}
Tween ShakePosition(Transform* t, float d, const glm::vec3& strength, int vibrato, float randomness,
                    bool fadeOut, ShakeMode mode) {
  return Shake(t, TweenKind::ShakeLocalPosition, d, strength, vibrato, randomness, fadeOut, mode);
}

namespace detail {
// Both ends are known now, so they go straight into from and to, with the float in x, instead of
// through a getter.
Tween MakeValue(float from, float to, float d, Setter set) {
  TweenId id;
  TweenRecord* rp = Make(id, TweenKind::Value, d);
  if (!rp) return Tween();
  TweenRecord& r = *rp;
  r.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
  r.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
  r.hasSetter = static_cast<bool>(set);
  TweenManager::Get().SetSetter(id.slot, std::move(set));
  return Tween(id);
}
}  // namespace detail

namespace detail {
// Lets the templates in the header reach GetSet, which is private to this source file.
Tween MakeGetSet(const Tracked* target, std::function<glm::vec4()> get, Setter set, const glm::vec4& to,
                 float duration) {
  return GetSet(target, std::move(get), std::move(set), to, duration);
}
}  // namespace detail

// The wait is the tween's duration and fn its on-complete. Killing it without completing therefore
// drops the call, while killing with complete runs fn early.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
  TweenId id;
  TweenRecord* rp = Make(id, TweenKind::Interval, seconds);
  if (!rp) return Tween();
  TweenRecord& r = *rp;
  r.cold->onComplete = std::move(fn);
  r.ignoreTimeScale = ignoreTimeScale;
  return Tween(id);
}

Sequence NewSequence() { return Sequence::Create(); }

// A null target returns 0 before the manager is asked, so it cannot stand for the tweens made
// without a target.
int KillTweens(const Tracked* target, bool complete) {
  auto* m = TweenManager::Find();
  return m && target ? m->KillByTarget(TrackRef(target), complete) : 0;
}
int KillTweens(const Transform* t, bool complete) { return t ? KillTweens(t->gameObject(), complete) : 0; }
// Also reaches tweens that have no target, such as delayed calls, which KillTweens cannot name.
int KillAllTweens(bool complete) {
  auto* m = TweenManager::Find();
  return m ? m->KillAll(complete) : 0;
}
int TweenCount(const Tracked* target) {
  auto* m = TweenManager::Find();
  return m && target ? m->CountByTarget(TrackRef(target)) : 0;
}
int TweenCount(const Transform* t) { return t ? TweenCount(t->gameObject()) : 0; }

}  // namespace qm
