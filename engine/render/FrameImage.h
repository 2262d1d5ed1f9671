#pragma once
// A captured frame: RGBA8, rows from the top, as a PNG stores them.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace qm {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y) with y counted from the top; out-of-range reads give transparent black.
  glm::u8vec4 At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
  }
};

}  // namespace qm
