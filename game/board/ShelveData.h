#pragma once
// One shelf of a level layout: its template type, lock, world position and the level's camera zoom.
#include <nlohmann/json_fwd.hpp>

#include "game/board/Vector3S.h"

namespace qm {

struct ShelveData {
  int type = 0;  // a ShelfKind value (ShelfKindDef.h)
  bool locked = false;
  int lockCount = 0;
  Vector3S position;
  float zoomSize = 16.5f;

  bool operator==(const ShelveData& o) const {
    return type == o.type && locked == o.locked && lockCount == o.lockCount && position == o.position &&
           zoomSize == o.zoomSize;
  }
};

void to_json(nlohmann::json& j, const ShelveData& d);

}  // namespace qm
