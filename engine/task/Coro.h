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

// Going on with the coroutine that waited for one that just finished. Where the target has tail
// calls this is a symmetric transfer (no stack growth); WebAssembly without the tail-call feature
// (older phone browsers) cannot express that, so there the waiting coroutine is resumed directly.
namespace qm::coro {
#if defined(__wasm__) && !defined(__wasm_tail_call__)
using transfer_result = void;
inline void transfer_to(coroutine_handle<> h) noexcept { h.resume(); }
inline void transfer_none() noexcept {}
#else
using transfer_result = coroutine_handle<>;
inline coroutine_handle<> transfer_to(coroutine_handle<> h) noexcept { return h; }
inline coroutine_handle<> transfer_none() noexcept { return noop_coroutine(); }
#endif
}  // namespace qm::coro
