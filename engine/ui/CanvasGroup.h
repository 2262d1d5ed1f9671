#pragma once
// Opacity and input switches for a whole UI subtree. Alpha multiplies down the tree; a group that
// is not interactable makes every control below it ignore presses; one that does not block raycasts
// lets presses through its whole subtree. A group with ignoreParentGroups stops the walk upwards.
#include "engine/scene/Component.h"

namespace qm {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups at and above the object.
  static float EffectiveAlpha(const Object* o);
  // False when an enabled group at or above the object is not interactable.
  static bool AllowsInteraction(const Object* o);
  // False when an enabled group at or above the object does not block raycasts.
  static bool AllowsRaycasts(const Object* o);
};

}  // namespace qm
