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
#include "engine/render/GLRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngEncoder.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/ShowcaseScene.h"

namespace {

// Nearest-rank percentile with p from 0 to 1, and 0 for an empty list. The vector is taken by
// value because it is sorted here. Adding 0.5 before the cast rounds to the closest index: for 300
// samples at 0.99, 0.99 * 299 + 0.5 = 296.51 gives index 296, the fourth largest; for 40 samples,
// 39.11 gives index 39, the largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}
// ComputeStatistics passes only the samples, so the fraction is fixed here.
double P99(const std::vector<double>& v) { return Percentile(v, 0.99); }

// User plus system time of the whole process so far, in seconds. RUSAGE_SELF sums over its
// threads, so only the difference between two calls is useful.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The window, renderer and populated scene that both benchmarks draw. Member order matters:
// members are destroyed in reverse, so the engine goes before the renderer, and the renderer
// before the window it was created for.
struct RenderBenchContext {
  std::unique_ptr<qm::Window> window;
  std::unique_ptr<qm::GLRenderer> renderer;
  std::unique_ptr<qm::Engine> engine;
  qm::test::ShowcaseAssets assets;
  qm::DrawList showcase;
  std::vector<qm::Transform*> goods;
  bool ok = false;

  RenderBenchContext() {
    // The last argument 0 keeps a driver already set in the environment, so a run can be pointed
    // at a real display. It has to be set before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    qm::Log::SetEcho(false);
    qm::WindowConfig config;
    config.vsync = false;
    config.fitToDisplay = false;
    // Read before the window is created, since the sample count is part of its config; text that
    // is not a number gives 0.
    if (const char* s = std::getenv("QM_BENCH_MSAA")) config.msaaSamples = std::atoi(s);
    window = qm::Window::Create(config);
    // Leaving early here or below keeps ok false, which makes the benchmarks skip instead of
    // drawing through a null pointer.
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
      // Only the translation column of the matrix is carried over; rotation and scale in
      // item.world are not. An item at z = 2 lands at z = -2.
      o->transform().SetPosition({p.x, p.y, -p.z});
      auto* r = o->AddComponent<qm::MeshRenderer>();
      r->mesh = item.mesh;
      r->SetSharedMaterial(qm::Material::Make("m", item.color, item.backdrop ? "backdrop" : ""));
      r->shadowCastingMode = item.castShadows ? qm::ShadowCastingMode::On : qm::ShadowCastingMode::Off;
      if (!item.backdrop) ++meshes;
      // Shadow casters are the objects turned on each frame. The pointers belong to the scene's
      // objects, so they are good only while the engine lives.
      if (item.castShadows) goods.push_back(&o->transform());
    }
    // A looping burst over the board, as a match makes.
    qm::Object* burst = scene.CreateObject("burst");
    burst->transform().SetPosition({1.65f, 1.4f, -1.0f});
    auto* ps = burst->AddComponent<qm::ParticleSystem>();
    ps->loop = true;
    ps->burstCount = 40;
    ps->shape = "star";
    // Only the variable's presence counts: setting it to 0 also leaves the HUD out.
    if (!std::getenv("QM_BENCH_NO_UI")) BuildHud(scene);
    // The backdrop is not counted. Any other number of meshes would make the timings incomparable
    // with earlier runs, so the context is then treated as unusable.
    ok = meshes == 64;
  }

