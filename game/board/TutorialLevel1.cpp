/*
 * Steps through two guided drags by switching captions, hint flags and shelf colliders. The moves
 * do not check the current step, so the caller must make them in order after Init.
 */
#include "game/board/TutorialLevel1.h"

namespace qm {

void TutorialLevel1::EnableCollider(size_t index, bool on) {
  if (index < allShelves.size())
    if (Shelve* s = allShelves[index].get()) s->EnableBoxCollider(on);
}

void TutorialLevel1::Init(const std::vector<Handle<Shelve>>& shelves) {
  allShelves = shelves;
  gameObject()->SetActive(true);
  arrowShown = false;
  caption = "";
  step = 0;
  // Only shelf 0 can be touched at first.
  for (size_t i = 0; i < allShelves.size(); ++i) EnableCollider(i, i == 0);
}

void TutorialLevel1::DoMove1(Object*) {
  arrowShown = true;
  caption = "Touch good to pick up!";
  step = 1;
}

void TutorialLevel1::DoMove2(Object*, int goodType) {
  // Picking up another kind changes nothing, so the step waits for the right good.
  if (goodType != 5) return;
  arrowShown = true;
  good1Shown = true;
  caption = "Drag then drop to a new shelve to match";
  step = 2;
  EnableCollider(1, true);
}

void TutorialLevel1::DoMove3(Object*) {
  good1Shown = false;
  arrowShown = true;
  // Closes the first target again, leaving shelf 0 as the one to pick from.
  EnableCollider(1, false);
  caption = "Touch good to pick up!";
  step = 3;
}

void TutorialLevel1::DoMove4(Object*, int goodType) {
  if (goodType != 1) return;
  good2Shown = true;
  arrowShown = true;
  EnableCollider(2, true);
  caption = "Drag then drop to a new shelve to match";
  step = 4;
}

void TutorialLevel1::Disable() {
  good2Shown = false;
  gameObject()->SetActive(false);
  step = 0;
}

}  // namespace qm
