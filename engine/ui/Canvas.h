#pragma once
// The root of a UI tree, drawn over the 3D view (overlay). Canvas space is the canvas object's local
// space: origin at the centre of the reference rectangle (1080 x 1920, portrait), x right, y up, in
// canvas units. The canvas keeps its aspect in any window: one uniform scale, centred, with bars on
// the other axis (letterboxing). The renderer and the event system both map through screenMapping().
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace qm {

class RectTransform;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // How canvas units sit in a screen of some size.
  struct ScreenMapping {
    float scale = 1.0f;      // screen pixels per canvas unit
    glm::vec2 offset{0.0f};  // screen pixel of the reference rectangle's bottom-left corner
    glm::vec2 reference{kReferenceWidth, kReferenceHeight};

    static ScreenMapping Fit(float screenWidth, float screenHeight,
                             const glm::vec2& reference = glm::vec2(kReferenceWidth, kReferenceHeight));
    // Canvas space (centre origin) to screen pixels (origin bottom-left), and back.
    glm::vec2 CanvasToScreen(const glm::vec2& canvas) const {
      return offset + (canvas + reference * 0.5f) * scale;
    }
    glm::vec2 ScreenToCanvas(const glm::vec2& screen) const {
      return (screen - offset) / scale - reference * 0.5f;
    }
    // The reference rectangle's part of the screen, in pixels.
    glm::vec2 screenSize() const { return reference * scale; }
  };

  Canvas();
  ~Canvas() override;

  glm::vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  // Canvases with a higher order draw later (on top) and are hit first; equal orders keep creation order.
  int sortingOrder = 0;

  void Awake() override;

  // The canvas's own rect transform (made on demand; its rect is the reference rectangle).
  RectTransform* rectTransform();
  // Mapping for the current Screen size.
  ScreenMapping screenMapping() const;
  glm::vec2 ScreenToCanvasPoint(const glm::vec2& screen) const {
    return screenMapping().ScreenToCanvas(screen);
  }
  glm::vec2 CanvasToScreenPoint(const glm::vec2& canvas) const {
    return screenMapping().CanvasToScreen(canvas);
  }

  // Root canvases (no canvas above them), sorted for drawing: back to front.
  static const std::vector<Canvas*>& all() { return _all; }
  static void SortedForDrawing(std::vector<Canvas*>& out);
  // The canvas a UI object belongs to: the nearest canvas at or above it.
  static Canvas* Of(const Object* o);

 private:
  static inline std::vector<Canvas*> _all;
};

}  // namespace qm
