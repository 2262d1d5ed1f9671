#pragma once
// Placed in the scene for object pooling; it has no operations of its own.
#include "engine/scene/Component.h"

namespace qm {

class PoolManager : public Component {};

}  // namespace qm
