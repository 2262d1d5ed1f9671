#pragma once
// Where the portrait reference canvas (1080 x 1920) sits in a window of any size: the largest rectangle
// of the canvas's aspect, centred, with bars on the other sides. The 3D view and the UI both draw into
// it, so the game's "screen" is this rectangle and window input is mapped into it.
#include <glm/glm.hpp>

namespace qm {

struct Letterbox {
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // In window pixels, origin bottom-left.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  static Letterbox Fit(int windowWidth, int windowHeight, float aspectW = kReferenceWidth,
                       float aspectH = kReferenceHeight);
  // Window pixel (origin bottom-left) to game-screen pixel (origin the rectangle's bottom-left).
  glm::vec2 WindowToScreen(const glm::vec2& p) const { return p - glm::vec2(float(x), float(y)); }
  bool Contains(const glm::vec2& windowPoint) const;
  // Screen pixels per reference-canvas unit.
  float CanvasScale() const { return width / kReferenceWidth; }
};

}  // namespace qm
