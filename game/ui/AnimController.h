#pragma once
// Placed on animated objects in the scene; it has no operations of its own.
#include "engine/scene/Component.h"

namespace qm {

class AnimController : public Component {};

}  // namespace qm
