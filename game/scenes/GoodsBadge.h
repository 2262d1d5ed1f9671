#pragma once
// A flat picture of a good kind for the canvas (the weekly model, the new-goods reveal): the kind's
// outline in its main colour, its second colour as a band or cap, and a shine. Internal to
// game/scenes.
#include <glm/glm.hpp>
#include <string>

namespace qm {

class Object;
struct GoodsKind;

// Builds the badge centred at `pos`, `size` across; returns its root. The kind comes from the
// catalogue the scene loaded (BoardDef::catalogue).
Object* GoodsBadge(Object* parent, const std::string& name, glm::vec2 pos, float size, const GoodsKind& kind);

}  // namespace qm
