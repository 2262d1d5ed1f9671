#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/Event.h"

namespace {

class Sleeper : public qm::Component {
 public:
  int resumed = 0;
  qm::Task<> Nap(int ms) {
    co_await qm::Wait(ms);
    ++resumed;
  }
};

// One frame in which 10,000 owner-bound waits come due and resume (each checks its owner first).
void BM_Resume10000Waits(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  std::vector<Sleeper*> sleepers;
  for (int i = 0; i < 100; ++i) sleepers.push_back(scene.CreateObject("S")->AddComponent<Sleeper>());
  engine.Step(1);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10000; ++i) sleepers[i % 100]->Nap(0).Forget();
    state.ResumeTiming();
    engine.Frame(1.0 / 60.0);  // every wait is due on this frame
  }
  state.counters["per_wait_ns"] = benchmark::Counter(
      10000.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10000Waits)->Unit(benchmark::kMillisecond);

// One frame with 10,000 waits pending that are not yet due: the cost of counting them down.
void BM_Tick10000PendingWaits(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  auto* s = scene.CreateObject("S")->AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) s->Nap(100000000).Forget();
  for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_Tick10000PendingWaits)->Unit(benchmark::kMicrosecond);

}  // namespace

// Goods leaving one class-wide event as a board is torn down: each unsubscribes once, in the order
// the board destroys them. Linear in the number of subscribers.
static void BM_EventUnsubscribeAll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    qm::Event<> ev;
    std::vector<qm::EventToken> tokens;
    tokens.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) tokens.push_back(ev.Subscribe([] {}));
    for (qm::EventToken t : tokens) ev.Unsubscribe(t);
    benchmark::DoNotOptimize(ev.Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventUnsubscribeAll)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
