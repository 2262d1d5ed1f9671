#pragma once
// One tween or sequence as the TweenManager stores it: a slot of its pool. Internal to the tween
// library; game code works with Tween and Sequence handles.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Setter.h"
#include "engine/tween/TweenTypes.h"

namespace qm::detail {

enum class TweenKind : uint8_t {
  Free,
  Value,          // from/to given, the setter receives the value
  GetSet,         // generic getter/setter of 1..4 floats
  Interval,       // nothing to apply (delayed calls)
  LocalPosition,  // axis < 3: one axis only
  Position,
  LocalScale,
  LocalEuler,  // euler angles lerped (relative, beyond 360, incremental)
  Euler,
  LocalRotation,  // quaternion slerp, the shortest way
  Rotation,
  ShakeLocalPosition,
  ShakeScale,
  BezierPath,
  BezierLocalPath,
  Sequence,
};

// A child of a sequence, or a callback at a time of it.
struct SequenceItem {
  double at = 0;
  uint32_t slot = 0;  // 0: a callback
  std::function<void()> callback;
};

// Kept apart from the hot record so the per-frame pass streams through little memory.
struct TweenCold {
  glm::vec4 given{0.0f};  // the end value (or, relative, the amount) as the caller gave it
  float shakeVibrato = 10;
  float shakeRandomness = 90;
  bool shakeFadeOut = true;
  bool shakeHarmonic = false;
  bool pathConstantSpeed = true;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;
  std::function<glm::vec4()> getter;
  std::vector<glm::vec3> points;  // shake offsets, or the path's four points
  std::vector<float> times;       // shake segment ends, or the path's length table
  std::vector<SequenceItem> items;
  double lastInsert = 0;  // where Join places the next item
  double seqDuration = 0;
  float delay = 0;  // as set; delayLeft counts it down

  std::optional<Signal> completion;
};

enum class HotLane : uint8_t { None, Hot, Float };

struct TweenRecord {
  uint32_t serial = 0;  // 0 = free slot; handles compare it
  TweenKind kind = TweenKind::Free;
  uint8_t axis = 3;      // 0..2 for single-axis moves
  uint8_t spinAxis = 3;  // euler tweens turning about one axis only take a shortcut
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  bool playing = true;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool autoKill = true;
  bool relative = false;
  bool ignoreTimeScale = false;
  bool rendered = false;
  bool targetDead = false;
  bool busy = false;  // being rendered: Complete/Goto from its own callbacks wait
  bool hasOnUpdate = false;
  bool hasSetter = false;
  bool fast = false;
  bool spinPlain = false;  // the turn starts from no rotation about the other axes  // a started root tween
                           // the frame loop may advance without ceremony
  int loops = 1;
  uint32_t parent = 0;  // the sequence's slot, 0 for a root tween
  float duration = 0;
  double invDuration = 0;  // 1 / duration, or 0
  float timeScale = 1;
  double delayLeft = 0;
  double position = 0;  // time inside the tween, loops included, delay excluded
  TrackRef target;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  glm::quat spinBefore{1.0f, 0.0f, 0.0f, 0.0f};  // rotation = before * turn(axis) * after
  glm::quat spinAfter{1.0f, 0.0f, 0.0f, 0.0f};
  // Where its steady state lives while it runs without ceremony: nowhere, the hot list (at its
  // place in the active list) or the float list of its ease (hotGroup, at hotIndex).
  HotLane hotLane = HotLane::None;
  uint8_t hotGroup = 0;
  uint32_t hotIndex = 0;
  uint32_t activeIndex = 0;  // its place in the manager's active list (root tweens)
  uint32_t steppedIn = 0;    // the update whose float pass moved it before it left the float list
  TweenCold* cold = nullptr;
};

// The steady state of a running root tween (a move, scale or value that neither starts nor ends
// this frame), kept in one contiguous list in the order of the active tweens so the frame's pass
// streams through it instead of the pool. A copy: valid until anything else touches the tween (a
// handle, a kill), which first writes the position back to the record.
struct HotTween {
  uint32_t slot = 0;
  TweenKind kind = TweenKind::Free;
  uint8_t axis = 3;
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  float timeScale = 1;
  double position = 0;
  double invDuration = 0;
  double end = 0;  // duration x loops; infinity when endless
  TrackRef target;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  Setter::Vec4Call call = nullptr;  // the setter, for values; null for moves and scales
  void* fn = nullptr;
};

// The steady state of a running tween whose setter takes one float, in the list of its ease: the
// frame's pass over such a list knows the ease, so each step is the same few instructions and one
// call of the caller's callable. A spent entry (the tween left the list) keeps calling nothing
// (slot 0) until the list is compacted.
struct HotFloat {
  double position = 0;
  double invDuration = 0;
  double end = 0;  // duration x loops; infinity when endless
  double timeScale = 1;
  float from = 0;
  float to = 0;
  float cycleStep = 0;  // incremental: to - from, what each cycle moves on by; else 0
  uint32_t yoyo = 0;    // 1: odd cycles run backwards
  TrackRef target;
  Setter::FloatCall call = nullptr;
  void* fn = nullptr;
  uint32_t slot = 0;
};

}  // namespace qm::detail
