// The paid rescues' two rows side by side on the running game: what each row's gold, video and
// give-up buttons do, and where the rows differ (who closes the dialog after a gold buy, the info
// text after "Not enough gold!", the video's placement and what it adds).
#include <gmock/gmock.h>

#include "game/ingame/LevelHud.h"
#include "game/ingame/PaidRescueUI.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

using testing::Contains;
using testing::Not;

struct Row {
  const PaidRescueDef& def;
  const char* infoAfterShake;  // the info block once "Not enough gold!" has shaken
  float goldAdds;              // seconds a gold buy adds to the clock
  float videoAdds;             // seconds the watched video adds
  bool goldLogsTimeUpAds;      // "time_up_ads" after the gold buy
};

class PaidRescue : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  static std::vector<Row> Rows() {
    return {{PaidRescueUI::TimeUp(), "+2:00", 120.0f, 120.0f, true},
            {PaidRescueUI::FullSlot(), "Not enough gold!", 0.0f, 60.0f, false}};
  }
  // Plays a move, then loses the level the row's way: the clock runs out, or no move is left.
  void Lose(const Row& row) {
    PlayLevel(5);
    ASSERT_TRUE(SolveStep());
    if (&row.def == &PaidRescueUI::TimeUp()) {
      LevelHud::ShownHud()->TimeRemaining(0.1f);
      WaitMs(900);
    } else {
      GameManager::Instance()->GameOver();
      WaitMs(700);
    }
    ASSERT_TRUE(Shown(Screen(row))) << Screen(row);
  }
  static std::string Screen(const Row& row) { return row.def.frame.screen; }
  std::string Btn(const Row& row, const char* name) { return Screen(row) + "/board/" + name; }
  float Time() { return Hud()["TimeRemaining"].get<float>(); }
  std::vector<std::string> Clips() {
    std::vector<std::string> out;
    for (auto& e : Value({{"cmd", "sounds"}})) out.push_back(e.value("clip", std::string()));
    return out;
  }
};

TEST_F(PaidRescue, TooLittleGoldShakesTheInfoAndOnlyTheTimeUpRowRestoresIt) {
  for (const Row& row : Rows()) {
    SetKey("gold", 799);
    Lose(row);
    if (HasFatalFailure()) return;
    TapOk(Btn(row, "PaidGoldBtn"));
    EXPECT_EQ(Label("Canvas/" + Btn(row, "Info/Text")), "Not enough gold!") << Screen(row);
    WaitMs(400);  // the shake ends
    EXPECT_EQ(Label("Canvas/" + Btn(row, "Info/Text")), row.infoAfterShake) << Screen(row);
    EXPECT_EQ(Key("gold"), 799) << Screen(row);
    EXPECT_TRUE(Shown(Screen(row)));
    LeaveToMenu();
    UIManager::Instance()->HideDialog(Screen(row));
    WaitMs(600);
  }
}

TEST_F(PaidRescue, EightHundredGoldBuysTheRowsRescueAndTheDialogCloses) {
  for (const Row& row : Rows()) {
    SetKey("gold", 900);
    Lose(row);
    if (HasFatalFailure()) return;
    Events();
    const float before = Time();
    TapOk(Btn(row, "PaidGoldBtn"));
    EXPECT_EQ(Key("gold"), 100) << Screen(row);
    EXPECT_NEAR(Time(), before + row.goldAdds, 0.1f) << Screen(row);
    WaitMs(700);
    // Closed either way: by the buy itself (no-move) or by the time it granted (time-up).
    EXPECT_FALSE(Shown(Screen(row))) << Screen(row);
    if (row.goldLogsTimeUpAds)
      EXPECT_THAT(Events(), Contains("time_up_ads")) << Screen(row);
    else
      EXPECT_THAT(Events(), Not(Contains("time_up_ads"))) << Screen(row);
    LeaveToMenu();
  }
}

TEST_F(PaidRescue, TheWatchedVideoAddsTheRowsTimeAndClosesTheDialog) {
  for (const Row& row : Rows()) {
    Lose(row);
    if (HasFatalFailure()) return;
    Clips();
    const float before = Time();
    TapOk(Btn(row, "PaidAdsBtn"));
    EXPECT_THAT(Clips(), Contains("CLICK")) << Screen(row);
    EXPECT_TRUE(Shown("AdsOverlay")) << Screen(row);
    WaitMs(1300);
    EXPECT_NEAR(Time(), before + row.videoAdds, 1.0f) << Screen(row);
    EXPECT_FALSE(Hud()["timerIsRunning"]) << Screen(row);  // it runs again at the next drop
    WaitMs(700);
    EXPECT_FALSE(Shown(Screen(row))) << Screen(row);
    LeaveToMenu();
  }
}

TEST_F(PaidRescue, GivingUpLeavesTheLevelTheSameWayFromEitherRow) {
  for (const Row& row : Rows()) {
    SetKey("life", 5);
    Lose(row);
    if (HasFatalFailure()) return;
    // The back key leaves the choice to the player.
    Value({{"cmd", "key"}, {"key", "escape"}});
    WaitMs(600);
    EXPECT_TRUE(Shown(Screen(row))) << Screen(row);
    TapOk(Btn(row, "ExitLevelBtn"));
    EXPECT_EQ(Key("life"), 4) << Screen(row);
    WaitMs(200);
    EXPECT_TRUE(Shown("Transition")) << Screen(row);
    EXPECT_TRUE(Board()["shelves"].empty()) << Screen(row);
    WaitMs(1500);
    EXPECT_FALSE(Shown(Screen(row))) << Screen(row);
    EXPECT_EQ(Ui()["currentUIName"], "MenuUI") << Screen(row);
    WaitMs(2400);
    EXPECT_FALSE(Shown("Transition")) << Screen(row);
  }
}

}  // namespace
}  // namespace qm::test
