#include "game/ui/ButtonPressPattern.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/BlockUI.h"

namespace qm {

namespace {
Task<> Nothing() { co_return; }

Task<> ReleaseBlockAfter(int ms) {
  co_await Wait(ms);
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(false);
}
}  // namespace

// The press animation starts at once; only the blocker's release waits, in a task of its own that
// does not depend on the screen still existing.
Task<> ButtonPressPattern::ScaleBtn() {
  Object* selected = EventSystem::current().currentSelectedGameObject();
  // Called from code rather than from a click: nothing to animate, nothing to block.
  if (!selected) return Nothing();
  btn = selected;
  Transform* t = &selected->transform();
  KillTweens(t);
  t->SetLocalScale(glm::vec3(0.9f));
  seq = NewSequence();
  seq.Append(TweenScale(t, ScaleTo, ScaleTime)).Append(TweenScale(t, 1.0f, ScaleTime));
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(true);
  return ReleaseBlockAfter(static_cast<int>(ScaleTime * 3000.0f));
}

Task<> ButtonPressPattern::StopEnableOtherButtonInUI(std::vector<Handle<Button>> buttons, int ms) {
  for (auto& b : buttons)
    if (b) b->interactable = false;
  co_await Wait(ms);
  for (auto& b : buttons)
    if (b) b->interactable = true;
}

}  // namespace qm
