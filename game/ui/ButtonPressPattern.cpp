#include "game/ui/ButtonPressPattern.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/BlockUI.h"

namespace qm {

Task<> ButtonPressPattern::ScaleBtn() {
  Object* selected = EventSystem::current().currentSelectedGameObject();
  // Called from code rather than from a click: nothing to animate, nothing to block.
  if (!selected) co_return;
  btn = selected;
  Transform* t = &selected->transform();
  KillTweens(t);
  t->SetLocalScale(glm::vec3(0.9f));
  seq = NewSequence();
  seq.Append(TweenScale(t, ScaleTo, ScaleTime)).Append(TweenScale(t, 1.0f, ScaleTime));
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(true);
  co_await Wait(static_cast<int>(ScaleTime * 3000.0f));
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(false);
}

Task<> ButtonPressPattern::StopEnableOtherButtonInUI(std::vector<Handle<Button>> buttons, int ms) {
  for (auto& b : buttons)
    if (b) b->interactable = false;
  co_await Wait(ms);
  for (auto& b : buttons)
    if (b) b->interactable = true;
}

}  // namespace qm
