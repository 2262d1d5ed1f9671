#pragma once
// A canvas in a fresh engine, with helpers to add UI objects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qm::test {

struct UiFixture : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("UI");
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  UiFixture() {
    Log::SetEcho(false);
    Screen::Reset();
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UiFixture() override { Screen::Reset(); }

  // A rect under `parent` (the canvas by default) with the given centre and size, centre anchors.
  RectTransform* Rect(const char* name, const glm::vec2& pos, const glm::vec2& size,
                      Object* parent = nullptr) {
    Object* o = scene.CreateObject(name, parent ? parent : canvasObject);
    RectTransform* rt = RectTransform::Of(o);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  Button* ButtonAt(const char* name, const glm::vec2& pos, const glm::vec2& size, int* clicks,
                   Object* parent = nullptr) {
    RectTransform* rt = Rect(name, pos, size, parent);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick += [clicks] { ++*clicks; };
    return b;
  }
  glm::vec2 ScreenOf(const glm::vec2& canvasPoint) const { return canvas->CanvasToScreenPoint(canvasPoint); }
  // A finger tap through the real input path: down one frame, up the next.
  void TouchTap(const glm::vec2& screen) {
    Input::Get().PointerDown(screen);
    engine.Step(1);
    Input::Get().PointerUp(screen);
    engine.Step(1);
  }
};

}  // namespace qm::test
