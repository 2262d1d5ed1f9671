/*
 * Owns all tweens and moves them once a frame. A tween lives in a numbered slot whose serial tells
 * its handles from those of later tenants, and slots outside any sequence are listed in _active.
 * Advance is the full step: it spends the delay, has Startup read the start values, renders, and
 * finishes. Plain running tweens are then copied to a hot lane, where the copy's position is the
 * current one until Unhot writes it back, which Lookup does on request. Sequences drive their
 * children themselves. A kill merely marks the slot, and Sweep frees it at the end of Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/Bezier.h"
#include "engine/tween/EaseMath.h"

namespace qm {
using detail::HotFloat;
using detail::HotLane;
using detail::SequenceItem;
using detail::TweenCold;
using detail::TweenKind;
using detail::TweenRecord;

namespace {
// Frames of 1/60 s add up to 0.25 s only within rounding; a tween that close to its end is there.
constexpr double kSlack = 1e-7;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr int kPathSamples = 64;

// Put into spent float entries, so the pass can call each entry's function without testing it for
// null.
void CallNothing(void*, float) {}

uint32_t g_serial = 0;  // shared by every manager, so no handle ever matches a later tween
// Zero is skipped when the counter wraps, so no tween is given serial 0.
uint32_t NextSerial() {
  if (++g_serial == 0) g_serial = 1;
  return g_serial;
}

// Startup fetches a transform just for the kinds listed here. A new kind whose start value comes
// from the transform must be added, or Startup would read through a null pointer.
bool IsTransformKind(TweenKind k) {
  switch (k) {
    case TweenKind::LocalPosition:
    case TweenKind::Position:
    case TweenKind::LocalScale:
    case TweenKind::LocalEuler:
    case TweenKind::Euler:
    case TweenKind::LocalRotation:
    case TweenKind::Rotation:
    case TweenKind::ShakeLocalPosition:
    case TweenKind::ShakeScale:
    case TweenKind::BezierPath:
    case TweenKind::BezierLocalPath:
      return true;
    default:
      return false;
  }
}

glm::vec4 QuatToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The vector holds x, y, z, w, but glm's constructor takes w first.
glm::quat VecToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// Endpoints come out exact: mix(a, b, 1) is b, bit for bit.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float e) { return a * (1.0f - e) + b * e; }

glm::vec3 ShakeOffset(const TweenRecord& r, float t) {
  // The path runs from no offset through each point in turn; times[] holds the segment ends.
  glm::vec3 prev(0.0f);
  float prevEnd = 0.0f;
  for (size_t i = 0; i < r.cold->points.size(); ++i) {
    const float end = r.cold->times[i];
    // The last segment takes whatever is left, so a t past its end through rounding still finds a
    // segment and is clamped to its end point.
    if (t <= end || i + 1 == r.cold->points.size()) {
      const float len = end - prevEnd;
      const float f = len > 0 ? std::clamp((t - prevEnd) / len, 0.0f, 1.0f) : 1.0f;
      return prev + (r.cold->points[i] - prev) * f;
    }
    prev = r.cold->points[i];
    prevEnd = end;
  }
  return glm::vec3(0.0f);
}

// Makes one point per swing, at least two. With fade-out the segments grow longer while the swings
// shrink: for n = 4 the weights 1, 2, 3, 4 put the segment ends at 0.1, 0.3, 0.6 and 1, and the
// magnitudes are 1, 0.75, 0.5 and finally no offset. Without it, all segments are equally long and
// the swings equally strong.
void BuildShake(TweenRecord& r) {
  const int n = std::max(2, static_cast<int>(std::floor(r.cold->shakeVibrato * r.duration)));
  const glm::vec3 strength(r.cold->given);
  Random& rng = Random::Shared();
  r.cold->points.assign(n, glm::vec3(0.0f));
  r.cold->times.assign(n, 0.0f);
  float total = 0;
  for (int i = 0; i < n; ++i) total += r.cold->shakeFadeOut ? static_cast<float>(i + 1) : 1.0f;
  float acc = 0;
  float angle = rng.Range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    acc += r.cold->shakeFadeOut ? static_cast<float>(i + 1) : 1.0f;
    r.cold->times[i] = acc / total;
    if (i > 0) {
      const float turn = r.cold->shakeHarmonic ? rng.Range(0.0f, r.cold->shakeRandomness)
                                               : rng.Range(-r.cold->shakeRandomness, r.cold->shakeRandomness);
      // Half a turn plus a random part sends each swing roughly to the opposite side of the
      // previous one.
      angle = angle - 180.0f + turn;
    }
    if (i == n - 1) break;  // the last point is no offset: the shake ends where it began
    const float magnitude =
        r.cold->shakeFadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    const float rad = glm::radians(angle);
    r.cold->points[i] = glm::vec3(std::cos(rad) * strength.x, std::sin(rad) * strength.y, 0.0f) * magnitude;
  }
  // Set outright, since the summed weights may miss 1 by rounding.
  r.cold->times[n - 1] = 1.0f;
}

// times[i] becomes the curve's length up to parameter i / 64, measured along straight chords. It
// starts at 0 and does not decrease, which the binary search in PathParameter relies on. Expects
// four points.
void BuildPathTable(TweenRecord& r) {
  r.cold->times.assign(kPathSamples + 1, 0.0f);
  glm::vec3 prev = r.cold->points[0];
  float len = 0;
  for (int i = 1; i <= kPathSamples; ++i) {
    const glm::vec3 p = CubicBezierPoint(r.cold->points[0], r.cold->points[1], r.cold->points[2],
                                         r.cold->points[3], static_cast<float>(i) / kPathSamples);
    len += glm::length(p - prev);
    r.cold->times[i] = len;
    prev = p;
  }
}

// The curve parameter that lies the share e of the way along the curve's length.
float PathParameter(const TweenRecord& r, float e) {
  // Shares at or outside the ends pass through unchanged: the ends stay exact, and an overshooting
  // ease runs on along the extrapolated curve.
  if (!r.cold->pathConstantSpeed || e <= 0.0f || e >= 1.0f || r.cold->times.empty()) return e;
  const float total = r.cold->times.back();
  if (total <= 0) return e;
  const float want = e * total;
  // Finds the first sample at least as long as wanted and interpolates from the one before. With a
  // total of 10 and e = 0.5, the wanted length 5 might lie between times[20] = 4.8 and times[21] =
  // 5.2, giving (20 + 0.5) / 64, about 0.32.
  auto it = std::lower_bound(r.cold->times.begin(), r.cold->times.end(), want);
  const int i = std::max(1, static_cast<int>(it - r.cold->times.begin()));
  const float a = r.cold->times[i - 1], b = r.cold->times[i];
  const float f = b > a ? (want - a) / (b - a) : 0.0f;
  return (static_cast<float>(i - 1) + f) / kPathSamples;
}
// A turn about one axis only needs one sine and cosine a frame: the Euler order is z, then x, then
// y (q = qy * qx * qz), so the fixed angles fold into a rotation before and one after the turn.
void SetUpSpin(TweenRecord& r) {
  // 3 means that no single axis turns, and ApplyValue then sets all three Euler angles. Call this
  // once from and to are final, because the fixed angles are baked in here.
  r.spinAxis = 3;
  int moving = 0;
  for (int a = 0; a < 3; ++a)
    if (r.to[a] != r.from[a]) {
      ++moving;
      r.spinAxis = static_cast<uint8_t>(a);
    }
  // With no moving axis or with several, the fold is not possible, since a fixed rotation must
  // stand on each side of one turn.
  if (moving != 1) {
    r.spinAxis = 3;
    return;
  }
  const glm::vec3 rad = glm::radians(glm::vec3(r.from));
  const glm::quat qx = glm::angleAxis(rad.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(rad.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(rad.z, glm::vec3(0, 0, 1));
  const glm::quat one(1.0f, 0.0f, 0.0f, 0.0f);
  // The turn takes the place of its own factor in qy * qx * qz; what stands to its left goes into
  // spinBefore and what stands to its right into spinAfter.
  switch (r.spinAxis) {
    case 0:
      r.spinBefore = qy;
      r.spinAfter = qz;
      break;
    case 1:
      r.spinBefore = one;
      r.spinAfter = qx * qz;
      break;
    default:
      r.spinBefore = qy * qx;
      r.spinAfter = one;
      break;
  }
  // With the other two angles at zero, Spin can leave out both quaternion products.
  r.spinPlain = r.spinBefore == one && r.spinAfter == one;
}

// floor() without a library call (baseline x86-64 has no rounding instruction); |x| < 2^62.
[[gnu::always_inline]] inline double Floor(double x) {
  // The cast cuts towards zero, so a negative fraction comes out one too high: -1.5 becomes -1,
  // which is above x, and the next line takes it down to -2.
  const double t = static_cast<double>(static_cast<long long>(x));
  return t > x ? t - 1.0 : t;
}

// Sine and cosine together, for the one turn a spinning tween computes each frame: the angle is
// brought into [-pi/4, pi/4] and the series there is exact to float precision.
[[gnu::always_inline]] inline void SinCos(double x, float& sine, float& cosine) {
  constexpr double kHalfPi = 1.57079632679489661923;
  if (!(std::abs(x) < 1.0e12)) {  // absurd angles (or NaN): leave them to the library
    sine = static_cast<float>(std::sin(x));
    cosine = static_cast<float>(std::cos(x));
    return;
  }
  // k is the nearest number of quarter turns and r the remainder. For x = 2, k is 1 and r is about
  // 0.429.
  const double k = Floor(x * (1.0 / kHalfPi) + 0.5);
  const double r = x - k * kHalfPi;
  const double r2 = r * r;
  const double s =
      r * (1 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 - r2 / 39916800)))));
  const double c = 1 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 - r2 / 3628800))));
  // The lowest two bits of k give the quadrant, for negative k as well: -1 & 3 is 3, where the
  // sine is -cos(r) and the cosine is sin(r).
  switch (static_cast<long long>(k) & 3) {
    case 0:
      sine = static_cast<float>(s), cosine = static_cast<float>(c);
      break;
    case 1:
      sine = static_cast<float>(c), cosine = static_cast<float>(-s);
      break;
    case 2:
      sine = static_cast<float>(-s), cosine = static_cast<float>(-c);
      break;
    default:
      sine = static_cast<float>(-c), cosine = static_cast<float>(s);
      break;
  }
}

[[gnu::always_inline]] inline glm::quat Spin(const TweenRecord& r, float degrees) {
  float s, c;
  // A quaternion holds half the angle, so a turn of 90 degrees takes the sine and cosine of 45.
  // The spin axis must be below 3, which the callers test.
  SinCos(glm::radians(static_cast<double>(degrees)) * 0.5, s, c);
  glm::quat turn(c, 0.0f, 0.0f, 0.0f);
  turn[r.spinAxis] = s;
  return r.spinPlain ? turn : r.spinBefore * turn * r.spinAfter;
}

// Where a running tween (short of its end) stands in its cycle, yoyo folded in, and which cycle.
[[gnu::always_inline]] inline float CycleShare(double time, double invDuration, LoopType loopType,
                                               int& cycle) {
  // For a duration of 0.5 and a time of 0.8, cycles is 1.6: cycle 1, share 0.6, or 0.4 with Yoyo,
  // whose odd cycles run back.
  const double cycles = time * invDuration;
  // Floor casts to a 64-bit integer, so larger counts go to the library. The next line caps the
  // cycle to fit an int.
  const double k = cycles < 4.0e18 ? Floor(cycles) : std::floor(cycles);
  cycle = static_cast<int>(std::min(k, 2.0e9));
  double t = std::clamp(cycles - k, 0.0, 1.0);
  if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1.0 - t;
  return static_cast<float>(t);
}

// The eases a frame mostly runs, spelled out (the same arithmetic as EaseValue); the rest through it.
[[gnu::always_inline]] inline float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    default:
      return EaseValue(ease, t);
  }
}

// Kinds whose value is a plain mix of start and end, set as it is (the hot list's kinds).
bool IsPlainMix(TweenKind k) {
  // Startup and MakeHot both ask this. A kind added here must be one that Mix and Place, or a
  // setter, can handle alone, since the hot lane does nothing else.
  return k == TweenKind::Value || k == TweenKind::GetSet || k == TweenKind::LocalPosition ||
         k == TweenKind::Position || k == TweenKind::LocalScale;
}

// One axis of a vector property, or all of it.
template <class Get, class Set>
[[gnu::always_inline]] inline void SetAxes(uint8_t axis, const glm::vec4& v, Get get, Set set) {
  // The other two components are read afresh on each call, so separate tweens can move x and y of
  // one object without overwriting each other.
  if (axis < 3) {
    glm::vec3 p = get();
    p[axis] = v[axis];
    set(p);
  } else {
    set(glm::vec3(v));
  }
}

// Moves and scales, whole or one axis.
[[gnu::always_inline]] inline void Place(TweenKind kind, uint8_t axis, const glm::vec4& v, Transform& tr) {
  switch (kind) {
    case TweenKind::LocalPosition:
    case TweenKind::ShakeLocalPosition:
    case TweenKind::BezierLocalPath:
      SetAxes(
          axis, v, [&] { return tr.localPosition(); }, [&](const glm::vec3& p) { tr.SetLocalPosition(p); });
      break;
    case TweenKind::Position:
    case TweenKind::BezierPath:
      SetAxes(
          axis, v, [&] { return tr.position(); }, [&](const glm::vec3& p) { tr.SetPosition(p); });
      break;
    case TweenKind::LocalScale:
    case TweenKind::ShakeScale:
      SetAxes(
          axis, v, [&] { return tr.localScale(); }, [&](const glm::vec3& p) { tr.SetLocalScale(p); });
      break;
    default:
      break;
  }
}
}  // namespace

// Needs a current engine. The hook captures this, so the destructor has to remove it before the
// manager is gone.
TweenManager::TweenManager() {
  _hook = Engine::Current().AddHook(FramePhase::Update,
                                    [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Slots are walked from 1, because slot 0 stands for no tween.
TweenManager::~TweenManager() {
  if (Engine::HasCurrent()) Engine::Current().RemoveHook(_hook);
  // A coroutine still awaiting a tween holds the tween's completion signal in its own frame: set the
  // signals so the waiters move to the scheduler, whose last clear at shutdown frees them.
  for (uint32_t slot = 1; slot < _slotCount; ++slot)
    if (detail::TweenCold* cold = Rec(slot).cold; cold && cold->completion) cold->completion->Set();
}

TweenManager& TweenManager::Get() { return Engine::Current().Service<TweenManager>(); }

// Returns null when no engine runs, which lets handles that outlive the engine turn into no-ops.
// Get needs a current engine.
TweenManager* TweenManager::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindService<TweenManager>() : nullptr;
}

// Reuses the most recently freed slot or opens a new one, growing by whole chunks. A chunk stays
// at its address when others are added, so references to records and setters held during a
// callback survive tweens made by it. _active, _hot and _lane are parallel arrays and must grow,
// shrink and shift together.
TweenId TweenManager::Create(TweenKind kind, float duration) {
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = _slotCount++;
    if ((slot >> kChunkBits) >= _chunks.size()) {
      _chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
      _coldChunks.push_back(std::make_unique<TweenCold[]>(kChunkSize));
      _setterChunks.push_back(std::make_unique<detail::Setter[]>(kChunkSize));
      // Each record is tied to its cold part for good; FreeTree keeps this pointer when it resets
      // the record.
      for (uint32_t i = 0; i < kChunkSize; ++i) _chunks.back()[i].cold = &_coldChunks.back()[i];
      _floatIndex.resize(_chunks.size() * kChunkSize);
    }
  }
  TweenRecord& r = Rec(slot);
  r.serial = NextSerial();
  r.kind = kind;
  // NaN, infinite and negative durations become 0, which ApplyValue treats as already at the end.
  // The inverse is 0 as well, so there is no division by zero.
  r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  r.invDuration = r.duration > 0 ? 1.0 / r.duration : 0.0;
  r.activeIndex = static_cast<uint32_t>(_active.size());
  _active.push_back(slot);
  _hot.emplace_back();
  _lane.push_back(HotLane::None);
  return {slot, r.serial};
}

void TweenManager::SetSetter(uint32_t slot, detail::Setter fn) {
  if (!slot || slot >= _slotCount) return;
  // Must come before the assignment, which destroys the old callable.
  Unhot(Rec(slot));  // a float list holds the callable's address
  Setter(slot) = std::move(fn);
}

// Gives null for slot 0, a slot not yet opened, a stale serial or a killed tween. A successful
// lookup takes the tween off its hot lane, so even a plain query costs it one slower step before
// MakeHot takes it back.
TweenRecord* TweenManager::Lookup(TweenId id) {
  if (id.slot == 0 || id.slot >= _slotCount) return nullptr;
  TweenRecord& r = Rec(id.slot);
  if (r.serial != id.serial || r.killed) return nullptr;
  if (r.hotLane != HotLane::None) Unhot(r);  // whoever asks may read or change it
  return &r;
}

const TweenRecord* TweenManager::Lookup(TweenId id) const {
  return const_cast<TweenManager*>(this)->Lookup(id);
}

// A tween of 0.5 s with three loops lasts 1.5 s. The result depends on parent, so it changes for
// an endless tween the moment it joins a sequence.
double TweenManager::FullDuration(const TweenRecord& r) const {
  const double cycle = r.kind == TweenKind::Sequence ? r.cold->seqDuration : r.duration;
  if (r.loops < 0) return r.parent ? cycle : kInfinite;  // an endless child counts once
  return cycle * std::max(1, r.loops);
}

[[gnu::always_inline]] inline void TweenManager::ApplyHot(const detail::HotTween& h, double time,
                                                          Tracked* target) {
  int cycle = 0;
  const float e = Eased(h.ease, CycleShare(time, h.invDuration, h.loopType, cycle));
  glm::vec4 v = Mix(h.from, h.to, e);
  // Each finished cycle adds the whole distance. From 0 to 10 at half of cycle 2, the mix gives 5
  // and the sum is 25.
  if (h.loopType == LoopType::Incremental && cycle > 0) v += (h.to - h.from) * static_cast<float>(cycle);
  if (h.kind == TweenKind::Value || h.kind == TweenKind::GetSet) {
    // All of h has been read by now. The setter may make tweens and so reallocate the list that h
    // refers to.
    if (h.call) h.call(h.fn, v);
    return;
  }
  if (target) Place(h.kind, h.axis, v, static_cast<Object*>(target)->transform());
}

// Runs the float lists first, then walks _active for the rest, and frees and compacts last.
// Callbacks can run at nearly any point in between, so the loop works with indices and slots and
// checks its state again after each call.
void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  _updating = true;
  if (++_updateSerial == 0) _updateSerial = 1;
  const size_t n = _active.size();  // tweens made from here on wait for the next frame
  StepFloatLists(scaledDelta, unscaledDelta);
  // A callback may have put a tween into a sequence, taking it out of the active list.
  for (size_t i = 0; i < n && i < _active.size(); ++i) {
    const HotLane lane = _lane[i];
    if (lane == HotLane::Float) continue;  // the float pass moved it
    if (lane == HotLane::Hot) {
      // The steady state, from the hot list alone.
      detail::HotTween& h = _hot[i];
      Tracked* target = nullptr;
      if (!h.target.Empty() && !(target = h.target.Get())) {
        // The slot is copied first, because the hot entry no longer counts once Unhot has run.
        const uint32_t slot = h.slot;
        Unhot(Rec(slot));
        KillNow(slot, true);
        continue;
      }
      const double next =
          h.position + static_cast<double>(h.ignoreTimeScale ? unscaledDelta : scaledDelta) * h.timeScale;
      if (next + kSlack < h.end) {
        h.position = next;
        ApplyHot(h, next, target);  // last: its setter may make tweens (and so move the list)
        continue;
      }
      // The entry's position was not advanced, so the full step adds this frame's time exactly
      // once.
      Unhot(Rec(h.slot));  // it ends this frame: the full step below
    }
    const uint32_t slot = _active[i];
    TweenRecord& r = Rec(slot);
    // steppedIn marks a tween that the float pass had moved before something took it off its list.
    // Without this test it would move twice in one frame.
    if (r.killed || !r.playing || r.steppedIn == _updateSerial) continue;
    const float dt = r.ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (r.fast && r.delayLeft <= 0) {
      // A running tween that neither starts nor ends this frame (one the hot list does not take).
      Tracked* target = nullptr;
      if (!r.target.Empty() && !(target = r.target.Get())) {
        KillNow(slot, true);
        continue;
      }
      const double next = r.position + static_cast<double>(dt) * r.timeScale;
      // The slack sends a tween within rounding of its end to Advance, which places it exactly
      // there and completes it.
      if (r.loops < 0 || next + kSlack < static_cast<double>(r.duration) * r.loops) {
        r.position = next;
        ApplyValue(slot, next, target);
        if (r.hasOnUpdate) Call(slot, &TweenCold::onUpdate);
        MakeHot(i, slot);
        continue;
      }
    }
    Advance(slot, dt);
    MakeHot(i, slot);
  }
  _passGroup = -1;
  _updating = false;
  // Slots are freed here and not earlier, so a tween killed by a callback keeps its record while
  // the steps above still refer to it.
  Sweep();
  CompactFloats();
}

// Builds a table with one StepFloats instance per group, so that a group number known at run time
// picks code compiled for a single ease.
template <int... G>
constexpr std::array<void (TweenManager::*)(double), sizeof...(G)> TweenManager::FloatSteps(
    std::integer_sequence<int, G...>) {
  return {&TweenManager::StepFloats<G>...};
}

// One list's pass: the ease is known here, so the step is straight arithmetic and the call of the
// caller's callable. Whatever ends this frame, or lost its target, leaves the list for the full
// step, which applies the exact end and completes it.
template <int Group>
void TweenManager::StepFloats(double dt) {
  // A group number is the ease, plus kEaseCount for tweens on unscaled time, so the remainder
  // gives the ease back. MakeHotFloat uses the same numbering.
  constexpr Ease kEase = static_cast<Ease>(Group % kEaseCount);
  HotFloat* const list = _floats[Group].data();  // callbacks never add to the lists
  const size_t n = _floats[Group].size();
  for (size_t i = 0; i < n; ++i) {
    HotFloat& h = list[i];
    const double next = h.position + dt * h.timeScale;
    if (next + kSlack >= h.end || (!h.target.Empty() && !h.target.Alive())) [[unlikely]] {
      // The position is left as it was and the tween is not marked as moved, so Update's loop
      // gives it the full step in this same frame.
      LeaveFloat(h.slot);
      continue;
    }
    // Stored before the callback, because touching the tween there makes UnhotFloat copy the
    // position back to the record.
    h.position = next;
    // CycleShare and Mix without branches. Times here are never negative, so truncating is the
    // floor and the share is already in [0, 1); the bound keeps the cycle count in range (whole
    // cycles beyond 2^53 have no fraction either way).
    const double raw = next * h.invDuration;
    // The limit comes first, since casting a larger double to a 64-bit integer is undefined.
    const double cycles = raw < 4.0e18 ? raw : 4.0e18;
    const long long whole = static_cast<long long>(cycles);
    const double k = static_cast<double>(whole);
    const int cycle = static_cast<int>(whole < 2000000000 ? whole : 2000000000);
    // Yoyo's odd cycles run back: |1 - t| is 1 - t, |0 - t| is t, both exact.
    const double t = std::abs(static_cast<double>(h.yoyo & static_cast<uint32_t>(cycle)) - (cycles - k));
    const float e = detail::EaseAt(kEase, static_cast<float>(t));
    const float v = h.from * (1.0f - e) + h.to * e + h.cycleStep * static_cast<float>(cycle);
    // Set before the call, so that Unhot can tell which entries of this list have moved if the
    // callback reaches for another tween.
    _passIndex = i;
    h.call(h.fn, v);
  }
}

void TweenManager::StepFloatLists(float scaledDelta, float unscaledDelta) {
  static constexpr auto kSteps = FloatSteps(std::make_integer_sequence<int, kFloatGroups>{});
  // Written as a negation so that NaN is caught too. Negative time cannot go through the pass,
  // whose truncation equals a floor just for values from zero up.
  if (!(scaledDelta >= 0) || !(unscaledDelta >= 0)) {
    // Time running back (or broken): every float tween takes the full step this frame.
    for (auto& list : _floats)
      for (const HotFloat& h : list)
        if (h.slot) LeaveFloat(h.slot);
    return;
  }
  // Visits the set bits from the lowest up, clearing one each time: 0b10100 gives group 2, then
  // group 4. Empty lists cost nothing.
  for (uint64_t used = _floatUsed; used; used &= used - 1) {
    const int g = std::countr_zero(used);
    _passGroup = g;
    _passIndex = 0;
    (this->*kSteps[g])(g < kEaseCount ? scaledDelta : unscaledDelta);
  }
  _passGroup = kFloatGroups;  // from here every entry still listed has moved this update
}

void TweenManager::LeaveFloat(uint32_t slot) {
  TweenRecord& r = Rec(slot);
  UnhotFloat(r, slot, false);
}

// Takes value tweens whose setter accepts a single float and whose ends are finite, and returns
// false for the rest before anything is changed. The entry copies all that the pass needs, so that
// the record is not read while the tween runs here.
bool TweenManager::MakeHotFloat(size_t index, uint32_t slot) {
  TweenRecord& r = Rec(slot);
  if ((r.kind != TweenKind::Value && r.kind != TweenKind::GetSet) || !r.hasSetter) return false;
  detail::Setter& setter = Setter(slot);
  if (!setter.floatCall() || !std::isfinite(r.from.x) || !std::isfinite(r.to.x)) return false;
  const int g = static_cast<int>(r.ease) + (r.ignoreTimeScale ? kEaseCount : 0);
  std::vector<HotFloat>& list = _floats[g];
  HotFloat& h = list.emplace_back();
  h.position = r.position;
  h.invDuration = r.invDuration;
  h.end = r.loops < 0 ? kInfinite : static_cast<double>(r.duration) * r.loops;
  h.from = r.from.x;
  h.to = r.to.x;
  h.timeScale = r.timeScale;
  // Zero for the other loop types, which lets the pass add the term without a branch.
  h.cycleStep = r.loopType == LoopType::Incremental ? r.to.x - r.from.x : 0.0f;
  h.yoyo = r.loopType == LoopType::Yoyo ? 1u : 0u;
  h.slot = slot;
  h.target = r.target;
  h.call = setter.floatCall();
  // Points into the setter's own storage, which is why SetSetter takes the tween off its lane
  // first.
  h.fn = setter.object();
  _floatUsed |= uint64_t{1} << g;
  _floatIndex[slot] = static_cast<uint32_t>(list.size() - 1);
  r.hotLane = HotLane::Float;
  r.hotGroup = static_cast<uint8_t>(g);
  _lane[index] = HotLane::Float;
  return true;
}

// Writes the position back and blanks the entry instead of erasing it, because erasing would shift
// entries under a running pass. CompactFloats clears the blanks out later. With moved set,
// Update's loop passes the tween over for the rest of this frame.
void TweenManager::UnhotFloat(TweenRecord& r, uint32_t slot, bool moved) {
  const int g = r.hotGroup;
  HotFloat& h = _floats[g][_floatIndex[slot]];
  r.position = h.position;
  if (moved) r.steppedIn = _updateSerial;
  h = HotFloat{};  // spent: it calls nothing and never ends
  h.end = kInfinite;
  h.timeScale = 0;
  h.call = CallNothing;
  ++_floatSpent[g];
  _lane[r.activeIndex] = HotLane::None;
  r.hotLane = HotLane::None;
}

void TweenManager::CompactFloats() {
  for (uint64_t used = _floatUsed; used; used &= used - 1) {
    const int g = std::countr_zero(used);
    std::vector<HotFloat>& list = _floats[g];
    // Waits until more than a quarter of a list is spent, or all of it: 2 of 8 stay, 3 of 8 are
    // cleared out.
    if (_floatSpent[g] * 4 <= list.size() && _floatSpent[g] < list.size()) continue;
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].slot == 0) continue;
      // The index must follow the entry, or a later UnhotFloat would blank some other tween's
      // entry.
      _floatIndex[list[i].slot] = static_cast<uint32_t>(w);
      list[w++] = list[i];
    }
    list.resize(w);
    _floatSpent[g] = 0;
    if (w == 0) _floatUsed &= ~(uint64_t{1} << g);
  }
}

// Copies a steadily running tween to the fastest lane that takes it: a float list if possible,
// otherwise the hot entry at its own index in _active. From then on the record's position is out
// of date until Unhot.
void TweenManager::MakeHot(size_t index, uint32_t slot) {
  if (index >= _active.size() || _active[index] != slot) return;  // the list moved under a callback
  TweenRecord& r = Rec(slot);
  // The lanes know nothing of delays or on-update callbacks, so tweens with either stay on the
  // slower step.
  if (r.hotLane != HotLane::None || !r.fast || !r.started || r.killed || !r.playing || r.completed ||
      r.delayLeft > 0 || r.hasOnUpdate || r.duration <= 0)
    return;
  if (!IsPlainMix(r.kind)) return;  // turns keep their own shortcut in the full step
  if (MakeHotFloat(index, slot)) return;
  detail::HotTween& h = _hot[index];
  h.slot = slot;
  h.kind = r.kind;
  h.axis = r.axis;
  h.ease = r.ease;
  h.loopType = r.loopType;
  h.ignoreTimeScale = r.ignoreTimeScale;
  h.timeScale = r.timeScale;
  h.position = r.position;
  h.invDuration = r.invDuration;
  h.end = r.loops < 0 ? kInfinite : static_cast<double>(r.duration) * r.loops;
  h.target = r.target;
  h.from = r.from;
  h.to = r.to;
  const bool value = r.kind == TweenKind::Value || r.kind == TweenKind::GetSet;
  // Kinds that move a transform keep a null call, and ApplyHot places those through their target.
  h.call = value && r.hasSetter ? Setter(slot).vec4Call() : nullptr;
  h.fn = value && r.hasSetter ? Setter(slot).object() : nullptr;
  r.hotLane = HotLane::Hot;
  r.hotIndex = static_cast<uint32_t>(index);
  _lane[index] = HotLane::Hot;
}

// Makes the record current again and must run before anyone reads or changes a running tween. A
// tween on no lane is left as it is.
void TweenManager::Unhot(TweenRecord& r) {
  if (r.hotLane == HotLane::None) return;
  if (r.hotLane == HotLane::Float) {
    // Moved already when the float pass is past it in this update.
    const uint32_t slot = _active[r.activeIndex];
    // With the pass at index 3 of this tween's group, entries 0 to 3 have moved and later ones
    // have not. Groups below the current one are done, and those above are still to come.
    const bool moved = _updating && (_passGroup > r.hotGroup ||
                                     (_passGroup == r.hotGroup && _floatIndex[slot] <= _passIndex));
    UnhotFloat(r, slot, moved);
    return;
  }
  detail::HotTween& h = _hot[r.hotIndex];
  r.position = h.position;
  _lane[r.hotIndex] = HotLane::None;
  r.hotLane = HotLane::None;
}

bool TweenManager::TargetGone(TweenRecord& r) { return !r.target.Empty() && !r.target.Alive(); }

// Runs one of the tween's callbacks by member pointer, or nothing if it is unset. The callback may
// kill the tween, so callers test killed again before going on.
void TweenManager::Call(uint32_t slot, std::function<void()> TweenCold::*fn) {
  TweenRecord& r = Rec(slot);
  TweenCold& c = *r.cold;
  if (!(c.*fn)) return;
  // Moved out for the call, so a callback may replace itself or restart its tween safely.
  auto f = std::move(c.*fn);
  c.*fn = nullptr;
  const uint32_t serial = r.serial;
  f();
  // Put back for later loops or restarts, unless the slot has a new tenant or the callback
  // installed another one.
  if (r.serial == serial && !(c.*fn)) c.*fn = std::move(f);
}

// Takes one tween through a frame, whatever its state: waiting, starting, running or ending. A
// target that has been destroyed ends the tween without its on-kill.
void TweenManager::Advance(uint32_t slot, float dt) {
  TweenRecord& r = Rec(slot);
  Tracked* target = r.target.Empty() ? nullptr : r.target.Get();
  if (!target && !r.target.Empty()) {
    KillNow(slot, true);
    return;
  }
  // The time scale applies to the delay as well as to the tween.
  double step = static_cast<double>(dt) * r.timeScale;
  if (r.delayLeft > 0) {
    r.delayLeft -= step;
    if (r.delayLeft > kSlack) return;
    // What the delay did not use goes into the tween: with 0.1 s left and a step of 0.25, it
    // starts 0.15 s in, so a delay adds no lag.
    step = std::max(0.0, -r.delayLeft);
    r.delayLeft = 0;
  }
  if (!r.started) {
    if (!Startup(slot)) return;
    target = r.target.Empty() ? nullptr : r.target.Get();  // its on-start may have destroyed it
    if (!target && !r.target.Empty()) {
      KillNow(slot, true);
      return;
    }
  }
  if (r.killed || !r.playing) return;  // its on-start may have stopped it
  // Read after Startup, because on-start may have changed the loops.
  const double full = FullDuration(r);
  double next = r.position + step;
  bool done = false;
  if (next + kSlack >= full) {
    // Lands exactly on the end, so a last step that is too long does not overshoot.
    next = full;
    done = true;
  }
  // While busy is set, Restart, Complete and Goto do nothing, so a setter cannot re-enter its own
  // tween's render. Kill still works, hence the test below.
  r.busy = true;
  Render(slot, next, slot, target);
  r.busy = false;
  if (r.killed) return;
  if (r.hasOnUpdate) Call(slot, &TweenCold::onUpdate);
  // The position is compared again because on-update may have restarted the tween or sent it
  // elsewhere.
  if (done && !r.killed && r.position >= full) Finish(slot);
}

// Runs on the first step that gets past the delay. It reads the start value, settles the end
// value, prepares tables and the spin, and then fires on-start. Returns false when the tween
// cannot go on. A child is then marked as having lost its target so that its sequence continues,
// while a tween of its own is killed.
bool TweenManager::Startup(uint32_t slot) {
  TweenRecord& r = Rec(slot);
  r.started = true;
  if (TargetGone(r)) {
    if (r.parent)
      r.targetDead = true;
    else
      KillNow(slot, true);
    return false;
  }
  Object* obj = IsTransformKind(r.kind) ? static_cast<Object*>(r.target.Get()) : nullptr;
  Transform* tr = obj ? &obj->transform() : nullptr;
  if (IsTransformKind(r.kind) && !tr) {
    r.targetDead = true;
    if (!r.parent) KillNow(slot, true);
    return false;
  }
  // Turning by an amount, past 360 or onwards each loop needs angles; otherwise the shortest way.
  if (r.relative || r.loopType == LoopType::Incremental) {
    // Done before the switch, so that the start value is read as angles too.
    if (r.kind == TweenKind::LocalRotation) r.kind = TweenKind::LocalEuler;
    if (r.kind == TweenKind::Rotation) r.kind = TweenKind::Euler;
  }
  bool endFromGiven = true;
  switch (r.kind) {
    case TweenKind::Value:
    case TweenKind::Interval:
    case TweenKind::Sequence:
      endFromGiven = false;
      break;
    case TweenKind::GetSet:
      // Without a getter, the start value stays the one stored in the record.
      if (r.cold->getter) r.from = r.cold->getter();
      break;
    case TweenKind::LocalPosition:
      r.from = glm::vec4(tr->localPosition(), 0.0f);
      break;
    case TweenKind::Position:
      r.from = glm::vec4(tr->position(), 0.0f);
      break;
    case TweenKind::LocalScale:
      r.from = glm::vec4(tr->localScale(), 0.0f);
      break;
    case TweenKind::LocalEuler:
      r.from = glm::vec4(tr->localEulerAngles(), 0.0f);
      break;
    case TweenKind::Euler:
      r.from = glm::vec4(tr->eulerAngles(), 0.0f);
      break;
    case TweenKind::LocalRotation:
      r.from = QuatToVec(tr->localRotation());
      // The given value is in Euler angles; the start and end hold quaternion components from here
      // on.
      r.to = QuatToVec(Transform::EulerToQuat(glm::vec3(r.cold->given)));
      endFromGiven = false;
      break;
    case TweenKind::Rotation:
      r.from = QuatToVec(tr->rotation());
      r.to = QuatToVec(Transform::EulerToQuat(glm::vec3(r.cold->given)));
      endFromGiven = false;
      break;
    case TweenKind::ShakeLocalPosition:
      r.from = glm::vec4(tr->localPosition(), 0.0f);
      r.to = r.from;
      BuildShake(r);
      endFromGiven = false;
      break;
    case TweenKind::ShakeScale:
      r.from = glm::vec4(tr->localScale(), 0.0f);
      r.to = r.from;
      BuildShake(r);
      endFromGiven = false;
      break;
    case TweenKind::BezierPath:
    case TweenKind::BezierLocalPath:
      // A path begins at its own first point, wherever the object stands.
      BuildPathTable(r);
      r.from = glm::vec4(r.cold->points[0], 0.0f);
      r.to = glm::vec4(r.cold->points[3], 0.0f);
      endFromGiven = false;
      break;
    case TweenKind::Free:
      return false;
  }
  if (endFromGiven) {
    const glm::vec4 end = r.relative ? r.from + r.cold->given : r.cold->given;
    if (r.axis < 3) {
      // The other axes get equal start and end values. From (1, 2, 3) to y = 5 gives (1, 5, 3),
      // and for a turn this equality is what lets SetUpSpin find one moving axis.
      r.to = r.from;
      r.to[r.axis] = end[r.axis];
    } else {
      r.to = end;
    }
  }
  if (r.kind == TweenKind::LocalEuler || r.kind == TweenKind::Euler) SetUpSpin(r);
  const bool turn = r.kind == TweenKind::LocalEuler || r.kind == TweenKind::Euler ||
                    r.kind == TweenKind::LocalRotation || r.kind == TweenKind::Rotation;
  // Just tweens outside sequences qualify, since a child's time comes from its sequence and not
  // from the frame.
  if (IsPlainMix(r.kind) || turn) r.fast = r.parent == 0;
  Call(slot, &TweenCold::onStart);
  return !r.killed;
}

// The position is stored last, because RenderSequence reads the old one to know which stretch of
// time was passed.
void TweenManager::Render(uint32_t slot, double time, uint32_t root, Tracked* target) {
  TweenRecord& r = Rec(slot);
  if (r.kind == TweenKind::Sequence)
    RenderSequence(slot, time, root);
  else
    ApplyValue(slot, time, target);
  r.position = time;
  r.rendered = true;
}

// Sets the value for a time that includes all loops: first the cycle and the share within it, then
// the eased value, then the setter or the transform.
void TweenManager::ApplyValue(uint32_t slot, double time, Tracked* target) {
  TweenRecord& r = Rec(slot);
  if (r.kind == TweenKind::Interval) return;
  const double d = r.duration;
  const double full = FullDuration(r);
  int cycle = 0;
  float tf = 1.0f;
  if (d <= 0 || time + kSlack >= full) {
    // At the end the last cycle counts as full instead of a next one as begun. Two Yoyo loops end
    // on cycle 1, which runs back, so the share is 0 and the tween rests at its start; three end
    // at 1.
    cycle = std::max(1, r.loops) - 1;
    if (r.loopType == LoopType::Yoyo && (cycle & 1)) tf = 0.0f;
  } else {
    tf = CycleShare(time, r.invDuration, r.loopType, cycle);
  }
  const bool shake = r.kind == TweenKind::ShakeLocalPosition || r.kind == TweenKind::ShakeScale;
  // A shake goes by plain time. Its table already holds the fade, so the ease has no effect on it.
  const float e = shake ? tf : Eased(r.ease, tf);

  glm::vec4 v;
  if (shake) {
    v = r.from + glm::vec4(ShakeOffset(r, e), 0.0f);
  } else if (r.kind == TweenKind::LocalRotation || r.kind == TweenKind::Rotation) {
    // The end is returned as given, without the rounding of a slerp.
    v = e == 1.0f ? r.to : QuatToVec(glm::slerp(VecToQuat(r.from), VecToQuat(r.to), e));
  } else if (r.kind == TweenKind::BezierPath || r.kind == TweenKind::BezierLocalPath) {
    v = e == 1.0f ? r.to
                  : glm::vec4(CubicBezierPoint(r.cold->points[0], r.cold->points[1], r.cold->points[2],
                                               r.cold->points[3], PathParameter(r, e)),
                              0.0f);
  } else {
    v = Mix(r.from, r.to, e);
  }
  if (r.loopType == LoopType::Incremental && cycle > 0 && !shake) {
    if (r.kind == TweenKind::LocalEuler || r.kind == TweenKind::Euler) {
      // Whole turns drop out, so an endless spin keeps its precision (and its sines stay cheap).
      for (int a = 0; a < 3; ++a) {
        if (r.to[a] == r.from[a]) continue;
        // At 90 degrees a loop, cycle 5 has turned 450, of which 90 are added. The product is a
        // double, so little is lost over many loops.
        const double turned = static_cast<double>(r.to[a] - r.from[a]) * cycle;
        v[a] += static_cast<float>(turned - 360.0 * Floor(turned * (1.0 / 360.0)));
      }
    } else {
      v += (r.to - r.from) * static_cast<float>(cycle);
    }
  }

  switch (r.kind) {
    case TweenKind::Value:
    case TweenKind::GetSet:
      if (r.hasSetter) Setter(slot)(v);
      return;
    default:
      break;
  }
  Object* obj = static_cast<Object*>(target);
  // A transform tween without a target has nothing to move.
  if (!obj) return;
  Transform& tr = obj->transform();
  switch (r.kind) {
    case TweenKind::LocalEuler:
      if (r.spinAxis < 3)
        tr.SetLocalRotation(Spin(r, v[r.spinAxis]));
      else
        tr.SetLocalEulerAngles(glm::vec3(v));
      break;
    case TweenKind::Euler:
      if (r.spinAxis < 3)
        tr.SetRotation(Spin(r, v[r.spinAxis]));
      else
        tr.SetEulerAngles(glm::vec3(v));
      break;
    case TweenKind::LocalRotation:
      tr.SetLocalRotation(VecToQuat(v));
      break;
    case TweenKind::Rotation:
      tr.SetRotation(VecToQuat(v));
      break;
    default:
      Place(r.kind, r.axis, v, tr);
      break;
  }
}

// Moves the timeline from its last rendered time to the new one, loop by loop, so that children
// and callbacks between the two are not missed within a loop. An endless sequence inside another
// plays once.
void TweenManager::RenderSequence(uint32_t slot, double time, uint32_t root) {
  TweenRecord& s = Rec(slot);
  const double d = s.cold->seqDuration;
  const int loops = s.loops < 0 ? (s.parent ? 1 : -1) : std::max(1, s.loops);
  const double full = FullDuration(s);
  // Splits a time into a loop number and the time within that loop. With d = 2 and three loops, 5
  // gives loop 2 at 1, and the end, 6, gives loop 2 at 2 rather than a fourth loop at 0.
  auto split = [&](double t, int& k, double& c) {
    if (d <= 0) {
      k = 0;
      c = 0;
    } else if (loops > 0 && t + kSlack >= full) {
      k = loops - 1;
      c = d;
    } else {
      const double kk = std::floor(t / d);
      k = static_cast<int>(std::min(kk, 2.0e9));
      c = t - kk * d;
    }
  };
  int kNew;
  double cNew;
  split(time, kNew, cNew);
  int kPrev = kNew;
  double cPrev = -1;
  bool first = true;
  // Until the first render there is no earlier time to continue from, so the cycle is treated as
  // newly entered and callbacks at time 0 can fire.
  if (s.rendered) {
    split(s.position, kPrev, cPrev);
    first = false;
    if (d <= 0) return;  // nothing but callbacks, and they have run
  }
  if (kNew < kPrev) {  // sent back into an earlier loop: replay from the start
    Rewind(slot);
    kPrev = kNew;
    first = true;
  }
  if (kNew == kPrev) {
    RenderCycle(slot, kNew, cPrev, cNew, first, root);
    return;
  }
  // The old loop is played out to its end before the next begins. The loop below then visits at
  // most the last two: going from loop 0 to loop 7 renders the rest of 0, all of 6, and 7 up to
  // the new time.
  RenderCycle(slot, kPrev, cPrev, d, first, root);
  // Frames longer than a loop skip the loops between (their callbacks included).
  for (int k = std::max(kPrev + 1, kNew - 1); k <= kNew; ++k) {
    if (Dead(root)) return;
    // A Yoyo loop begins where the one before it ended, so the children already stand right. Other
    // loops begin again from the start values.
    if (s.loopType != LoopType::Yoyo) Rewind(slot);
    RenderCycle(slot, k, -1, k == kNew ? cNew : d, true, root);
  }
}

// Renders one loop's stretch. Both of its ends are warped by the sequence's ease first, and the
// warped times decide the direction, so an ease that swings back also runs the children backwards
// for that part.
void TweenManager::RenderCycle(uint32_t slot, int cycle, double prevCycleTime, double cycleTime,
                               bool firstOfCycle, uint32_t root) {
  TweenRecord& s = Rec(slot);
  const double d = s.cold->seqDuration;
  const bool backward = s.loopType == LoopType::Yoyo && (cycle & 1);
  const Ease ease = s.ease == Ease::Unset ? Ease::Linear : s.ease;
  // The sequence's own ease warps its time; each child applies its own ease on top.
  auto warp = [&](double c) {
    if (d <= 0) return 0.0;
    if (ease == Ease::Linear) return backward ? d - c : c;  // exact, so callbacks land on their frame
    const double u = backward ? (d - c) / d : c / d;
    return d * EaseValue(ease, static_cast<float>(u));
  };
  const double st = warp(cycleTime);
  // A new cycle comes from before the first item or, running back, from beyond the last. With -1,
  // an item at 0 counts as passed.
  const double stPrev = firstOfCycle ? (backward ? kInfinite : -1.0) : warp(prevCycleTime);
  const bool forward = st >= stPrev;
  const size_t n = s.cold->items.size();
  for (size_t j = 0; j < n; ++j) {
    // Going back, the items are visited from last to first, so that of two children moving the
    // same property the earlier one sets it last.
    const size_t i = forward ? j : n - 1 - j;
    const SequenceItem& item = Rec(slot).cold->items[i];
    if (item.slot == 0) {
      // The start is left out and the end included: a callback at 1.0 fires on the step from 0.9
      // to 1.0 and not on the one from 1.0 to 1.1.
      if (forward && stPrev < item.at && item.at <= st + kSlack && item.callback) {
        auto fn = item.callback;  // the callback may kill and so clear this sequence
        fn();
      }
    } else {
      RenderChild(item.slot, st - item.at, forward, root);
    }
    if (Dead(root)) return;
  }
}

// Here local is the time since the child's own start, negative before it. A child that has started
// is held at its first or last value outside its span. One that has not is left alone until the
// timeline reaches it going forward.
void TweenManager::RenderChild(uint32_t child, double local, bool forward, uint32_t root) {
  TweenRecord& c = Rec(child);
  if (c.killed || c.targetDead) return;
  if (!c.started && (local < -kSlack || !forward)) return;  // not reached yet
  const double full = FullDuration(c);
  double t = std::clamp(local, 0.0, full);
  if (t + kSlack >= full)
    t = full;
  else if (t < kSlack)
    t = 0;  // frame times reach a child's start only within rounding too
  // Saves the write for a child that rests, which also leaves the property free for the other
  // children that move it.
  if (c.started && c.rendered && t == c.position) return;  // done, or not moving: nothing to touch
  if (TargetGone(c)) {
    c.targetDead = true;  // never touched again; the rest of the sequence goes on
    return;
  }
  // Starting as late as this lets the child read the values that earlier children have left
  // behind.
  if (!c.started && (!Startup(child) || Dead(root))) return;
  Render(child, t, root, c.target.Get());
  if (Dead(root)) return;
  if (c.hasOnUpdate) Call(child, &TweenCold::onUpdate);
  if (Dead(root)) return;
  if (t >= full) {
    if (!c.completed) {
      c.completed = true;
      Call(child, &TweenCold::onComplete);
      if (!Dead(root) && c.cold->completion) c.cold->completion->Set();
    }
  } else {
    // Clears the mark when the timeline goes back into the child, so on-complete can fire again
    // the next time it ends.
    c.completed = false;
  }
}

// Puts the started children back to their first values and the sequence to time zero. They stay
// started, so the start values they once read are used again and on-start does not repeat.
void TweenManager::Rewind(uint32_t slot) {
  TweenRecord& s = Rec(slot);
  // Last to first: if one child moves x from 0 to 5 and the next from 5 to 10, this writes 5 and
  // then 0. The other order would leave 5.
  for (size_t j = s.cold->items.size(); j-- > 0;) {
    const uint32_t child = s.cold->items[j].slot;
    if (child == 0) continue;
    TweenRecord& c = Rec(child);
    if (!c.started || c.killed || c.targetDead) continue;
    if (TargetGone(c)) {
      c.targetDead = true;
      continue;
    }
    if (c.kind == TweenKind::Sequence)
      Rewind(child);
    else
      ApplyValue(child, 0.0, c.target.Get());
    c.position = 0;
    c.completed = false;
  }
  // Makes the next render enter the cycle anew, callbacks at time 0 included.
  s.rendered = false;
  s.position = 0;
}

// The state is set before on-complete runs, so that a Restart made inside it is not undone.
// Waiters are signalled after the callback, and auto-kill comes last, with its on-kill.
void TweenManager::Finish(uint32_t slot) {
  TweenRecord& r = Rec(slot);
  r.completed = true;
  r.playing = false;
  Call(slot, &TweenCold::onComplete);
  if (r.killed || !r.completed) return;  // killed or restarted by its own on-complete
  if (r.cold->completion) r.cold->completion->Set();
  if (r.autoKill) KillNow(slot, false);
}

// Marks the tween and wakes its waiters; quiet leaves out on-kill. A second kill does nothing. The
// slot is queued rather than freed, since code further up the call stack may still hold its
// record.
void TweenManager::KillNow(uint32_t slot, bool quiet) {
  TweenRecord& r = Rec(slot);
  if (r.killed) return;
  Unhot(r);
  r.killed = true;
  r.playing = false;
  _dead.push_back(slot);
  if (!quiet) Call(slot, &TweenCold::onKill);
  if (r.cold->completion) r.cold->completion->Set();
  // Children are not in _active, so their state and signals are settled here. Their on-kill
  // callbacks are not called.
  for (auto& item : r.cold->items)
    if (item.slot) {
      TweenRecord& c = Rec(item.slot);
      c.killed = true;
      c.playing = false;
      if (c.cold->completion) c.cold->completion->Set();
    }
}

// Resets a slot and, through its items, the slots of its children. The items are moved out first,
// because the reset empties the list that the recursion still needs.
void TweenManager::FreeTree(uint32_t slot) {
  TweenRecord& r = Rec(slot);
  TweenCold* cold = r.cold;
  std::vector<SequenceItem> items = std::move(cold->items);
  *cold = TweenCold{};
  Setter(slot) = nullptr;
  r = TweenRecord{};
  r.cold = cold;
  _free.push_back(slot);
  for (auto& item : items)
    if (item.slot) FreeTree(item.slot);
}

// Packs _active and its parallel arrays in place and keeps their order. _dead serves just to skip
// this scan in frames without kills; the killed flag decides what goes.
void TweenManager::Sweep() {
  if (_dead.empty()) return;
  _dead.clear();
  size_t w = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    const uint32_t slot = _active[i];
    TweenRecord& r = Rec(slot);
    if (r.killed) {
      FreeTree(slot);
      continue;
    }
    // A hot entry moves with its tween, so its index follows. Float entries are found by slot and
    // stay where they are.
    if (r.hotLane == HotLane::Hot) r.hotIndex = static_cast<uint32_t>(w);
    r.activeIndex = static_cast<uint32_t>(w);
    _hot[w] = _hot[i];
    _lane[w] = _lane[i];
    _active[w++] = slot;
  }
  _active.resize(w);
  _hot.resize(w);
  _lane.resize(w);
}

// Complete may already have killed the tween through auto-kill, so the flag is tested again before
// killing. Endless loops are killed without completing.
void TweenManager::Kill(TweenId id, bool complete) {
  TweenRecord* r = Lookup(id);
  if (!r) return;
  if (r->parent) {
    Log::Warning("A tween inside a sequence is controlled by its sequence; kill the sequence instead");
    return;
  }
  if (complete && std::isfinite(FullDuration(*r))) Complete(id);
  if (!r->killed) KillNow(id.slot, false);
}

void TweenManager::Complete(TweenId id) {
  TweenRecord* r = Lookup(id);
  if (!r || r->parent || r->busy || r->completed) return;
  const double full = FullDuration(*r);
  if (!std::isfinite(full)) return;  // an endless loop has no end to jump to
  Goto(id, full, false);
}

// Renders the tween at a given time at once, outside the frame's step, and fires on-update. At or
// past the end it finishes like a tween that played there, unless it was complete already.
void TweenManager::Goto(TweenId id, double time, bool andPlay) {
  TweenRecord* rp = Lookup(id);
  if (!rp || rp->parent || rp->busy) return;
  TweenRecord& r = *rp;
  if (TargetGone(r)) {
    KillNow(id.slot, true);
    return;
  }
  if (!r.started) {
    // The delay is dropped, since the time asked for counts from after it.
    r.delayLeft = 0;
    if (!Startup(id.slot) || r.killed) return;
  }
  const double full = FullDuration(r);
  time = std::max(0.0, time);
  if (time + kSlack >= full) time = full;
  r.busy = true;
  Render(id.slot, time, id.slot, r.target.Get());
  r.busy = false;
  if (r.killed) return;
  Call(id.slot, &TweenCold::onUpdate);
  if (r.killed) return;
  if (time >= full) {
    if (!r.completed) Finish(id.slot);
  } else {
    r.completed = false;
    r.playing = andPlay;
  }
}

// A tween that has started is put back to its first value at once, not on the next frame. The
// start value is not read again and on-start does not repeat. One that has not started just gets
// its clock reset.
void TweenManager::Restart(TweenId id, bool includeDelay) {
  TweenRecord* rp = Lookup(id);
  if (!rp || rp->parent || rp->busy) return;
  TweenRecord& r = *rp;
  if (r.started && !TargetGone(r)) {
    if (r.kind == TweenKind::Sequence)
      Rewind(id.slot);
    else
      ApplyValue(id.slot, 0.0, r.target.Get());
  }
  r.position = 0;
  r.rendered = false;
  r.completed = false;
  r.playing = true;
  r.delayLeft = includeDelay ? r.cold->delay : 0.0;
}

// For a handle that names nothing, or a tween that has ended, the signal is already set, so a
// waiter is not left hanging. Otherwise it is made on first request, and most tweens need not
// carry one.
Signal TweenManager::Completion(TweenId id) {
  TweenRecord* r = Lookup(id);
  if (!r || (r->completed && !r->playing)) {
    Signal done;
    done.Set();
    return done;
  }
  if (!r->cold->completion) r->cold->completion.emplace();
  return *r->cold->completion;
}

// Hands a tween over to a sequence. All refusals come before the first change, so a rejected child
// goes on as a tween of its own.
void TweenManager::Insert(TweenId seq, double at, TweenId child, bool setLastInsert) {
  TweenRecord* s = Lookup(seq);
  TweenRecord* c = Lookup(child);
  if (!s || !c) return;
  if (s->kind != TweenKind::Sequence) {
    Log::Warning("Only a sequence takes tweens");
    return;
  }
  if (s->started) {
    Log::Warning("A sequence that has started takes no more tweens");
    return;
  }
  if (c->parent || c->started) {
    Log::Warning("A tween that plays or belongs to a sequence cannot join another sequence");
    return;
  }
  // Walks from the sequence up through its parents. If A is inside B, adding B to A meets B on the
  // way and is refused.
  for (uint32_t up = seq.slot; up; up = Rec(up).parent)
    if (up == child.slot) {
      Log::Warning("A sequence cannot contain itself");
      return;
    }
  at = std::max(0.0, at) + c->cold->delay;  // a child's delay is extra offset
  c->cold->delay = 0;
  c->delayLeft = 0;
  // Must come before FullDuration below: once it has a parent, an endless child counts as one
  // cycle, where it would otherwise make the sequence infinitely long.
  c->parent = seq.slot;
  // Searched from the back, where newly made tweens stand.
  auto it = std::find(_active.rbegin(), _active.rend(), child.slot);
  if (it != _active.rend()) {
    const size_t index = static_cast<size_t>(std::next(it).base() - _active.begin());
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(index));
    _hot.erase(_hot.begin() + static_cast<std::ptrdiff_t>(index));
    _lane.erase(_lane.begin() + static_cast<std::ptrdiff_t>(index));
    // Every tween behind the gap moved down by one, and its stored indices must follow.
    for (size_t i = index; i < _active.size(); ++i) {
      TweenRecord& moved = Rec(_active[i]);
      moved.activeIndex = static_cast<uint32_t>(i);
      if (moved.hotLane == HotLane::Hot) moved.hotIndex = static_cast<uint32_t>(i);
    }
  }
  SequenceItem item{at, child.slot, {}};
  // upper_bound places the item behind others at the same time, so equal times keep the order in
  // which they were added.
  auto pos = std::upper_bound(s->cold->items.begin(), s->cold->items.end(), at,
                              [](double a, const SequenceItem& i) { return a < i.at; });
  s->cold->items.insert(pos, std::move(item));
  s->cold->seqDuration = std::max(s->cold->seqDuration, at + FullDuration(*c));
  if (setLastInsert) s->cold->lastInsert = at;
}

// An item with slot 0 is a callback. lastInsert is left alone, so a Join after a callback still
// lines up with the last tween or interval.
void TweenManager::InsertCallback(TweenId seq, double at, std::function<void()> fn) {
  TweenRecord* s = Lookup(seq);
  if (!s || s->kind != TweenKind::Sequence || s->started) return;
  at = std::max(0.0, at);
  auto pos = std::upper_bound(s->cold->items.begin(), s->cold->items.end(), at,
                              [](double a, const SequenceItem& i) { return a < i.at; });
  s->cold->items.insert(pos, SequenceItem{at, 0, std::move(fn)});
  s->cold->seqDuration = std::max(s->cold->seqDuration, at);
}

// Everything stored as a time moves by the same length, lastInsert included, so a later Join still
// meets its item.
void TweenManager::Prepend(TweenId seq, double length) {
  TweenRecord* s = Lookup(seq);
  if (!s || s->kind != TweenKind::Sequence || s->started || length <= 0) return;
  for (auto& item : s->cold->items) item.at += length;
  s->cold->seqDuration += length;
  s->cold->lastInsert += length;
}

// An empty target is refused, as it would match every tween that has none. The list holds no
// children, so a sequence is found by its own target and not by theirs.
int TweenManager::KillByTarget(TrackRef target, bool complete) {
  if (target.Empty()) return 0;
  int n = 0;
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = _active[i];
    TweenRecord& r = Rec(slot);
    if (r.killed || r.target != target) continue;
    ++n;
    Kill({slot, r.serial}, complete);
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = _active[i];
    TweenRecord& r = Rec(slot);
    if (r.killed) continue;
    ++n;
    Kill({slot, r.serial}, complete);
  }
  return n;
}

// Killed tweens stay listed until the next Sweep and are left out here.
int TweenManager::CountByTarget(TrackRef target) const {
  int n = 0;
  for (uint32_t slot : _active) {
    const TweenRecord& r = Rec(slot);
    if (!r.killed && r.target == target) ++n;
  }
  return n;
}

// A sequence counts as one, whatever number of children it drives.
int TweenManager::PlayingCount() const {
  int n = 0;
  for (uint32_t slot : _active) {
    const TweenRecord& r = Rec(slot);
    if (!r.killed && r.playing) ++n;
  }
  return n;
}

}  // namespace qm
