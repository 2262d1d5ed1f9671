#pragma once
// Kept as declared; no operation uses it (dealing calls Shelve::FillGoods).
#include <glm/glm.hpp>

namespace qm {

class Transform;

class IFillable {
 public:
  virtual ~IFillable() = default;
  virtual void FillGoods(Transform* transform, const glm::vec3& position, int row, int col) = 0;
};

}  // namespace qm
