#pragma once
// Sits on a locked shelf's glass (its own touch target) and names the shelf it covers, so a touch
// on it finds its shelf without walking the art's parents.
#include "engine/scene/Component.h"
#include "game/board/Shelve.h"

namespace qm {

class ShelfGlass : public Component {
 public:
  Handle<Shelve> shelf;
};

}  // namespace qm
