#pragma once
// Asynchronous sequences as C++20 coroutines. A Task starts at once and runs until its first
// co_await; the frame loop resumes it on the main thread, between frames. Discarding the Task
// object lets it run on in the background; co_await-ing it waits for its end.
//
// A member coroutine is bound to its object without ceremony: the promise sees the coroutine's
// arguments, *this first, and remembers the owner when it is a component or scene object, or the
// scope the object names for its work (TaskScope.h). When an owner has been destroyed or a scope
// renewed, the task (and whatever awaits it) is dropped instead of resumed.
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Coro.h"

namespace qm {

namespace detail {
struct TaskStateBase;
}

// What every awaiter in the engine needs of the coroutine it suspends.
struct PromiseBase {
  TrackRef owner;
  bool hasOwner = false;
  std::shared_ptr<detail::TaskStateBase> state;

  bool OwnerAlive() const { return !hasOwner || owner.Alive(); }

  // An object that names the owner of its timed work (TaskScope) binds its coroutines to that;
  // any other tracked object (a scene object, a component) to itself.
  template <class First>
  void BindIfTracked(First& first) {
    if constexpr (requires {
                    { first.TaskOwner() } -> std::same_as<TrackRef>;
                  }) {
      owner = first.TaskOwner();
      hasOwner = true;
    } else if constexpr (std::is_base_of_v<Tracked, std::remove_cvref_t<First>>) {
      owner = TrackRef(&first);
      hasOwner = true;
    }
  }
};

namespace detail {
struct TaskStateBase {
  bool done = false;
  bool dropped = false;
  coro::coroutine_handle<> continuation;
  PromiseBase* continuationPromise = nullptr;
  std::vector<std::function<void(bool completed)>> listeners;  // completed=false when dropped
};
template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};
}  // namespace detail

// Resume a suspended coroutine unless its owner is gone; then drop it and whatever awaits it.
void ResumeOrDrop(coro::coroutine_handle<> h, PromiseBase* p);
// Destroy a suspended coroutine and, upward, every coroutine awaiting it.
void DropChain(coro::coroutine_handle<> h, PromiseBase* p);

template <class T = void>
class Task;

namespace detail {

template <class T, class Derived>
struct TaskPromiseCommon : PromiseBase {
  TaskPromiseCommon() { state = std::make_shared<TaskState<T>>(); }
  template <class First, class... Rest>
  explicit TaskPromiseCommon(First& first, Rest&...) : TaskPromiseCommon() {
    BindIfTracked(first);
  }

  Task<T> get_return_object();
  coro::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    coro::transfer_result await_suspend(coro::coroutine_handle<P> h) noexcept {
      std::shared_ptr<TaskStateBase> st = h.promise().state;
      st->done = true;
      coro::coroutine_handle<> cont = st->continuation;
      PromiseBase* contPromise = st->continuationPromise;
      st->continuation = nullptr;
      auto listeners = std::move(st->listeners);
      st->listeners.clear();
      h.destroy();
      for (auto& l : listeners) l(true);
      if (cont) {
        if (contPromise->OwnerAlive()) return coro::transfer_to(cont);
        DropChain(cont, contPromise);
      }
      return coro::transfer_none();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept {
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
      Log::Error("Unhandled error in a task: {}", e.what());
    } catch (...) {
      Log::Error("Unhandled error in a task");
    }
  }
  TaskState<T>& typedState() { return static_cast<TaskState<T>&>(*state); }
};

template <class T>
struct TaskPromise : TaskPromiseCommon<T, TaskPromise<T>> {
  using TaskPromiseCommon<T, TaskPromise<T>>::TaskPromiseCommon;
  template <class U>
  void return_value(U&& v) {
    this->typedState().value.emplace(std::forward<U>(v));
  }
};
template <>
struct TaskPromise<void> : TaskPromiseCommon<void, TaskPromise<void>> {
  using TaskPromiseCommon<void, TaskPromise<void>>::TaskPromiseCommon;
  void return_void() {}
};

}  // namespace detail

template <class T>
class [[nodiscard("discard explicitly with .Forget() to run in the background")]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> st) : _state(std::move(st)) {}

  bool valid() const { return static_cast<bool>(_state); }
  bool done() const { return _state && _state->done; }
  bool dropped() const { return _state && _state->dropped; }
  // Runs on in the background; nothing waits for it.
  void Forget() {}
  // Called once when the task ends (true) or is dropped (false); at once if that already happened.
  void OnDone(std::function<void(bool completed)> fn) {
    if (!_state || _state->done || _state->dropped) {
      fn(_state && _state->done);
      return;
    }
    _state->listeners.push_back(std::move(fn));
  }
  const std::optional<T>& result() const requires(!std::is_void_v<T>) { return _state->value; }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> st;
    bool await_ready() const noexcept { return !st || st->done; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
      if (st->dropped) {
        DropChain(h, &h.promise());  // what we wait for will never end
        return;
      }
      st->continuation = h;
      st->continuationPromise = &h.promise();
    }
    T await_resume() {
      if constexpr (!std::is_void_v<T>) {
        if (!st || !st->value) return T{};
        return std::move(*st->value);
      }
    }
  };
  Awaiter operator co_await() const { return Awaiter{_state}; }

 private:
  std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T, class D>
Task<T> detail::TaskPromiseCommon<T, D>::get_return_object() {
  return Task<T>(std::static_pointer_cast<TaskState<T>>(state));
}

// A one-shot event that coroutines can await; Set() resumes them through the scheduler's ready
// queue (the same frame). Waiters still pending when the last copy goes are dropped.
class Signal {
 public:
  Signal();
  void Set();
  bool IsSet() const;
  struct Awaiter {
    std::shared_ptr<struct SignalState> st;
    bool await_ready() const noexcept;
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
      Add(h, &h.promise());
    }
    void await_resume() const noexcept {}
    void Add(coro::coroutine_handle<> h, PromiseBase* p);
  };
  Awaiter operator co_await() const { return Awaiter{_state}; }

 private:
  std::shared_ptr<struct SignalState> _state;
};

}  // namespace qm
