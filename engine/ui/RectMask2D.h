#pragma once
// Clips the object's children to its rect, for drawing and for UI ray casts. The clip is the rect's
// axis-aligned bounds in canvas space.
#include "engine/scene/Component.h"

namespace qm {

class RectMask2D final : public Component {};

}  // namespace qm
