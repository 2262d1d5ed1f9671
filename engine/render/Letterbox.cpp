/*
 * Fits the largest centred rectangle of a given aspect into a window; sizes that are not positive
 * give an empty box.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace qm {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, float aspectW, float aspectH) {
  Letterbox box;
  if (windowWidth <= 0 || windowHeight <= 0 || aspectW <= 0 || aspectH <= 0) return box;
  const double aspect = double(aspectW) / double(aspectH);
  // A 1920 x 1080 window (1.78 against 0.5625) keeps its height: width 607.5 rounds to 608 and x
  // is 656.
  if (double(windowWidth) / windowHeight > aspect) {
    box.height = windowHeight;
    box.width = std::max(1, int(std::lround(windowHeight * aspect)));
  } else {
    box.width = windowWidth;
    box.height = std::max(1, int(std::lround(windowWidth / aspect)));
  }
  box.width = std::min(box.width, windowWidth);
  box.height = std::min(box.height, windowHeight);
  box.x = (windowWidth - box.width) / 2;
  box.y = (windowHeight - box.height) / 2;
  return box;
}

bool Letterbox::Contains(const glm::vec2& p) const {
  return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
}

}  // namespace qm
