#pragma once
// Where things are drawn on the canvas, for tests of a screen's look: an object's rect and a label's
// ink (its laid-out glyphs) as boxes in canvas units, and the real glyph layout while a test runs,
// so a label measures as the renderer draws it.
#include <algorithm>
#include <glm/glm.hpp>
#include <ostream>

#include "engine/render/UiDrawCollector.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qm::test {

struct Box {
  glm::vec2 min{1e30f}, max{-1e30f};

  bool Empty() const { return max.x < min.x || max.y < min.y; }
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // How far this box stays inside `outer` on its nearest side (negative: it sticks out).
  float MarginIn(const Box& outer) const {
    return std::min({min.x - outer.min.x, min.y - outer.min.y, outer.max.x - max.x, outer.max.y - max.y});
  }
  // The gap between two boxes along the axis they are apart on (negative: they overlap).
  float GapTo(const Box& o) const {
    return std::max(std::max(o.min.x - max.x, min.x - o.max.x), std::max(o.min.y - max.y, min.y - o.max.y));
  }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
}

// The rect of a UI object in canvas space.
inline Box CanvasBox(const Object* o) {
  Box b;
  const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rt) return b;
  for (const glm::vec3& c : rt->GetCanvasCorners()) b.Add(glm::vec2(c));
  return b;
}

// Where a label's glyphs are drawn, in canvas space (empty for an empty label).
inline Box InkBox(Text* t) {
  Box b;
  if (!t) return b;
  const glm::mat4 toCanvas = t->rectTransform()->localToCanvasMatrix();
  for (const TextCharacter& c : t->textInfo().characters)
    for (const glm::vec2& v : c.vertices) b.Add(glm::vec2(toCanvas * glm::vec4(v, 0.0f, 1.0f)));
  return b;
}

// The reference canvas, 1080 x 1920 about its centre.
inline Box CanvasArea() { return Box{{-540.0f, -960.0f}, {540.0f, 960.0f}}; }

// Labels measure with the renderer's glyphs while this lives.
struct RealGlyphs {
  Text::LayoutFunction before = Text::layoutFunction();
  RealGlyphs() { UiDrawCollector::InstallTextLayout(); }
  ~RealGlyphs() { Text::SetLayoutFunction(before); }
  RealGlyphs(const RealGlyphs&) = delete;
  RealGlyphs& operator=(const RealGlyphs&) = delete;
};

}  // namespace qm::test
