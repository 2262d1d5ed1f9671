#pragma once
// Ray casts against the box colliders that can be hit (enabled, on active objects).
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ray.h"

namespace qm {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit; false (and hit untouched) when nothing is hit. Equal distances keep the
  // collider made first.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
};

}  // namespace qm
