// The canvas work every frame does with a few hundred UI elements: the UI ray cast under the finger
// (pointer-over-UI test and press handling) and the labels' character meshes when nothing changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Ten screens of 10 buttons (image + label) and 10 plain images each: 400 elements, only the last
// screen active, as in a menu with its dialogs built but hidden.
struct UiBenchScene {
  std::unique_ptr<qm::Engine> engine = std::make_unique<qm::Engine>();
  std::vector<qm::Text*> labels;

  explicit UiBenchScene(bool allActive = false) {
    qm::Log::SetEcho(false);
    qm::Scene& scene = engine->CreateScene("UiBench");
    qm::Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<qm::Canvas>();
    for (int s = 0; s < 10; ++s) {
      qm::Object* screen = scene.CreateObject("Screen" + std::to_string(s), canvas);
      qm::RectTransform* srt = qm::RectTransform::Of(screen);
      srt->anchorMin = {0, 0};
      srt->anchorMax = {1, 1};
      srt->sizeDelta = {0, 0};
      screen->AddComponent<qm::CanvasGroup>();
      for (int i = 0; i < 10; ++i) {
        qm::Object* b = scene.CreateObject("Button", screen);
        qm::RectTransform* rt = qm::RectTransform::Of(b);
        rt->sizeDelta = {300, 120};
        rt->SetAnchoredPosition({(i % 2) * 400.0f - 200.0f, i * 150.0f - 700.0f});
        b->AddComponent<qm::Image>();
        b->AddComponent<qm::Button>();
        qm::Object* l = scene.CreateObject("Label", b);
        qm::RectTransform* lrt = qm::RectTransform::Of(l);
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        auto* t = l->AddComponent<qm::Text>();
        t->text = "Button " + std::to_string(i);
        labels.push_back(t);
        qm::Object* deco = scene.CreateObject("Deco", screen);
        qm::RectTransform::Of(deco)->sizeDelta = {80, 80};
        deco->AddComponent<qm::Image>()->raycastTarget = false;
      }
      if (s < 9 && !allActive) screen->SetActive(false);
    }
  }
};

// Argument 1: every screen active (400 live elements, the worst case); 0: one screen shown.
void BM_UiRaycastTop(benchmark::State& state) {
  UiBenchScene ui(state.range(0) != 0);
  qm::EventSystem& events = qm::EventSystem::current();
  // Mostly points between the buttons, so the walk visits every element before it misses.
  const glm::vec2 points[] = {{360, 640}, {5, 5}, {715, 1275}, {10, 1270}};
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(events.RaycastTop(points[k++ % 4]));
  }
}
BENCHMARK(BM_UiRaycastTop)->Arg(0)->Arg(1);

void BM_UiLabelsUnchanged(benchmark::State& state) {
  UiBenchScene ui;
  for (qm::Text* t : ui.labels) t->textInfo();
  for (auto _ : state) {
    size_t n = 0;
    for (qm::Text* t : ui.labels) n += t->textInfo().characters.size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_UiLabelsUnchanged);

}  // namespace
