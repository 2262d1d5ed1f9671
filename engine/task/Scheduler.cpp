/*
 * Parks suspended coroutines in one list per kind of wait and resumes them from the frame loop.
 * Tick and RunEndOfFrame first split their lists into due and kept entries and only then resume,
 * so resumed code can add waits without disturbing the split. BeginFrame has to advance the frame
 * number before Tick, since timed, next-frame and predicate waits come due only in a later frame
 * than their stamp.
 */
#include "engine/task/Scheduler.h"

namespace qm {
namespace {

Scheduler* g_currentScheduler = nullptr;

// Waits are compared with a little slack so that 12 frames of 1/60 s make 200 ms exactly.
constexpr double kSlack = 1e-7;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::AddWait(double seconds, coro::coroutine_handle<> h, PromiseBase* p) {
  _waits.push_back({h, p, _frame, seconds, 0.0});
}
void Scheduler::AddNextFrame(coro::coroutine_handle<> h, PromiseBase* p) {
  _nextFrame.push_back({h, p, _frame, 0, 0});
}
void Scheduler::AddEndOfFrame(coro::coroutine_handle<> h, PromiseBase* p) {
  // Stamped one frame back so that this frame's RunEndOfFrame picks it up. When added during that
  // pass it gets the current frame and waits for the next frame's pass.
  _endOfFrame.push_back({h, p, _inEndOfFrame ? _frame : _frame - 1, 0, 0});
}
void Scheduler::AddUntil(std::function<bool()> pred, coro::coroutine_handle<> h, PromiseBase* p) {
  _until.push_back({h, p, _frame, std::move(pred)});
}
// DrainReady ignores the frame stamp, which serves only Pending here.
void Scheduler::Post(coro::coroutine_handle<> h, PromiseBase* p) { _ready.push_back({h, p, _frame, 0, 0}); }

void Scheduler::Tick(double scaledDelta) {
  // Timed waits, in the order they began.
  std::vector<Entry> waits = std::move(_waits);
  _waits.clear();
  std::vector<Entry> due;
  for (auto& e : waits) {
    // The frame a wait began in adds no time: 0.2 s begun in frame 10 with steps of 0.05 s comes
    // due in frame 14.
    if (e.frame < _frame) e.elapsed += scaledDelta;
    if (e.frame < _frame && e.elapsed + kSlack >= e.duration)
      due.push_back(e);
    else
      _waits.push_back(e);
  }
  std::vector<Entry> next;
  std::vector<Entry> keep;
  for (auto& e : _nextFrame) (e.frame < _frame ? next : keep).push_back(e);
  _nextFrame = std::move(keep);
  std::vector<UntilEntry> until = std::move(_until);
  _until.clear();
  std::vector<UntilEntry> untilDue;
  for (auto& e : until) {
    // A wait whose owner is gone is dropped below, without asking its predicate.
    const bool ownerGone = e.p && !e.p->OwnerAlive();
    // Predicates are asked before anything is resumed, so they don't see what this tick's resumed
    // coroutines change.
    if (ownerGone || (e.frame < _frame && e.pred()))
      untilDue.push_back(std::move(e));
    else
      _until.push_back(std::move(e));
  }
  // The resume order is fixed: timed waits, next-frame waits, predicates, then posted work.
  for (auto& e : due) ResumeOrDrop(e.h, e.p);
  for (auto& e : next) ResumeOrDrop(e.h, e.p);
  for (auto& e : untilDue) ResumeOrDrop(e.h, e.p);
  DrainReady();
}

void Scheduler::DrainReady() {
  // Resuming may post more; those run in this drain too.
  for (size_t i = 0; i < _ready.size(); ++i) {
    // Copied because a resumed coroutine may post, and growing _ready would invalidate a reference
    // into it.
    Entry e = _ready[i];
    ResumeOrDrop(e.h, e.p);
  }
  _ready.clear();
}

void Scheduler::RunEndOfFrame() {
  _inEndOfFrame = true;
  std::vector<Entry> now;
  std::vector<Entry> keep;
  for (auto& e : _endOfFrame) (e.frame < _frame ? now : keep).push_back(e);
  _endOfFrame = std::move(keep);
  for (auto& e : now) ResumeOrDrop(e.h, e.p);
  DrainReady();
  // Cleared only after the drain, so posted coroutines that await the end of frame also wait for
  // the next one.
  _inEndOfFrame = false;
}

void Scheduler::Clear() {
  auto dropAll = [](std::vector<Entry>& v) {
    // The list is emptied before its chains are dropped, so an entry added meanwhile would survive
    // for the outer loop to catch.
    auto list = std::move(v);
    v.clear();
    for (auto& e : list) DropChain(e.h, e.p);
  };
  // Dropping can't add new entries (nothing resumes), but loop to be sure.
  while (pendingCount() > 0) {
    dropAll(_waits);
    dropAll(_nextFrame);
    dropAll(_endOfFrame);
    dropAll(_ready);
    auto until = std::move(_until);
    _until.clear();
    for (auto& e : until) DropChain(e.h, e.p);
  }
}

Scheduler* Scheduler::Current() { return g_currentScheduler; }
void Scheduler::SetCurrent(Scheduler* scheduler) { g_currentScheduler = scheduler; }

size_t Scheduler::pendingCount() const {
  return _waits.size() + _nextFrame.size() + _endOfFrame.size() + _until.size() + _ready.size();
}

// Like the other Schedule methods, this needs a scheduler set through SetCurrent before the await.
void WaitAwaiter::Schedule(coro::coroutine_handle<> h, PromiseBase* p) {
  Scheduler::Current()->AddWait(seconds, h, p);
}
void NextFrameAwaiter::Schedule(coro::coroutine_handle<> h, PromiseBase* p) {
  Scheduler::Current()->AddNextFrame(h, p);
}
void EndOfFrameAwaiter::Schedule(coro::coroutine_handle<> h, PromiseBase* p) {
  Scheduler::Current()->AddEndOfFrame(h, p);
}
void UntilAwaiter::Schedule(coro::coroutine_handle<> h, PromiseBase* p) {
  // await_ready has already asked the predicate once; a true answer there never gets here.
  Scheduler::Current()->AddUntil(pred, h, p);
}

// Awaits the tasks one by one in list order. The vector is taken by value, so the tasks live in
// this coroutine's frame while it is suspended.
Task<> WhenAll(std::vector<Task<>> tasks) {
  for (auto& t : tasks) co_await t;
}

std::vector<Scheduler::PendingTask> Scheduler::Pending() const {
  std::vector<PendingTask> out;
  auto add = [&out](const char* kind, PromiseBase* p, long frame, double remaining) {
    const bool owned = p && p->hasOwner;
    // The owner is null both for a task without one and for one whose owner is gone; the flag
    // tells them apart.
    out.push_back({kind, owned, owned ? p->owner.Get() : nullptr, frame, remaining});
  };
  for (const Entry& e : _waits) add("wait", e.p, e.frame, e.duration - e.elapsed);
  for (const Entry& e : _nextFrame) add("next_frame", e.p, e.frame, 0);
  for (const Entry& e : _endOfFrame) add("end_of_frame", e.p, e.frame, 0);
  for (const UntilEntry& e : _until) add("until", e.p, e.frame, 0);
  for (const Entry& e : _ready) add("ready", e.p, e.frame, 0);
  return out;
}

}  // namespace qm
