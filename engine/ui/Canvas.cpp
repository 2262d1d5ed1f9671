#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace qm {

Canvas::ScreenMapping Canvas::ScreenMapping::Fit(float w, float h, const glm::vec2& reference) {
  ScreenMapping m;
  m.reference = reference;
  m.scale = std::min(w / reference.x, h / reference.y);
  if (!(m.scale > 0.0f)) m.scale = 1.0f;  // a zero or broken screen size must not poison every mapping
  m.offset = (glm::vec2(w, h) - reference * m.scale) * 0.5f;
  return m;
}

Canvas::Canvas() { _all.push_back(this); }

Canvas::~Canvas() {
  auto it = std::find(_all.begin(), _all.end(), this);
  if (it != _all.end()) _all.erase(it);
}

void Canvas::Awake() {
  // A canvas is what makes touches reach controls, so it brings the event system along.
  if (Engine::HasCurrent()) Engine::Current().Service<EventSystem>();
  RectTransform* rt = rectTransform();
  if (Of(transform()->parent() ? transform()->parent()->gameObject() : nullptr))
    return;  // nested: laid out by its parent
  // A root fills the reference rectangle, centred on its own origin.
  rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
  rt->pivot = glm::vec2(0.5f);
  rt->sizeDelta = referenceResolution;
}

RectTransform* Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

Canvas::ScreenMapping Canvas::screenMapping() const {
  return ScreenMapping::Fit(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                            referenceResolution);
}

void Canvas::SortedForDrawing(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : _all)
    if (c->gameObject() && c->isActiveAndEnabled() &&
        !(c->transform()->parent() && Of(c->transform()->parent()->gameObject())))
      out.push_back(c);
  // Insertion sort: stable, in place and allocation-free for the handful of canvases there are.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
      std::swap(out[j - 1], out[j]);
}

Canvas* Canvas::Of(const Object* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace qm
