#pragma once
// A good's silhouette as the player sees it from the board camera (which looks straight along +z
// from far away, so an orthographic front view is faithful): a binary mask rasterised on the CPU
// from the mesh's triangles, in a fixed window around the good's pivot so size differences count.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"

namespace qm::test {

struct Silhouette {
  static constexpr int kSize = 100;
  // The window: x in [-1, 1], y in [-0.5, 1.5] scene units around the pivot, room for the tallest
  // good (GoodsArt::kTallest) at 0.02 units a pixel.
  static constexpr float kMinX = -1.0f, kMinY = -0.5f, kSpan = 2.0f;
  static constexpr float kUnitsPerPixel = kSpan / kSize;

  std::vector<uint8_t> mask = std::vector<uint8_t>(kSize * kSize, 0);
  std::vector<float> distance;  // to the nearest set pixel, in pixels
  int area = 0;

  static Silhouette Of(const Mesh& mesh) {
    Silhouette s;
    auto px = [](const glm::vec3& p) {
      return glm::vec2((p.x - kMinX) / kUnitsPerPixel, (p.y - kMinY) / kUnitsPerPixel);
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const glm::vec2 a = px(mesh.vertices[mesh.indices[i]].position);
      const glm::vec2 b = px(mesh.vertices[mesh.indices[i + 1]].position);
      const glm::vec2 c = px(mesh.vertices[mesh.indices[i + 2]].position);
      const float area2 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      if (std::abs(area2) < 1e-9f) continue;
      const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
      const int x1 = std::min(kSize - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(kSize - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 p(x + 0.5f, y + 0.5f);
          const float w0 = (b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x);
          const float w1 = (c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x);
          const float w2 = (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
          const bool inside = area2 > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
          if (inside) s.mask[size_t(y * kSize + x)] = 1;
        }
      }
    }
    for (uint8_t m : s.mask) s.area += m;
    s.BuildDistance();
    return s;
  }

  // Two-pass chamfer distance (3-4 weights, scaled to pixels).
  void BuildDistance() {
    const float inf = 1e9f;
    distance.assign(mask.size(), inf);
    for (size_t i = 0; i < mask.size(); ++i)
      if (mask[i]) distance[i] = 0;
    auto at = [&](int x, int y) -> float& { return distance[size_t(y * kSize + x)]; };
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float& d = at(x, y);
        if (x > 0) d = std::min(d, at(x - 1, y) + 1.0f);
        if (y > 0) d = std::min(d, at(x, y - 1) + 1.0f);
        if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + 1.414f);
        if (x + 1 < kSize && y > 0) d = std::min(d, at(x + 1, y - 1) + 1.414f);
      }
    for (int y = kSize - 1; y >= 0; --y)
      for (int x = kSize - 1; x >= 0; --x) {
        float& d = at(x, y);
        if (x + 1 < kSize) d = std::min(d, at(x + 1, y) + 1.0f);
        if (y + 1 < kSize) d = std::min(d, at(x, y + 1) + 1.0f);
        if (x + 1 < kSize && y + 1 < kSize) d = std::min(d, at(x + 1, y + 1) + 1.414f);
        if (x > 0 && y + 1 < kSize) d = std::min(d, at(x - 1, y + 1) + 1.414f);
      }
  }

  static float IoU(const Silhouette& a, const Silhouette& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) {
      both += a.mask[i] & b.mask[i];
      either += a.mask[i] | b.mask[i];
    }
    return either ? float(both) / float(either) : 1.0f;
  }

  // The farthest any part of one outline lies from the other shape, in scene units.
  static float Hausdorff(const Silhouette& a, const Silhouette& b) {
    float d = 0;
    for (size_t i = 0; i < a.mask.size(); ++i) {
      if (a.mask[i]) d = std::max(d, b.distance[i]);
      if (b.mask[i]) d = std::max(d, a.distance[i]);
    }
    return d * kUnitsPerPixel;
  }
};

}  // namespace qm::test
