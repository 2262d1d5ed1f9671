#pragma once
// The sliding shelf: drifts sideways a fixed step every frame and wraps around past the screen's
// edges. Its goods ride along as its children; otherwise it is a plain shelf.
#include <glm/glm.hpp>

#include "game/board/Shelve.h"

namespace qm {

class MovingShelve : public Shelve {
 public:
  float _speed = 40.0f;
  glm::vec3 _targetPosition{0.0f};
  int directionModifier = 1;

  void SetDirection(bool isRight) { directionModifier = isRight ? 1 : -1; }
  void Update() override;
};

}  // namespace qm
