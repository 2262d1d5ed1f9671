#pragma once
// The booster tutorial overlay on the level HUD: a tutorial copy of a booster's button (on its
// unlock level, as its row cues it) with a sparkle and a bobbing arrow; pressing it fires the
// booster once for free and reveals the real button.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Button;
class RectTransform;
class SkeletonGraphic;
struct BoosterDef;

class Tutorial : public Component {
 public:
  // The copies, one per booster in button order; the two named ones are among them.
  std::vector<Handle<Button>> buttons;
  Handle<Button> buttonHammer;
  Handle<Button> buttonFreeze;
  Handle<Button> buttonFreezeReal;  // set with the scene, not used
  Handle<RectTransform> arrow;
  Handle<SkeletonGraphic> spark;

  void OnEnable() override;
  void OnDisable() override;

  // Takes the copies and finds the named ones among them.
  void SetButtons(std::vector<Handle<Button>> copies);
  void Init();
  void DoTutorial(const BoosterDef& def);
  void DoTutorialHammer();
  void DoTutorialFreeze();
  // A press on a copy: the booster's free use, and its real button shows.
  void OnPress(const BoosterDef& def);
  void OnHammer();
  void OnFreeze();
  // Ends a tutorial left unfinished (its level was left): the overlay would cover the real button.
  void Dismiss();

 private:
  Button* ButtonOf(const BoosterDef& def) const;
  void Present(Button* button, float x);
  EventToken _sparkToken = 0;
  bool _listening = false;
};

}  // namespace qm
