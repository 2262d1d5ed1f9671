// The board's rules in plain values, which the board and the solver both ask.
#include <gtest/gtest.h>

#include "game/board/BoardRules.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/solver/SolverBoard.h"

namespace qm::test {
namespace {

TEST(BoardRules, TokensDealTypesAndTheMysteryLook) {
  struct Case {
    int token;
    bool empty, mystery;
    int type;
  } cases[] = {{0, true, false, -1},     {1, false, false, 0},   {7, false, false, 6},
               {999, false, false, 998}, {1001, false, true, 0}, {1007, false, true, 6}};
  for (const Case& c : cases) {
    const BoardRules::Token t = BoardRules::ReadToken(c.token);
    EXPECT_EQ(t.empty, c.empty) << c.token;
    EXPECT_EQ(t.mystery, c.mystery) << c.token;
    EXPECT_EQ(t.type, c.type) << c.token;
    EXPECT_EQ(SolverBoard::TypeOfToken(c.token), c.type) << c.token;  // the solver reads them alike
  }
}

TEST(BoardRules, DropsRoomAndMatches) {
  // Each kind's row keeps the rules the shelves have always had; values the game does not know
  // (a newer file, a typo) read as plain, as their look does.
  struct Case {
    int value;
    bool takesDrops, offersRoom;
    int hintId;  // saved in "shownShelfHints": the numbers keep their meaning
    int readsAs;
  } cases[] = {{0, true, true, 0, 0}, {1, false, false, 1, 1}, {2, true, true, 2, 2},
               {3, true, true, 0, 0}, {-1, true, true, 0, 0},  {99, true, true, 0, 0}};
  for (const Case& c : cases) {
    const ShelfKindDef& kind = ShelfKindOf(c.value);
    EXPECT_EQ(kind.Value(), c.readsAs) << c.value;
    EXPECT_EQ(kind.hintId, c.hintId) << c.value;
    for (int front = 0; front <= 3; ++front) {
      EXPECT_EQ(BoardRules::TakesDrop(kind.takesDrops, front), c.takesDrops && front < 3) << c.value << front;
      EXPECT_EQ(BoardRules::OffersRoom(kind.offersRoom, false, front), c.offersRoom && front <= 2)
          << c.value << front;
      EXPECT_FALSE(BoardRules::OffersRoom(kind.offersRoom, true, front)) << c.value << front;  // locked
    }
  }
  for (size_t i = 0; i < ShelfKinds().size(); ++i)
    EXPECT_EQ(ShelfKinds()[i].Value(), static_cast<int>(i)) << "rows are looked up by value";
  EXPECT_TRUE(BoardRules::IsMatch(3, 4, 4, 4));
  EXPECT_FALSE(BoardRules::IsMatch(3, 4, 4, 5));
  EXPECT_FALSE(BoardRules::IsMatch(2, 4, 4, 4));
}

}  // namespace
}  // namespace qm::test
