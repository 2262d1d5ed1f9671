/*
 * Wakes or tears down suspended coroutines and implements the one-shot signal they can wait on.
 * Set() hands its waiters to the current scheduler, or straight to ResumeOrDrop when there is
 * none. A dead owner leads to DropChain, which follows the continuation links from each dropped
 * task to the one awaiting it.
 */
#include "engine/task/Task.h"

#include "engine/task/Scheduler.h"

namespace qm {

void ResumeOrDrop(coro::coroutine_handle<> h, PromiseBase* p) {
  if (!h) return;
  if (p && !p->OwnerAlive()) {
    DropChain(h, p);
    return;
  }
  h.resume();
}

void DropChain(coro::coroutine_handle<> h, PromiseBase* p) {
  while (h) {
    // This reference keeps the state usable after h.destroy() frees the promise; the links and
    // listeners are taken out before that.
    std::shared_ptr<detail::TaskStateBase> st = p ? p->state : nullptr;
    coro::coroutine_handle<> next;
    PromiseBase* nextPromise = nullptr;
    std::vector<std::function<void(bool)>> listeners;
    if (st) {
      st->dropped = true;
      next = st->continuation;
      nextPromise = st->continuationPromise;
      st->continuation = nullptr;
      listeners = std::move(st->listeners);
      st->listeners.clear();
    }
    h.destroy();
    for (auto& l : listeners) l(false);
    h = next;
    p = nextPromise;
  }
}

struct SignalState {
  bool set = false;
  std::vector<std::pair<coro::coroutine_handle<>, PromiseBase*>> waiters;
  ~SignalState() {
    // Nobody can set this any more: whoever still waits would wait forever.
    auto w = std::move(waiters);
    for (auto& [h, p] : w) DropChain(h, p);
  }
};

Signal::Signal() : _state(std::make_shared<SignalState>()) {}

void Signal::Set() {
  if (_state->set) return;
  // Marked before any waiter runs, so a nested Set() returns at once and a new await does not
  // suspend.
  _state->set = true;
  auto w = std::move(_state->waiters);
  _state->waiters.clear();
  if (w.empty()) return;
  Scheduler* s = Scheduler::Current();
  for (auto& [h, p] : w) {
    if (s)
      s->Post(h, p);
    else
      ResumeOrDrop(h, p);
  }
}

bool Signal::IsSet() const { return _state->set; }

bool Signal::Awaiter::await_ready() const noexcept { return st->set; }

void Signal::Awaiter::Add(coro::coroutine_handle<> h, PromiseBase* p) { st->waiters.emplace_back(h, p); }

}  // namespace qm
