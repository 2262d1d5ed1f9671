#pragma once
// The board's class-wide events. GameManager keeps their old names as aliases (OnDestroyAllGoods
// ...), so followers and the shelves and goods that listen need not include the controller.
#include "engine/scene/Event.h"

namespace qm {

struct BoardEvents {
  static inline Event<> destroyAllGoods;
  static inline Event<int> moveGoodSuccessfully;  // a good came to rest on this shelf
  static inline Event<int> currentLevelChange;
  // The drag's moments, for the tutorials and the HUD's countdown: a good picked up (shelf, type);
  // a good released over a shelf (that shelf), before it moves; a good moved (from, to shelf).
  static inline Event<int, int> goodPicked;
  static inline Event<int> goodReleased;
  static inline Event<int, int> goodMoved;
  // A front row of this type matched (the weekly find counts its model's).
  static inline Event<int> goodsMatched;
};

}  // namespace qm
