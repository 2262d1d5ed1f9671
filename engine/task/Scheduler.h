#pragma once
// Resumes suspended coroutines at the frame loop's resume points: timed waits (scaled game time,
// checked once a frame, starting with the frame after the wait began), next-frame and end-of-frame
// waits, and a ready queue for things completed during the frame (tweens, signals, adverts).
#include <vector>

#include "engine/task/Task.h"

namespace qm {

class Scheduler {
 public:
  // The running engine's scheduler, which awaiters post to; null with no engine. The engine sets it,
  // so the task layer needs nothing of the engine itself.
  static Scheduler* Current();
  static void SetCurrent(Scheduler* scheduler);

  ~Scheduler();
  void AddWait(double seconds, coro::coroutine_handle<> h, PromiseBase* p);
  void AddNextFrame(coro::coroutine_handle<> h, PromiseBase* p);
  void AddEndOfFrame(coro::coroutine_handle<> h, PromiseBase* p);
  void AddUntil(std::function<bool()> pred, coro::coroutine_handle<> h, PromiseBase* p);
  void Post(coro::coroutine_handle<> h, PromiseBase* p);

  // Called by the frame loop.
  void BeginFrame(long frame) { _frame = frame; }
  void Tick(double scaledDelta);
  void DrainReady();
  void RunEndOfFrame();
  // Drops everything still waiting (shutdown).
  void Clear();

  size_t pendingCount() const;

  // A coroutine waiting here, for checks of who owns the timed work still to come.
  struct PendingTask {
    const char* kind;  // "wait", "next_frame", "end_of_frame", "until", "ready"
    bool hasOwner;     // a member coroutine of a scene object or component
    Tracked* owner;    // that owner, null when it is gone (the task will be dropped, not resumed)
    long sinceFrame;   // the frame it began waiting in
    double remaining;  // seconds of a timed wait still to run (0 for the others)
  };
  std::vector<PendingTask> Pending() const;

 private:
  struct Entry {
    coro::coroutine_handle<> h;
    PromiseBase* p;
    long frame;
    double duration;
    double elapsed;
  };
  struct UntilEntry {
    coro::coroutine_handle<> h;
    PromiseBase* p;
    long frame;
    std::function<bool()> pred;
  };
  long _frame = 0;
  bool _inEndOfFrame = false;
  std::vector<Entry> _waits;
  std::vector<Entry> _nextFrame;
  std::vector<Entry> _endOfFrame;
  std::vector<UntilEntry> _until;
  std::vector<Entry> _ready;
};

// Awaitables. They use the current engine's scheduler.
struct WaitAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Schedule(h, &h.promise());
  }
  void await_resume() const noexcept {}
  void Schedule(coro::coroutine_handle<> h, PromiseBase* p);
};
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Schedule(h, &h.promise());
  }
  void await_resume() const noexcept {}
  void Schedule(coro::coroutine_handle<> h, PromiseBase* p);
};
struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Schedule(h, &h.promise());
  }
  void await_resume() const noexcept {}
  void Schedule(coro::coroutine_handle<> h, PromiseBase* p);
};
struct UntilAwaiter {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> h) {
    Schedule(h, &h.promise());
  }
  void await_resume() const noexcept {}
  void Schedule(coro::coroutine_handle<> h, PromiseBase* p);
};

// Waits `ms` milliseconds of scaled game time.
inline WaitAwaiter Wait(int ms) { return WaitAwaiter{ms / 1000.0}; }
inline WaitAwaiter WaitSeconds(double s) { return WaitAwaiter{s}; }
inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }
inline UntilAwaiter WaitUntil(std::function<bool()> pred) { return UntilAwaiter{std::move(pred)}; }

// Completes when every task has completed.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class... Ts>
Task<> WhenAll(Task<Ts>... tasks) {
  (co_await tasks, ...);
}

}  // namespace qm
