#pragma once
// Runs fn(0) .. fn(n - 1) on a pool of worker threads, one per core (the calling thread is one of
// them), each taking the next index when it is free; returns when all are done. Where threads
// cannot be made, the calling thread does the rest alone. fn must be safe to run concurrently and
// must not throw.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

inline unsigned WorkerCount() { return std::max(1u, std::thread::hardware_concurrency()); }

template <class Fn>
void ParallelFor(size_t n, Fn&& fn, unsigned workers = WorkerCount()) {
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) fn(i);
  };
  std::vector<std::thread> pool;
  const size_t extra = std::min<size_t>(n, workers) - (n > 0 ? 1 : 0);
  try {
    for (size_t t = 0; t < extra; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those made and this one share the work.
  }
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace qm
