/*
 * Tests a ray against each live collider in turn, a linear scan with no spatial index, and keeps
 * either the closest hit or a sorted list.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

namespace qm {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  for (BoxCollider* c : BoxCollider::all()) {
    if (!c->canBeHit()) continue;
    auto h = c->Raycast(ray, maxDistance);
    // The caller's hit.distance means nothing until found is set, so it is compared only then.
    if (h && (!found || h->distance < hit.distance)) {
      hit = *h;
      found = true;
    }
  }
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* c : BoxCollider::all())
    if (c->canBeHit())
      if (auto h = c->Raycast(ray, maxDistance)) hits.push_back(*h);
  // Stable, so hits at equal distance stay in creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace qm
