#pragma once
// The board's rules in plain values, with no scene behind them: what a level token deals, which
// shelf takes a drop, which offers room for a move, what a match is. The board and the solver both
// ask these, so the two cannot drift apart.
namespace qm::BoardRules {

constexpr int kCounterShelf = 1;  // shelveType of a counter shelf: it gives goods, never takes one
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

// A drop may land here: not a counter shelf, a free spot in the front row.
constexpr bool TakesDrop(int shelveType, int frontCount) {
  return shelveType != kCounterShelf && frontCount < kRowSize;
}

// The shelf keeps the level alive: open, not a counter shelf, two goods or fewer in front.
constexpr bool OffersRoom(int shelveType, bool locked, int frontCount) {
  return frontCount <= kRowSize - 1 && !locked && shelveType != kCounterShelf;
}

// A front row matches: three goods of one type.
constexpr bool IsMatch(int frontCount, int first, int second, int third) {
  return frontCount == kRowSize && first == second && second == third;
}

}  // namespace qm::BoardRules
