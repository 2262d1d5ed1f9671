// A frame as the game draws it at 720 x 1280: 64 lit, shadow-casting meshes on shelves under the
// main camera, a burst of particles and the HUD overlay; one sample is one whole frame (scene
// update, draw-list walk, GL draw, and the wait for the software rasteriser to finish).
// QM_BENCH_QUICK=1 takes 40 samples instead of 300.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngEncoder.h"
#include "engine/scene/Camera.h"
#include "tests/render/ShowcaseScene.h"

namespace {

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}
double P99(const std::vector<double>& v) { return Percentile(v, 0.99); }

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

struct RenderBenchContext {
  std::unique_ptr<qm::Window> window;
  std::unique_ptr<qm::GLRenderer> renderer;
  std::unique_ptr<qm::Engine> engine;
  qm::test::ShowcaseAssets assets;
  qm::DrawList showcase;
  std::vector<qm::Transform*> goods;
  bool ok = false;

  RenderBenchContext() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    qm::Log::SetEcho(false);
    qm::WindowConfig config;
    config.vsync = false;
    config.fitToDisplay = false;
    if (const char* s = std::getenv("QM_BENCH_MSAA")) config.msaaSamples = std::atoi(s);
    window = qm::Window::Create(config);
    if (!window) return;
    renderer = qm::GLRenderer::Create(window->IsGles(), window->Width(), window->Height());
    if (!renderer) return;
    qm::test::BuildShowcase(showcase, assets);
    // The same board as scene objects: every mesh of the showcase becomes an object with a renderer.
    engine = std::make_unique<qm::Engine>();
    qm::Scene& scene = engine->CreateScene("Main");
    qm::Object* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 1.2f, -15.5f});
    cam->transform().SetEulerAngles({6.0f, 0, 0});
    cam->AddComponent<qm::Camera>()->fieldOfView = 40.0f;
    int meshes = 0;
    for (const qm::MeshDrawItem& item : showcase.meshes) {
      qm::Object* o = scene.CreateObject("item");
      // Mirror z so the board faces the camera at -z.
      glm::vec3 p(item.world[3]);
      o->transform().SetPosition({p.x, p.y, -p.z});
      auto* r = o->AddComponent<qm::MeshRenderer>();
      r->mesh = item.mesh;
      r->SetSharedMaterial(qm::Material::Make("m", item.color, item.backdrop ? "backdrop" : ""));
      r->shadowCastingMode = item.castShadows ? qm::ShadowCastingMode::On : qm::ShadowCastingMode::Off;
      if (!item.backdrop) ++meshes;
      if (item.castShadows) goods.push_back(&o->transform());
    }
    if (!std::getenv("QM_BENCH_NO_UI"))
      qm::DrawListBuilder::SetUiSource([this](const qm::Scene&, qm::DrawList& out) {
        out.ui.insert(out.ui.end(), showcase.ui.begin(), showcase.ui.end());
        out.particles.insert(out.particles.end(), showcase.particles.begin(), showcase.particles.end());
      });
    ok = meshes == 64;
  }
  ~RenderBenchContext() { qm::DrawListBuilder::SetUiSource(nullptr); }
};

RenderBenchContext& Context() {
  static RenderBenchContext ctx;
  return ctx;
}

void BM_RenderFrame(benchmark::State& state) {
  RenderBenchContext& ctx = Context();
  if (!ctx.ok) {
    state.SkipWithError("no GL context (SDL offscreen driver with Mesa needed)");
    return;
  }
  for (int warm = 0; warm < 3; ++warm) ctx.renderer->Render(*ctx.engine);
  float angle = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    angle += 1.0f;
    for (qm::Transform* t : ctx.goods) t->SetLocalEulerAngles({0, angle, 0});
    ctx.engine->Frame(1.0 / 60.0);
    ctx.renderer->Render(*ctx.engine);
    qm::gl::Finish();
  }
  // QM_BENCH_DUMP=<file.png> keeps the last frame for a look.
  if (const char* dump = std::getenv("QM_BENCH_DUMP")) ctx.renderer->CapturePng(dump);
  // CPU time of every thread (the rasteriser's too) per frame: steadier than wall time on a busy machine.
  state.counters["cpuAllThreadsMs"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
  state.counters["triangles"] = double(ctx.renderer->LastStats().triangles);
  state.counters["meshes"] = double(ctx.renderer->LastStats().meshes);
  state.counters["drawCalls"] = double(ctx.renderer->LastStats().drawCalls);
}
BENCHMARK(BM_RenderFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(std::getenv("QM_BENCH_QUICK") ? 40 : 300)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true);

// Reading the frame back and encoding it, as the share feature does.
void BM_CapturePng(benchmark::State& state) {
  RenderBenchContext& ctx = Context();
  if (!ctx.ok) {
    state.SkipWithError("no GL context (SDL offscreen driver with Mesa needed)");
    return;
  }
  ctx.renderer->Render(*ctx.engine);
  for (auto _ : state) {
    qm::FrameImage image;
    ctx.renderer->Capture(image);
    std::vector<uint8_t> png;
    qm::PngEncoder::Encode(image, png);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_CapturePng)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
