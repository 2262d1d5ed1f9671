#pragma once
// The full-screen input blocker: while its object is active, a transparent panel over every screen
// swallows all touches. Animations raise it and lower it themselves; there is no counting, so the
// first holder to finish releases it for everyone.
#include "engine/scene/Component.h"

namespace qm {

class BlockUI : public Component {
 public:
  static BlockUI* Instance();  // the live one of the loaded scenes, bound in its scene's context

  void Awake() override;
  void OnDestroy() override;

  // Shows or hides the blocker's object.
  void SetActive(bool on);
  bool IsActive() const;

 private:
};

}  // namespace qm
