#pragma once
// A pool's record: the name it is looked up by and the inactive objects waiting to be reused.
// Nothing in the game pools objects yet; the record is kept for the pool that will.
#include <queue>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Tracked.h"

namespace qm {

struct PooledObjectInfo {
  std::string LookUpString;
  std::queue<Handle<Object>> InactiveObjects;
};

}  // namespace qm
