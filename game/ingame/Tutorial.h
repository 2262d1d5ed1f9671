#pragma once
// The booster tutorial overlay on the level HUD: a tutorial copy of the hammer (level 4) or freeze
// (level 7) button with a sparkle and a bobbing arrow; pressing it fires the booster once for free
// and reveals the real button.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Button;
class RectTransform;
class SkeletonGraphic;

class Tutorial : public Component {
 public:
  Handle<Button> buttonHammer;
  Handle<Button> buttonFreeze;
  Handle<Button> buttonFreezeReal;  // set with the scene, not used
  Handle<RectTransform> arrow;
  Handle<SkeletonGraphic> spark;

  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void DoTutorialHammer();
  void DoTutorialFreeze();
  void OnHammer();
  void OnFreeze();
  // Ends a tutorial left unfinished (its level was left): the overlay would cover the real button.
  void Dismiss();

 private:
  void Present(Button* button, float x, bool stopSparkTweens);
  EventToken _sparkToken = 0;
  bool _listening = false;
};

}  // namespace qm
