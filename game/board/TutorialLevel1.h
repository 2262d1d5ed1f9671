#pragma once
// The level-1 tutorial: two guided moves (the good of type 5 from shelf 0 to shelf 1, then the
// good of type 1 from shelf 0 to shelf 2) while only the shelves of the current step can be
// touched. The overlay's arrow, hint pictures and caption label are drawn by the tutorial screen;
// this keeps the step, the caption text and the shelves' colliders.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/board/Shelve.h"

namespace qm {

class TutorialLevel1 : public Component {
 public:
  int step = 0;  // 0 inactive, 1..4 the current step
  std::string caption;
  std::vector<Handle<Shelve>> allShelves;
  bool good1Shown = false, good2Shown = false, arrowShown = false;

  void Init(const std::vector<Handle<Shelve>>& shelves);
  void DoMove1(Object* shelve);
  void DoMove2(Object* shelve, int goodType);
  void DoMove3(Object* shelve);
  void DoMove4(Object* shelve, int goodType);
  void Disable();

 private:
  void EnableCollider(size_t index, bool on);
};

}  // namespace qm
