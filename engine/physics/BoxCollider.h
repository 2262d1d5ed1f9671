#pragma once
// An oriented box for ray casts: center and size in the object's local space, so it follows the
// object's world position, rotation and scale. The component's enabled flag switches it on and off.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ray.h"

namespace qm {

class BoxCollider : public Component {
 public:
  BoxCollider();
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
  ~BoxCollider() override;

  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  // True when ray casts can hit it: enabled, on an active object, not being destroyed.
  bool canBeHit() const;
  // The hit of this box alone (ignoring whether it can be hit), nearer than maxDistance. A ray that
  // starts inside the box does not hit it.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

  // Every live box collider, in creation order.
  static const std::vector<BoxCollider*>& all() { return _all; }

 private:
  static inline std::vector<BoxCollider*> _all;
};

}  // namespace qm
