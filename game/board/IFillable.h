#pragma once
// Declared for things goods can be put into and implemented by none: Shelve::FillGoods serves.
#include <glm/glm.hpp>

namespace qm {

class Transform;

class IFillable {
 public:
  virtual ~IFillable() = default;
  virtual void FillGoods(Transform* transform, const glm::vec3& position, int row, int col) = 0;
};

}  // namespace qm
