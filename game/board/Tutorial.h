#pragma once
// The booster tutorial overlay on the level HUD. Seam: the board starts the freeze tutorial
// (Init, then DoTutorialFreeze); its buttons, arrow and sparkle come with the HUD screens.
#include "engine/scene/Component.h"

namespace qm {

class Tutorial : public Component {
 public:
  bool hammerShown = false;
  bool freezeShown = false;

  void Init() {
    gameObject()->SetActive(true);
    hammerShown = freezeShown = false;
  }
  void DoTutorialHammer() { hammerShown = true; }
  void DoTutorialFreeze() { freezeShown = true; }
};

}  // namespace qm
