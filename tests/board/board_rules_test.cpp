// The board's rules in plain values, which the board and the solver both ask.
#include <gtest/gtest.h>

#include "game/board/BoardRules.h"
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
  for (int front = 0; front <= 3; ++front) {
    EXPECT_EQ(BoardRules::TakesDrop(0, front), front < 3) << front;
    EXPECT_EQ(BoardRules::TakesDrop(2, front), front < 3) << front;
    EXPECT_FALSE(BoardRules::TakesDrop(BoardRules::kCounterShelf, front)) << front;
    EXPECT_EQ(BoardRules::OffersRoom(0, false, front), front <= 2) << front;
    EXPECT_FALSE(BoardRules::OffersRoom(0, true, front)) << front;  // locked
    EXPECT_FALSE(BoardRules::OffersRoom(BoardRules::kCounterShelf, false, front)) << front;
  }
  EXPECT_TRUE(BoardRules::IsMatch(3, 4, 4, 4));
  EXPECT_FALSE(BoardRules::IsMatch(3, 4, 4, 5));
  EXPECT_FALSE(BoardRules::IsMatch(2, 4, 4, 4));
}

}  // namespace
}  // namespace qm::test
