#include "game/board/MovingShelve.h"

namespace qm {

void MovingShelve::Update() {
  Transform* t = transform();
  glm::vec3 p = t->position();
  if (p.x > 22.5f) {
    p.x = -18.0f;
    t->SetPosition(p);
  } else if (p.x < -22.5f) {
    p.x = 18.0f;
    t->SetPosition(p);
  }
  _targetPosition = p + glm::vec3(0.015f * static_cast<float>(directionModifier), 0.0f, 0.0f);
  // Move towards the target by at most _speed (one frame's step; the default speed always arrives).
  glm::vec3 d = _targetPosition - p;
  float len = glm::length(d);
  t->SetPosition(len <= _speed || len == 0.0f ? _targetPosition : p + d / len * _speed);
}

}  // namespace qm
