/*
 * Numbers manager types from 0 upwards, one sequence for every SceneContext.
 */
#include "engine/scene/SceneContext.h"

namespace qm {

size_t SceneContext::NextSlot() {
  static size_t next = 0;
  return next++;
}

}  // namespace qm
