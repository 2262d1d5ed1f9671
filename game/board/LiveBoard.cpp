/*
 * Keeps the one table of shelf spots, built on first use; an index outside it is clamped, so 5
 * reads spot 2.
 */
#include "game/board/LiveBoard.h"

#include <algorithm>

namespace qm {

const std::vector<glm::vec3>& SpotTable() {
  static const std::vector<glm::vec3> spots{
      {-1.45f, -0.45f, 0.0f}, {0.0f, -0.45f, 0.0f}, {1.45f, -0.45f, 0.0f}};
  return spots;
}

const glm::vec3& SpotPosition(int spot) { return SpotTable()[static_cast<size_t>(std::clamp(spot, 0, 2))]; }

}  // namespace qm
