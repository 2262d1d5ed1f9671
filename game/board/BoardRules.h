#pragma once
// The board's rules in plain values, with no scene behind them: what a level token deals, which
// shelf takes a drop, which offers room for a move, what a match is. The board and the solver both
// ask these, so the two cannot drift apart.
namespace qm::BoardRules {

constexpr int kRowSize = 3;

struct Token {
  bool empty = true;
  bool mystery = false;  // dealt with the mystery look
  int type = -1;         // the good's type
};

// A level token: 0 an empty spot, 1-999 a good of type value - 1, 1001 and above a mystery good of
// type value - 1001.
constexpr Token ReadToken(int value) {
  if (value == 0) return {};
  const bool mystery = value >= 1001;
  return {false, mystery, (mystery ? value - 1000 : value) - 1};
}

// A drop may land here: its kind takes drops (ShelfKindDef::takesDrops), a free spot in the front
// row.
constexpr bool TakesDrop(bool takesDrops, int frontCount) { return takesDrops && frontCount < kRowSize; }
bool TakesDrop(int, int) = delete;  // a shelf's type number is not its flag

// The shelf keeps the level alive: its kind offers room (ShelfKindDef::offersRoom), open, two goods
// or fewer in front.
constexpr bool OffersRoom(bool offersRoom, bool locked, int frontCount) {
  return frontCount <= kRowSize - 1 && !locked && offersRoom;
}
bool OffersRoom(int, bool, int) = delete;

// A front row matches: three goods of one type.
constexpr bool IsMatch(int frontCount, int first, int second, int third) {
  return frontCount == kRowSize && first == second && second == third;
}

}  // namespace qm::BoardRules
