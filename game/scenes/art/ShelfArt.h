#pragma once
// The look of the three shelf templates: a wooden cubby (board, back panel, sides and top) for the
// plain shelf, a blue cabinet with a single raised slot and a counter badge for the counter shelf,
// and a mint cubby on wheels with arrows for the sliding shelf. Meshes are built once per type and
// shared by every shelf of that type. The board is its own part, so goods leave their soft shadow on
// its top (kBoardTop, shelf-local), where the goods' bases rest.
#include <glm/glm.hpp>

namespace qm {

class Object;
class TextMesh;

class ShelfArt {
 public:
  static constexpr float kBoardTop = -0.925f;
  static constexpr float kSlotTop = -0.725f;  // the counter shelf's raised slot
  static constexpr float kWidth = 4.6f;       // the opening between the sides
  // The front opening, shelf-local: its size and the y of its middle (the lock cover fills it). It is
  // only as tall as the tallest good (GoodsArt::kTallest, 1.89) with a little air above, so a row of
  // goods fills its shelf instead of standing in the bottom third of it.
  static constexpr float kOpeningTop = 1.05f;
  static constexpr glm::vec2 kOpening{4.7f, kOpeningTop - kBoardTop + 0.06f};
  static constexpr float kOpeningCentreY = (kOpeningTop + kBoardTop) * 0.5f;
  // The top bar's middle and the shelf's highest point.
  static constexpr float kTopBarY = kOpeningTop + 0.14f;
  static constexpr float kTop = kTopBarY + 0.14f;
  // The counter shelf's badge hangs on the front of its top bar.
  static constexpr float kBadgeY = kTopBarY;

  // Adds the look of the kind's row (its palette and trim) under `shelf`; unknown values look plain.
  static void BuildShelfLook(Object& shelf, int shelveType);
  // The counter shelf's "{0}/{1}" label: white bold on its badge.
  static void StyleCounterLabel(TextMesh& label);
};

}  // namespace qm
