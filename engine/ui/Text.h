#pragma once
// A label on the canvas. Its character mesh (textInfo) is laid out on demand when the string, size,
// style or rect changed, by the layout function the renderer installs (real glyph metrics); headless
// runs without one use a fixed-advance layout, so character counts and rough extents still hold.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMeshInfo.h"

namespace qm {

class Text : public Graphic {
 public:
  // Fills `out` (reusing its storage) with the label's layout in a rect of the given size; the
  // quads are relative to the rect's bottom-left corner, the Text moves them into its rect space.
  using LayoutFunction = void (*)(const Text& text, const glm::vec2& rectSize, TextMeshInfo& out);

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 48.0f;  // canvas units (em size)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = true;
  bool wrap = true;       // break lines at spaces to stay inside the rect's width
  bool autoSize = false;  // shrink down to minSize until the text fits the rect
  float minSize = 18.0f;
  float lineSpacing = 1.0f;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 3.0f;  // canvas units
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
  glm::vec2 shadowOffset{0.0f, -4.0f};

  // The character mesh, laid out again first when anything it depends on changed.
  const TextMeshInfo& textInfo();
  // Lays out now, dropping changes effects made to the mesh; returns the mesh for them to edit.
  TextMeshInfo& ForceMeshUpdate();
  // The mesh as it stands, for effects that edit it after ForceMeshUpdate.
  TextMeshInfo& mutableTextInfo() { return _info; }
  // Width and height the laid-out text takes.
  glm::vec2 preferredSize() { return textInfo().size; }

  static void SetLayoutFunction(LayoutFunction fn) { _layout = fn ? fn : &FixedAdvanceLayout; }
  static LayoutFunction layoutFunction() { return _layout; }
  // The headless stand-in: every character advances 0.55 em (0.6 bold), lines are 1.2 em apart.
  static void FixedAdvanceLayout(const Text& text, const glm::vec2& rectSize, TextMeshInfo& out);

 private:
  struct Inputs {
    std::string text;
    float fontSize = -1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false, wrap = false, autoSize = false;
    float minSize = 0.0f, lineSpacing = 0.0f;
    glm::vec2 rectSize{-1.0f};
    LayoutFunction layout = nullptr;
  };
  bool InputsChanged(const glm::vec2& rectSize) const;
  void Layout();

  TextMeshInfo _info;
  Inputs _laidOut;
  static inline LayoutFunction _layout = &FixedAdvanceLayout;
};

}  // namespace qm
