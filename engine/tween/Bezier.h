#pragma once
// The point on a cubic Bezier segment: from `start` (leaving towards `startControl`) to `end`
// (arriving from the direction of `endControl`), at t in 0..1 (t outside extrapolates).
#include <glm/glm.hpp>

namespace qm {

inline glm::vec3 CubicBezierPoint(const glm::vec3& start, const glm::vec3& startControl,
                                  const glm::vec3& endControl, const glm::vec3& end, float t) {
  const float u = 1.0f - t;
  return u * u * u * start + 3.0f * u * u * t * startControl + 3.0f * u * t * t * endControl +
         t * t * t * end;
}

}  // namespace qm
