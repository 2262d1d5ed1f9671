#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

// One kind of tween on 10,000 objects, or (kind 5) the mix a busy board and HUD run at once.
qm::Tween MakeOne(int kind, qm::Transform* t, float& sink, glm::vec4& colour) {
  switch (kind) {
    case 0:
      return qm::TweenLocalMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, qm::LoopType::Yoyo);
    case 1:
      return qm::TweenScale(t, 1.2f, 0.5f).SetLoops(-1, qm::LoopType::Yoyo).SetEase(qm::Ease::OutBack);
    case 2:
      return qm::TweenLocalMoveY(t, 185.0f, 0.6f).SetLoops(-1, qm::LoopType::Yoyo);
    case 3:
      return qm::TweenValue(0, 1, 0.8f, [&sink](float v) { sink += v; }).SetLoops(-1);
    case 4:
      return qm::TweenVec4(
                 t->gameObject(), [&colour] { return colour; }, [&colour](glm::vec4 c) { colour = c; },
                 {1, 0, 0, 1}, 0.5f)
          .SetLoops(-1, qm::LoopType::Yoyo);
    default:
      return qm::TweenLocalRotate(t, {0, 30, 0}, 0.1f).SetRelative().SetLoops(-1, qm::LoopType::Incremental);
  }
}

const char* kKindNames[] = {"local move",     "scale, out-back", "local y bob",
                            "plain value",    "colour get/set",  "spin (relative, incremental)",
                            "mix (no spins)", "mix (5% spins)"};

// One frame of 10,000 running tweens, each looping so none ends during the measurement.
void BM_Advance10000Tweens(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  float sink = 0;
  glm::vec4 colour(1.0f);
  const int kind = static_cast<int>(state.range(0));
  for (int i = 0; i < 10000; ++i) {
    qm::Transform* t = &scene.CreateObject("T")->transform();
    int k = kind;
    if (kind == 6) k = i % 5;
    if (kind == 7) k = i % 20 == 0 ? 5 : i % 5;
    MakeOne(k, t, sink, colour);
  }
  qm::TweenManager& m = qm::TweenManager::Get();
  m.Update(1.0f / 60, 1.0f / 60);  // start them all: reading start values is not the steady state
  for (auto _ : state) {
    m.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(sink);
  }
  state.SetLabel(kKindNames[kind]);
  state.counters["ns/tween"] = benchmark::Counter(
      10000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Advance10000Tweens)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The same count as sequences: 1,000 looping sequences of ten children each.
void BM_Advance1000SequencesOf10(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  for (int i = 0; i < 1000; ++i) {
    qm::Transform* t = &scene.CreateObject("T")->transform();
    qm::Sequence s = qm::NewSequence();
    for (int k = 0; k < 10; ++k)
      s.Append(k % 2 ? qm::TweenScale(t, 1.0f, 0.1f) : qm::TweenLocalMoveX(t, static_cast<float>(k), 0.1f));
    s.SetLoops(-1).SetTarget(t->gameObject());
  }
  qm::TweenManager& m = qm::TweenManager::Get();
  m.Update(1.0f / 60, 1.0f / 60);
  for (auto _ : state) m.Update(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_Advance1000SequencesOf10)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: a flight that starts and ends every frame, pooled slots reused.
void BM_CreateAndFinishTween(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  qm::Transform* t = &scene.CreateObject("T")->transform();
  qm::TweenManager& m = qm::TweenManager::Get();
  for (auto _ : state) {
    qm::TweenLocalMove(t, {1, 1, 1}, 0.0f);
    m.Update(1.0f / 60, 1.0f / 60);
  }
}
BENCHMARK(BM_CreateAndFinishTween)->Unit(benchmark::kNanosecond);

}  // namespace
