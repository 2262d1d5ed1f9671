#pragma once
// The board as it stands: one plain record, owned by GameManager and handed by reference to the
// parts that build, drag, match and end it. GameManager's public names (shelvesList, allGoods ...)
// are references into it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/Sequence.h"
#include "game/board/Shelve.h"

namespace qm {

// What the drag knows of the move in progress and the last one.
struct LastMove {
  GoodsRow oldRow, newRow;
  std::vector<int> spots;  // the free spots of the shelf dropped on
  int chosenSpot = 0;
  Sequence seq;  // the good's flight to its spot or back home
};

struct LiveBoard {
  std::vector<Handle<Shelve>> shelves;  // by shelveIndex
  std::vector<Handle<Shelve>> locked;   // the shelves built locked, in board order
  std::vector<Handle<Goods>> goods;     // every good still in play
  std::vector<glm::vec3> spots;         // the spot table the deal places goods by
  Handle<Shelve> last;                  // the shelf last built or last stepped forward
  LastMove move;
  bool completing = false;  // from the last good gone until the well-done dialog is up

  // The shelf at `index`, or null.
  Shelve* ShelfAt(int index) const {
    if (index < 0 || index >= static_cast<int>(shelves.size())) return nullptr;
    return shelves[static_cast<size_t>(index)].get();
  }
};

// The spot table: where spots 0 to 2 stand on a shelf, shared by every shelf.
const std::vector<glm::vec3>& SpotTable();
// A spot's place (clamped to 0 to 2).
const glm::vec3& SpotPosition(int spot);

}  // namespace qm
