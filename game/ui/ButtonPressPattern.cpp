#include "game/ui/ButtonPressPattern.h"

#include <cmath>
#include <map>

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

namespace {
// Locks on one button overlap (a match's lock, a tap's, the next match's): the button comes back
// when the last of them ends, not the first. The count lives as long as some lock holds.
std::map<std::pair<uint32_t, uint32_t>, int>& Holds() {
  static std::map<std::pair<uint32_t, uint32_t>, int> holds;
  return holds;
}

struct ButtonHold {
  std::vector<Handle<Button>> buttons;
  explicit ButtonHold(std::vector<Handle<Button>> list) : buttons(std::move(list)) {
    for (auto& b : buttons)
      if (b) {
        ++Holds()[Key(b)];
        b->interactable = false;
      }
  }
  // Ends with the wait, or when the wait is dropped.
  ~ButtonHold() {
    for (auto& b : buttons) {
      auto it = Holds().find(Key(b));
      if (it == Holds().end() || --it->second > 0) continue;
      Holds().erase(it);
      if (b) b->interactable = true;
    }
  }
  ButtonHold(const ButtonHold&) = delete;
  ButtonHold& operator=(const ButtonHold&) = delete;
  static std::pair<uint32_t, uint32_t> Key(const Handle<Button>& b) {
    return {b.ref().index, b.ref().generation};
  }
};
}  // namespace

Task<> ButtonPressPattern::StopEnableOtherButtonInUI(std::vector<Handle<Button>> buttons, int ms) {
  ButtonHold hold(std::move(buttons));
  co_await Wait(ms);
}

bool ButtonPressPattern::ButtonHeld(const Button* button) {
  const TrackRef ref(button);
  return Holds().count({ref.index, ref.generation}) > 0;
}

}  // namespace qm
