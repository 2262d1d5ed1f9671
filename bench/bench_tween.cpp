#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of 10,000 running tweens: a mix of what a busy board and HUD run at once (local
// moves, scales, one-axis bobs, rotations and plain values), each looping so none ends.
void BM_Advance10000Tweens(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  float sink = 0;
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    qm::Transform* t = &scene.CreateObject("T")->transform();
    switch (i % 5) {
      case 0:
        qm::TweenLocalMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, qm::LoopType::Yoyo);
        break;
      case 1:
        qm::TweenScale(t, 1.2f, 0.5f).SetLoops(-1, qm::LoopType::Yoyo).SetEase(qm::Ease::OutBack);
        break;
      case 2:
        qm::TweenLocalMoveY(t, 185.0f, 0.6f).SetLoops(-1, qm::LoopType::Yoyo);
        break;
      case 3:
        qm::TweenLocalRotate(t, {0, 30, 0}, 0.1f).SetRelative().SetLoops(-1, qm::LoopType::Incremental);
        break;
      default:
        qm::TweenValue(0, 1, 0.8f, [&sink](float v) { sink += v; }).SetLoops(-1);
        break;
    }
  }
  qm::TweenManager& m = qm::TweenManager::Get();
  m.Update(1.0f / 60, 1.0f / 60);  // start them all: reading start values is not the steady state
  for (auto _ : state) {
    m.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["tweens"] = static_cast<double>(m.activeCount());
}
BENCHMARK(BM_Advance10000Tweens)->Unit(benchmark::kMicrosecond);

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

namespace {
void BM_KindOnly(benchmark::State& state) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  qm::Scene& scene = engine.CreateScene("Bench");
  float sink = 0;
  for (int i = 0; i < 10000; ++i) {
    qm::Transform* t = &scene.CreateObject("T")->transform();
    switch (state.range(0)) {
      case 0:
        qm::TweenLocalMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, qm::LoopType::Yoyo);
        break;
      case 1:
        qm::TweenScale(t, 1.2f, 0.5f).SetLoops(-1, qm::LoopType::Yoyo).SetEase(qm::Ease::OutBack);
        break;
      case 2:
        qm::TweenLocalMoveY(t, 185.0f, 0.6f).SetLoops(-1, qm::LoopType::Yoyo);
        break;
      case 3:
        qm::TweenLocalRotate(t, {0, 30, 0}, 0.1f).SetRelative().SetLoops(-1, qm::LoopType::Incremental);
        break;
      default:
        qm::TweenValue(0, 1, 0.8f, [&sink](float v) { sink += v; }).SetLoops(-1);
        break;
    }
  }
  qm::TweenManager& m = qm::TweenManager::Get();
  m.Update(1.0f / 60, 1.0f / 60);
  for (auto _ : state) m.Update(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_KindOnly)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
}  // namespace
