#pragma once
// The star chest button. The board calls it when a level is won, to move the level's stars into
// the chest. The chest's drawing and opening come with the star chest screen.
#include "engine/scene/Component.h"

namespace qm {

class ChestStarBtn : public Component {
 public:
  // "starAmount" += "chestStarAmount", "chestStarAmount" = 0. The reward item's label ("+{0}")
  // belongs to the chest's screen and is not drawn here.
  void SaveDataAfterComplete();
};

}  // namespace qm
