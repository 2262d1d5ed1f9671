#pragma once
// What Tween and Sequence handles share: settings (chainable, meant for before the tween starts),
// control and state queries. A handle is a slot number and a serial; it stays safe to hold and
// call after its tween has ended (every call then does nothing and every query says "not active").
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/task/Task.h"
#include "engine/tween/TweenManager.h"

namespace qm {

template <class Self>
class TweenBase {
 public:
  TweenBase() = default;
  explicit TweenBase(TweenId id) : _id(id) {}

  // The default is out-quad for a tween and linear for a sequence.
  Self& SetEase(Ease e) {
    return Set([&](detail::TweenRecord& r) { r.ease = e; });
  }
  // loops: -1 repeats forever; with Yoyo each direction is one loop.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Set([&](detail::TweenRecord& r) {
      r.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      r.loopType = type;
    });
  }
  // Before the first cycle only. Inside a sequence it moves the tween later instead.
  Self& SetDelay(float seconds) {
    return Set([&](detail::TweenRecord& r) {
      if (r.started) return;
      r.cold->delay = seconds > 0 ? seconds : 0;
      r.delayLeft = r.cold->delay;
    });
  }
  // The end value becomes the start value plus the given one (the start read when the tween starts).
  Self& SetRelative(bool on = true) {
    return Set([&](detail::TweenRecord& r) { r.relative = on; });
  }
  // With auto-kill off a finished tween stays, paused at its end, until killed (Restart replays it).
  Self& SetAutoKill(bool on) {
    return Set([&](detail::TweenRecord& r) { r.autoKill = on; });
  }
  // Advance with real time, whatever Time's time scale says.
  Self& SetUpdate(bool ignoreTimeScale) {
    return Set([&](detail::TweenRecord& r) { r.ignoreTimeScale = ignoreTimeScale; });
  }
  Self& SetTimeScale(float s) {
    return Set([&](detail::TweenRecord& r) { r.timeScale = s > 0 ? s : 0; });
  }
  // Binds the tween to an object or component: killing by that target reaches it, and when the
  // target is destroyed the tween dies quietly with it.
  Self& SetTarget(const Tracked* target) {
    return Set([&](detail::TweenRecord& r) { r.target = TrackRef(target); });
  }
  Self& SetTarget(std::nullptr_t) { return SetTarget(static_cast<const Tracked*>(nullptr)); }
  // A transform stands for its object, as with the transform tweens.
  Self& SetTarget(const Transform* t) {
    return SetTarget(t ? static_cast<const Tracked*>(t->gameObject()) : nullptr);
  }
  Self& OnStart(std::function<void()> fn) {
    return Set([&](detail::TweenRecord& r) { r.cold->onStart = std::move(fn); });
  }
  // After the values of the frame are applied.
  Self& OnUpdate(std::function<void()> fn) {
    return Set([&](detail::TweenRecord& r) {
      r.hasOnUpdate = static_cast<bool>(fn);
      r.cold->onUpdate = std::move(fn);
    });
  }
  // When the final position is reached, every loop included.
  Self& OnComplete(std::function<void()> fn) {
    return Set([&](detail::TweenRecord& r) { r.cold->onComplete = std::move(fn); });
  }
  Self& OnKill(std::function<void()> fn) {
    return Set([&](detail::TweenRecord& r) { r.cold->onKill = std::move(fn); });
  }

  void Pause() const {
    if (auto* r = Rec(); r && !r->parent) r->playing = false;
  }
  void Play() const {
    if (auto* r = Rec(); r && !r->parent && !r->completed) r->playing = true;
  }
  void Restart(bool includeDelay = true) const {
    if (auto* m = TweenManager::Find()) m->Restart(_id, includeDelay);
  }
  // Jumps to the end and fires on-complete; an endless loop is left alone.
  void Complete() const {
    if (auto* m = TweenManager::Find()) m->Complete(_id);
  }
  // complete: first jump to the end and fire on-complete (not for an endless loop).
  void Kill(bool complete = false) const {
    if (auto* m = TweenManager::Find()) m->Kill(_id, complete);
  }
  // Sends it to `seconds` (loops included, delay excluded); it stays paused unless andPlay.
  void Goto(float seconds, bool andPlay = false) const {
    if (auto* m = TweenManager::Find()) m->Goto(_id, seconds, andPlay);
  }

  // Exists and has not been killed (a finished tween with auto-kill off stays active).
  bool IsActive() const { return Rec() != nullptr; }
  bool IsPlaying() const {
    auto* r = Rec();
    return r && r->playing;
  }
  bool IsComplete() const {
    auto* r = Rec();
    return r && r->completed;
  }
  // Seconds played, loops included, delay excluded.
  float Elapsed() const {
    auto* r = Rec();
    return r ? static_cast<float>(r->position) : 0.0f;
  }
  // One cycle, or every loop (infinity for an endless one).
  float Duration(bool includeLoops = true) const {
    auto* m = TweenManager::Find();
    auto* r = m ? m->Lookup(_id) : nullptr;
    if (!r) return 0.0f;
    if (includeLoops) return static_cast<float>(m->FullDuration(*r));
    return static_cast<float>(r->kind == detail::TweenKind::Sequence ? r->cold->seqDuration : r->duration);
  }
  int Loops() const {
    auto* r = Rec();
    return r ? r->loops : 0;
  }

  // Set when the tween completes or is killed (at once if it already has); `co_await tween`
  // resumes through the scheduler's ready queue in the same frame.
  Signal Completion() const {
    if (auto* m = TweenManager::Find()) return m->Completion(_id);
    Signal done;
    done.Set();
    return done;
  }
  Signal::Awaiter operator co_await() const { return Completion().operator co_await(); }

  TweenId id() const { return _id; }
  bool operator==(const TweenBase& o) const { return _id.slot == o._id.slot && _id.serial == o._id.serial; }

 protected:
  detail::TweenRecord* Rec() const {
    auto* m = TweenManager::Find();
    return m ? m->Lookup(_id) : nullptr;
  }
  template <class Fn>
  Self& Set(Fn&& fn) {
    if (auto* r = Rec()) fn(*r);
    return static_cast<Self&>(*this);
  }

  TweenId _id;
};

}  // namespace qm
