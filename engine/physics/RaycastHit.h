#pragma once
// What a ray cast hit.
#include <glm/glm.hpp>

namespace qm {

class BoxCollider;
class Object;
class Transform;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // world space, unit, facing the ray
  float distance = 0.0f;   // from the ray's origin, world units

  Object* gameObject() const;
  Transform* transform() const;
};

}  // namespace qm
