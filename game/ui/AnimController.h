#pragma once
// Kept as a scene component; no operation uses it.
#include "engine/scene/Component.h"

namespace qm {

class AnimController : public Component {};

}  // namespace qm
