#pragma once
// One place that names the coroutine headers, so the browser toolchain (whose library still keeps
// them under experimental/) can swap this alias without touching the rest of the tree.
#if __has_include(<coroutine>)
#include <coroutine>
namespace qm::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace qm::coro
#else
#include <experimental/coroutine>
namespace qm::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qm::coro
#endif
