#include <benchmark/benchmark.h>

#include <vector>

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

// The peer comparison: 10,000 running float tweens, half out-quad and half out-back, each handing
// its value to a callback; and 10,000 vec3 tweens through a getter and a setter.
constexpr int kPeerCount = 10000;

// Makes the tweens with make(i), starts them, then times one frame of them all.
template <class Make>
void PeerTweens(benchmark::State& state, Make make) {
  qm::Log::SetEcho(false);
  qm::Engine engine;
  for (int i = 0; i < kPeerCount; ++i)
    make(i).SetEase(i % 2 ? qm::Ease::OutBack : qm::Ease::OutQuad).SetLoops(-1);
  qm::TweenManager& m = qm::TweenManager::Get();
  m.Update(1.0f / 60, 1.0f / 60);
  for (auto _ : state) m.Update(1.0f / 60, 1.0f / 60);
  state.counters["ns/tween"] = benchmark::Counter(
      kPeerCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

float Duration(int i) { return 0.8f + static_cast<float>(i % 7) * 0.1f; }

void BM_Advance10000FloatTweens(benchmark::State& state) {
  std::vector<float> values(kPeerCount);
  PeerTweens(state, [&](int i) {
    return qm::TweenValue(0, 1 + i * 1e-4f, Duration(i), [v = &values[i]](float x) { *v = x; });
  });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Advance10000FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_Advance10000Vec3SetterTweens(benchmark::State& state) {
  std::vector<glm::vec3> values(kPeerCount, glm::vec3(0.0f));
  PeerTweens(state, [&](int i) {
    glm::vec3* v = &values[i];
    return qm::TweenVec3(
        nullptr, [v] { return *v; }, [v](glm::vec3 x) { *v = x; }, glm::vec3(1, 2, 3 + i * 1e-4f),
        Duration(i));
  });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Advance10000Vec3SetterTweens)->Unit(benchmark::kMicrosecond);

// The limit the design can approach: the same arithmetic (time, loop, ease, mix) as a plain loop
// over a flat array, the values stored straight into an array instead of handed to a callback.
template <class V>
void PlainTweenLoop(benchmark::State& state) {
  struct Plain {
    V from, to;
    double position;
    double invDuration;
    bool back;
  };
  std::vector<Plain> items(kPeerCount);
  std::vector<V> values(kPeerCount);
  for (int i = 0; i < kPeerCount; ++i)
    items[i] = {V(0.0f), V(1.0f + i * 1e-4f), 0.0, 1.0 / Duration(i), i % 2 == 1};
  const double dt = 1.0 / 60;
  for (auto _ : state) {
    for (int i = 0; i < kPeerCount; ++i) {
      Plain& p = items[i];
      p.position += dt;
      const double cycles = p.position * p.invDuration;
      const float t = static_cast<float>(cycles - static_cast<double>(static_cast<long long>(cycles)));
      const float u = t - 1.0f;
      const float e = p.back ? u * u * (2.70158f * u + 1.70158f) + 1.0f : t * (2.0f - t);
      values[i] = p.from * (1.0f - e) + p.to * e;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["ns/tween"] = benchmark::Counter(
      kPeerCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_PlainLoop10000Floats(benchmark::State& state) { PlainTweenLoop<float>(state); }
void BM_PlainLoop10000Vec3s(benchmark::State& state) { PlainTweenLoop<glm::vec3>(state); }
BENCHMARK(BM_PlainLoop10000Floats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop10000Vec3s)->Unit(benchmark::kMicrosecond);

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
