/*
 * Works out world poses on demand by walking up the _parent chain; nothing is cached, so local
 * setters have nothing to invalidate, but each world query costs time in proportion to depth.
 * World setters convert into the parent's space and store only local values. Hierarchy edits keep
 * _parent and the parent's _children in step, while the order of roots is left to Object.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace qm {

// Scale acts on a point first, then rotation, then translation: with scale 2, no rotation and
// position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (const Transform* p = _parent; p; p = p->_parent) m = p->localMatrix() * m;
  return m;
}

glm::vec3 Transform::position() const {
  if (!_parent) return _localPosition;
  return glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
  // Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) is stored as
  // local (2, 0, 0).
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

glm::quat Transform::rotation() const {
  glm::quat q = _localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& q) {
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// child sits under a parent with unequal scales.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Unlinks both sides of the parent link but leaves the scene's root list alone.
void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  _parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // would make a loop
  glm::vec3 wp{}, ws{};
  glm::quat wr{};
  if (worldPositionStays) {
    // The world pose has to be read before relinking, because these getters walk the current
    // parent chain.
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  const bool wasActive = _object->activeInHierarchy();
  DetachFromParent();
  _parent = newParent;
  if (newParent) newParent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3. A parent scale near zero can't be
    // divided out, so the world value is kept as it is.
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  _object->OnHierarchyChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[index];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return _object->RootSiblingIndex();
  auto& sib = _parent->_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    _object->SetRootSiblingIndex(index);
    return;
  }
  auto& sib = _parent->_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts the siblings left after removal: moving A to 1 in A, B, C gives B, A, C.
  // Clamping also lets SetAsLastSibling pass a huge index.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first match at each level and never backtracks: with two children named "A", the path
// "A/B" looks only inside the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->_object->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* p = this; p; p = p->_parent)
    if (p == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of EulerToQuat: R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  // Near 90 degrees of x (beyond about 89.2) y and z turn about the same axis and the usual atan2
  // inputs shrink towards zero, so z is fixed at 0 and y carries the whole turn.
  if (std::abs(sx) < 0.9999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 needs the added 360 to become 270. Rounding noise such as
    // -0.0001 would then read 359.9999, so it snaps to 0.
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9995f) deg = 0.0f;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace qm
