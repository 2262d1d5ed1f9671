// A player's way through the menu's pages from a new save to level 21, through the bridge alone:
// levels won from the home page's Play button, the challenge announcement, challenges 1 and 2
// started and won from their cards, the daily reward claimed on two calendar days, and the
// achievements those levels reach with their first chest opened. Levels 6 to 9 and 12 to 18 are
// skipped with `set` (each level is the same small board here, so playing them adds nothing).
#include <gmock/gmock.h>

#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

class PagesPlayThrough : public PagesFixture {
 protected:
  // The sticker tutorial of level 2 has its own tests; this game has seen it.
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"isShowSticker", true}}; }

  void PlayFromHome(int level) {
    ASSERT_EQ(Key("unlockedLevel"), level);
    TapOk(std::string(kHome) + "PlayHolder/PlayBtn");
    WaitMs(3200);
    ASSERT_EQ(Ui()["currentUIName"], "IngameUI");
    WinAndGoHome(fmt::format("level {}", level));
    EXPECT_EQ(Key("unlockedLevel"), level + 1);
  }
  void PlayChallengeFromCard(int k) {
    OpenTab("ChallengeTab");
    ASSERT_EQ(Challenges()["cards"][k - 1]["state"], "ITEM_READY") << k;
    TapCard(k);
    WaitMs(3200);
    ASSERT_EQ(Ui()["currentUIName"], "ChallengeUI");
    WinAndGoHome(fmt::format("challenge {}", k));
    EXPECT_EQ(Key("unlockedChalLevel"), k + 1);
  }
  void ClaimDaily() {
    OpenDaily();
    ASSERT_TRUE(Daily()["open"]);
    TapOk(std::string(kDaily) + "ClaimBtn");
    WaitMs(500);
    CloseDaily();
  }
};

TEST_F(PagesPlayThrough, FromANewSaveToLevel21WithChallengesDailyRewardsAndAChest) {
  ASSERT_EQ(Ui()["currentUIName"], "IngameUI") << "a new save starts in level 1";
  Clock("2026-03-02 10:00:00", "2026-03-02 09:00:00");
  // Level 1's guided tutorial is the shipped board's; here the game goes on from level 2.
  SetKey("unlockedLevel", 2);
  LeaveToMenu();
  WaitMs(1500);
  for (int level = 2; level <= 5; ++level) {
    EXPECT_FALSE(Challenges()["dot"]) << level;
    PlayFromHome(level);
  }
  // Back home after level 5: the announcement, once.
  ASSERT_TRUE(Shown("UnlockChallengeUI"));
  TapOk("UnlockChallengeUI/board/CloseBtn");
  WaitMs(700);
  EXPECT_TRUE(Challenges()["dot"]);
  PlayChallengeFromCard(1);
  EXPECT_FALSE(Challenges()["dot"]) << "challenge 2 needs level 10 passed";
  EXPECT_FALSE(Shown("UnlockChallengeUI"));

  const int hammer = Key("hammer");
  ClaimDaily();
  EXPECT_EQ(Key("hammer"), hammer + 1);

  SetKey("unlockedLevel", 10);
  LeaveToMenu();
  PlayFromHome(10);
  EXPECT_TRUE(Challenges()["dot"]);
  PlayChallengeFromCard(2);
  SetKey("unlockedLevel", 19);
  LeaveToMenu();
  PlayFromHome(19);
  PlayFromHome(20);
  PlayChallengeFromCard(3);

  // The next morning the calendar's second day is waiting.
  Clock("2026-03-03 11:00:00", "2026-03-03 10:00:00");
  LeaveToMenu();
  EXPECT_TRUE(Daily()["dot"]);
  const int gold = Key("gold");
  ClaimDaily();
  EXPECT_EQ(Key("gold"), gold + 100);
  EXPECT_EQ(Key("daily"), 2);

  // Levels 10 and 20 passed and three challenges: three goals, the first chest.
  OpenTab("DailyTab");
  json a = Achievements();
  EXPECT_EQ(a["completed"], json({0, 1, 7}));
  EXPECT_TRUE(a["chests"][0]["enabled"]);
  EXPECT_FALSE(a["chests"][1]["enabled"]);
  const int before = Key("gold");
  TapOk("MenuUI/Pages/DailyPage/Progress/Chest1");
  WaitMs(2500);
  EXPECT_EQ(Key("gold"), before + 50);
  EXPECT_EQ(Menu()["counters"]["gold"], fmt::format("{}", before + 50));
}

}  // namespace
}  // namespace qm::test