  // The level HUD as UI objects: top bar with level, timer and stars, combo badge with its bar,
  // two booster buttons with a radial cool-down ring and a stock badge (about 25 graphics).
  void BuildHud(qm::Scene& scene) {
    qm::Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<qm::Canvas>();
    // Creates a named object with its size and anchored position. A null parent means the canvas,
    // which is how image and text place top-level elements when their last argument is omitted.
    auto rect = [&](const char* name, glm::vec2 at, glm::vec2 size, qm::Object* parent) {
      qm::Object* o = scene.CreateObject(name, parent ? parent : canvas);
      qm::RectTransform* rt = qm::RectTransform::Of(o);
      rt->sizeDelta = size;
      rt->SetAnchoredPosition(at);
      return o;
    };
    auto image = [&](const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 color, float radius,
                     qm::Object* parent = nullptr) {
      auto* i = rect(name, at, size, parent)->AddComponent<qm::Image>();
      i->color = color;
      i->cornerRadius = radius;
      return i;
    };
    auto text = [&](const char* name, const char* value, glm::vec2 at, glm::vec2 size, float fontSize,
                    glm::vec4 color, qm::Object* parent = nullptr) {
      auto* t = rect(name, at, size, parent)->AddComponent<qm::Text>();
      t->text = value;
      t->fontSize = fontSize;
      t->color = color;
      return t;
    };
    const glm::vec4 white(1.0f), ink(0.22f, 0.18f, 0.36f, 1.0f);
    // The component's object is kept as the parent for the elements that follow, so their
    // positions are given relative to the bar: the level text sits at x = -340 within it.
    qm::Object* bar = image("TopBar", {0, 840}, {1020, 170}, {1, 1, 1, 0.92f}, 60)->gameObject();
    text("Level", "Level 12", {-340, 0}, {320, 100}, 62, ink, bar);
    image("TimerPill", {20, 0}, {260, 104}, {0.98f, 0.42f, 0.45f, 1}, 52, bar);
    qm::Text* timer = text("Timer", "01:25", {20, 0}, {260, 104}, 64, white, bar);
    timer->outline = true;
    timer->outlineColor = {0.6f, 0.15f, 0.2f, 1};
    image("StarPill", {320, 0}, {230, 100}, {1.0f, 0.86f, 0.35f, 1}, 50, bar);
    text("Stars", "24", {320, 0}, {230, 100}, 58, {0.55f, 0.32f, 0.05f, 1}, bar);
    qm::Object* badge = image("Combo", {0, 600}, {420, 120}, {0.45f, 0.35f, 0.95f, 0.95f}, 60)->gameObject();
    qm::Text* combo = text("ComboTM", "Combo 3", {0, 12}, {400, 100}, 70, white, badge);
    combo->outline = true;
    combo->shadow = true;
    image("ComboBarBack", {0, -60}, {360, 26}, {0.2f, 0.15f, 0.45f, 0.6f}, 13, badge);
    // Same place and size as ComboBarBack and created after it, so the 65% fill lies over the
    // full-width back.
    qm::Image* fill = image("ComboBar", {0, -60}, {360, 26}, {1.0f, 0.8f, 0.25f, 1}, 13, badge);
    fill->type = qm::Image::Type::Filled;
    fill->fillMethod = qm::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.65f);
    for (int i = 0; i < 2; ++i) {
      // Button 0 sits left at x = -160 with a full ring, button 1 right at x = 160 with a ring
      // filled to 0.4, so both a whole and a partial fill are drawn.
      const glm::vec2 c(i == 0 ? -160.0f : 160.0f, -810.0f);
      // Parented to the canvas rather than the button, created first and placed 10 units lower (y
      // = -820 against -810), so it shows as a rim below.
      image("Shadow", c + glm::vec2(0, -10), {190, 190}, {0.2f, 0.1f, 0.4f, 0.3f}, 95);
      qm::Object* button =
          image("Booster", c, {190, 190},
                i == 0 ? glm::vec4(1.0f, 0.6f, 0.25f, 1) : glm::vec4(0.3f, 0.72f, 1.0f, 1), 95)
              ->gameObject();
      qm::Image* ring = image("Cooldown", {0, 0}, {150, 150}, {1, 1, 1, 0.45f}, 75, button);
      ring->type = qm::Image::Type::Filled;
      ring->SetFillAmount(i == 0 ? 1.0f : 0.4f);
      text("Icon", i == 0 ? "H" : "F", {0, 0}, {150, 150}, 80, white, button);
      image("Stock", {70, 70}, {64, 64}, {0.95f, 0.25f, 0.3f, 1}, 32, button);
      text("Count", i == 0 ? "2" : "1", {70, 70}, {64, 64}, 40, white, button);
    }
  }
};

// Built on the first call and then shared. The benchmark functions are entered again for each
// repetition, so a local context would rebuild the window and scene hundreds of times.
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
  // Three frames outside the timed loop, so first-use work in the renderer does not land in the
  // sample. They run again at each repetition.
  for (int warm = 0; warm < 3; ++warm) ctx.renderer->Render(*ctx.engine);
  // Restarts at each repetition; with one iteration per repetition, each sample draws the goods at
  // 1 degree and so does the same work.
  float angle = 0;
  // Taken after the warm-up frames, which would otherwise be charged to the per-frame CPU figure.
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    angle += 1.0f;
    for (qm::Transform* t : ctx.goods) t->SetLocalEulerAngles({0, angle, 0});
    // A fixed step of 1/60 s, so the scene advances equally however slow the machine draws.
    ctx.engine->Frame(1.0 / 60.0);
    ctx.renderer->Render(*ctx.engine);
    // GL calls may return before the drawing is done; without this wait the sample could end while
    // the rasteriser is still working.
    qm::gl::Finish();
  }
  // QM_BENCH_DUMP=<file.png> keeps the last frame for a look.
  if (const char* dump = std::getenv("QM_BENCH_DUMP")) ctx.renderer->CapturePng(dump);
  // CPU time of every thread (the rasteriser's too) per frame: steadier than wall time on a busy machine.
  state.counters["cpuAllThreadsMs"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
  // The stats describe the latest Render call, so these are counts for one frame, not sums over
  // the run.
  state.counters["triangles"] = double(ctx.renderer->LastStats().triangles);
  state.counters["meshes"] = double(ctx.renderer->LastStats().meshes);
  state.counters["drawCalls"] = double(ctx.renderer->LastStats().drawCalls);
}
// One iteration per repetition makes each repetition a single frame, which lets p99 be taken over
// frames rather than over averages. The environment is read when the benchmark is registered,
// before main, so setting QM_BENCH_QUICK later has no effect.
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
  // Draws one frame first, so there is a picture to read back even when a filter runs this
  // benchmark alone.
  ctx.renderer->Render(*ctx.engine);
  for (auto _ : state) {
    // The image and the output buffer are new on each pass, so their allocation is part of the
    // measured cost.
    qm::FrameImage image;
    ctx.renderer->Capture(image);
    std::vector<uint8_t> png;
    qm::PngEncoder::Encode(image, png);
    benchmark::DoNotOptimize(png.data());
  }
}
// Ten single captures, reported only as aggregates over the repetitions.
BENCHMARK(BM_CapturePng)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
