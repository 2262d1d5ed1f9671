#pragma once
// A perspective camera. The world is left-handed: x right, y up, +z away from a camera with no
// rotation. Screen points are pixels from the bottom-left of Screen; viewport points run from (0, 0)
// bottom-left to (1, 1) top-right; depths are world units in front of the camera along its forward
// axis. The camera's own scale is ignored.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ray.h"

namespace qm {

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The first active camera tagged "MainCamera"; without one, the first active camera; else none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras() { return _all; }

  // Width over height of Screen.
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;      // z = depth
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;  // z = depth
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;       // z = depth (negative behind)
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // Starts on the near plane, through the screen point.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  // For the renderer, in OpenGL conventions: the view matrix maps world space to a right-handed eye
  // space looking down -z (the left-handed world's +z in front of the camera becomes -z), and the
  // projection is the usual GL perspective with clip depth -1..1.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

 private:
  // Camera-space direction (x right, y up, z forward) through a viewport point, at depth 1.
  glm::vec3 ViewportDirection(const glm::vec2& viewport) const;

  static inline std::vector<Camera*> _all;
};

}  // namespace qm
