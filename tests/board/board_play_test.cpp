/*
 * Plays one small level to its end through bridge commands, checking the combo, the layers and
 * what completion saves.
 */
#include <gmock/gmock.h>

#include "game/board/SingleShelve.h"
#include "game/ingame/IngameUI.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

class BoardPlay : public BoardFixture {};

TEST_F(BoardPlay, SmallLevelPlaysToCompletionThroughTheBridge) {
  json b = StartLevel(2);
  EXPECT_EQ(b["mode"], "level");
  EXPECT_EQ(b["allGoods"], 9);
  ASSERT_EQ(b["shelves"].size(), 4u);
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 2u);
  EXPECT_EQ(b["shelves"][0]["layers"][1][0]["shown"], true);  // the layer behind is shown, shaded

  Move(1, 0, 0);  // the third type-0 good onto shelf 0
  WaitMs(700);
  b = Board();
  EXPECT_EQ(b["allGoods"], 6);
  EXPECT_EQ(b["comboLevel"], 1);
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 1u);  // the layer behind came forward
  // The first move left 2, 2 on shelf 1, so this 2 completes a triple there and the 3 behind it
  // comes forward.
  Move(2, 0, 1);
  WaitMs(700);
  EXPECT_EQ(Board()["comboLevel"], 2);
  // That 3 joins the 3, 3 now in front on shelf 0, the last three goods.
  Move(1, 0, 0);
  WaitMs(2000);
  b = Board();
  EXPECT_EQ(b["allGoods"], 0);
  EXPECT_EQ(store->Get<int>("unlockedLevel"), 3);
  EXPECT_EQ(store->Get<int>("gold"), 10);
  EXPECT_EQ(store->Get<int>("clover"), 1);
  EXPECT_THAT(analytics->events(), Contains("complete_level_2"));
}

}  // namespace
}  // namespace qm::test
