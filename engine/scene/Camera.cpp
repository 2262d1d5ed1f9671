/*
 * Converts points between world, viewport and screen space for a perspective camera and keeps the
 * shared list of existing cameras that main() searches. The screen functions go through viewport
 * space, so the perspective arithmetic sits in ViewportDirection and its inverse,
 * WorldToViewportPoint. Both must agree with projectionMatrix, or picking would drift from what is
 * drawn.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"

namespace qm {

Camera::Camera() { _all.push_back(this); }

Camera::~Camera() {
  auto it = std::find(_all.begin(), _all.end(), this);
  if (it != _all.end()) _all.erase(it);
}

Camera* Camera::main() {
  Camera* fallback = nullptr;
  for (Camera* c : _all) {
    // A camera joins the list in its constructor, before AttachComponent gives it an object. The
    // null test has to come first because isActiveAndEnabled reads that object.
    if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::vec3 Camera::ViewportDirection(const glm::vec2& v) const {
  // With a field of view of 60 degrees this is tan 30, about 0.577: the viewport centre gives (0,
  // 0, 1) and the top edge gives y = 0.577.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  return {(2.0f * v.x - 1.0f) * tanHalf * aspect(), (2.0f * v.y - 1.0f) * tanHalf, 1.0f};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  // Linear in the depth, so a negative depth mirrors through the camera instead of failing.
  const Transform* t = transform();
  // The direction has z = 1, so v.z is depth along the forward axis, not distance from the camera.
  return t->position() + t->rotation() * (ViewportDirection(glm::vec2(v)) * v.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& w) const {
  const Transform* t = transform();
  const glm::vec3 local = glm::inverse(t->rotation()) * (w - t->position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  if (std::abs(local.z) < 1e-12f) return {0.5f, 0.5f, 0.0f};  // on the camera's plane: no projection
  return {(local.x / (local.z * tanHalf * aspect()) + 1.0f) * 0.5f,
          (local.y / (local.z * tanHalf) + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Ray Camera::ViewportPointToRay(const glm::vec2& v) const {
  const Transform* t = transform();
  const glm::vec3 dir = ViewportDirection(v);
  // The start point is scaled from the unnormalised direction, which puts it on the near plane
  // even away from the centre. Ray then normalises the direction.
  return Ray(t->position() + t->rotation() * (dir * nearClipPlane), t->rotation() * dir);
}

Ray Camera::ScreenPointToRay(const glm::vec2& s) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(s, 0.0f))));
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // Flips z after the move to camera space: a point 5 units ahead ends at z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace qm
