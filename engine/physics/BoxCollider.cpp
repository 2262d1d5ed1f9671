#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Object.h"

namespace qm {

Object* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

BoxCollider::BoxCollider() { _all.push_back(this); }

BoxCollider::BoxCollider(const glm::vec3& s, const glm::vec3& c) : center(c), size(s) {
  _all.push_back(this);
}

BoxCollider::~BoxCollider() {
  auto it = std::find(_all.begin(), _all.end(), this);
  if (it != _all.end()) _all.erase(it);
}

bool BoxCollider::canBeHit() const { return gameObject() && isActiveAndEnabled(); }

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  if (!gameObject() || ray.direction == glm::vec3(0.0f)) return std::nullopt;
  // Into the box's local space. The map is affine, so the ray parameter is the same on both
  // sides: a local hit at t is a world hit at distance t along the unit world direction.
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = glm::abs(size) * 0.5f;
  const glm::vec3 lo = center - half;
  const glm::vec3 hi = center + half;

  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = -1;
  float nearSign = 0.0f;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a];
    float t1 = (hi[a] - o[a]) / d[a];
    float sign = -1.0f;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = a;
      nearSign = sign;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return std::nullopt;

  RaycastHit hit;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  glm::vec3 localNormal(0.0f);
  localNormal[nearAxis] = nearSign;
  // Normals go to world space by the inverse transpose; the sign check keeps it facing the ray.
  glm::vec3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
  const float len = glm::length(n);
  hit.normal = len > 0.0f ? n / len : glm::vec3(0.0f);
  if (glm::dot(hit.normal, ray.direction) > 0.0f) hit.normal = -hit.normal;
  return hit;
}

}  // namespace qm
