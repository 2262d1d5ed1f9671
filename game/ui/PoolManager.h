#pragma once
// Kept as a scene component; no operation uses it (pooled entries are PooledObjectInfo).
#include "engine/scene/Component.h"

namespace qm {

class PoolManager : public Component {};

}  // namespace qm
