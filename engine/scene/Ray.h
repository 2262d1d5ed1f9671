#pragma once
// A half-line: origin and a unit direction.
#include <glm/glm.hpp>

namespace qm {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero and hits nothing.
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    const float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f);
  }
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qm
