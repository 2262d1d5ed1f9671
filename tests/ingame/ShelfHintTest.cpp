// The first-time hints of the special shelves on the running game: one per kind, the first time it
// appears, gone after a few seconds or at the first touch, never in the way of a touch, and
// remembered in the save across a restart.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "game/board/ShelfKindDef.h"
#include "game/ingame/ShelfHint.h"
#include "tests/bridge/Launches.h"
#include "tests/ingame/ScreensFixture.h"
#include "tests/ui_screens/CanvasBoxes.h"

namespace qm::test {
namespace {

const int kCounterHint = ShelfKindOf(ShelfKind::Counter).hintId;
const int kSlidingHint = ShelfKindOf(ShelfKind::Sliding).hintId;

class ShelfHints : public ScreensFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"isTutHammer", true}, {"isTutFreeze", true}};
  }
  json Hint() { return Hud()["shelfHint"]; }
  // A level as the player meets it, once the deal has settled and a hint would be up.
  json Meet(int level) {
    PlayLevel(level);
    WaitMs(ShelfHint::kAfterDealMs);
    return Hint();
  }
};

TEST_F(ShelfHints, EachKindIsIntroducedOnceTheFirstTimeItAppears) {
  struct Case {
    int level;
    int kind;  // 0: no hint
  } cases[] = {
      {3, 0},                     // plain shelves only
      {5, kCounterHint},          // the first counter shelf
      {5, 0},                     // met before
      {8, ShelfHint::kLocked},    // the first lock
      {12, kSlidingHint},         // the first sliding shelf
      {15, ShelfHint::kMystery},  // the first mystery goods
      {16, 0},                    // counter, lock and sliding again: all known
  };
  std::vector<int> seen;
  for (const Case& c : cases) {
    const json hint = Meet(c.level);
    if (c.kind == 0) {
      EXPECT_TRUE(hint.is_null()) << "level " << c.level << ": " << hint.dump();
    } else {
      ASSERT_FALSE(hint.is_null()) << "level " << c.level;
      EXPECT_EQ(hint["kind"], c.kind) << "level " << c.level;
      EXPECT_EQ(hint["caption"], ShelfHint::CaptionOf(c.kind));
      seen.push_back(c.kind);
    }
    EXPECT_EQ(KeyJson("shownShelfHints"), json(seen)) << "level " << c.level;
    LeaveToMenu();
    EXPECT_TRUE(Hint().is_null() || Hud().is_null()) << "the hint leaves with its level";
  }
}

TEST_F(ShelfHints, ThroughTheWipeTheHintWaitsUntilTheBoardIsUncovered) {
  SetKey("unlockedLevel", 5);  // the first counter shelf
  ShowScreen("MenuUI");
  TapOk("MenuUI/Pages/HomePage/PlayHolder/PlayBtn");
  int uncoveredAt = -1;
  for (int t = 0; t < 5000 && uncoveredAt < 0; t += 50) {
    WaitMs(50);
    if (!Shown("Transition"))
      uncoveredAt = t;
    else
      EXPECT_TRUE(Hint().is_null()) << "shown under the wipe at " << t << " ms";
  }
  ASSERT_GE(uncoveredAt, 0);
  WaitMs(200);
  ASSERT_FALSE(Hint().is_null());
  EXPECT_EQ(Hint()["kind"], kCounterHint);
  // Its time runs on the open board.
  WaitMs(3000);
  EXPECT_FALSE(Hint().is_null());
}

TEST_F(ShelfHints, EachCaptionKeepsClearOfTheScreensSides) {
  for (int level : {5, 8, 12, 15}) {
    ASSERT_FALSE(Meet(level).is_null()) << "level " << level;
    Object* caption = engine.Find("Canvas/IngameUI/ShelfHint/Caption");
    ASSERT_NE(caption, nullptr);
    const Box b = CanvasBox(caption);
    EXPECT_GE(b.min.x, -540.0f + 20.0f) << "level " << level << ": " << b;
    EXPECT_LE(b.max.x, 540.0f - 20.0f) << "level " << level << ": " << b;
    LeaveToMenu();
  }
}

TEST_F(ShelfHints, ABoardWithSeveralNewKindsIntroducesOneAtATime) {
  // Level 16 holds a counter shelf, a lock and sliding shelves: each start shows the next.
  for (int kind : {kCounterHint, int(ShelfHint::kLocked), kSlidingHint}) {
    const json hint = Meet(16);
    ASSERT_FALSE(hint.is_null());
    EXPECT_EQ(hint["kind"], kind);
    LeaveToMenu();
  }
  EXPECT_TRUE(Meet(16).is_null());
}

TEST_F(ShelfHints, TheHintNeverTakesATouchAndGoesAtTheFirstOne) {
  ASSERT_FALSE(Meet(5).is_null());
  // Nothing of the hint catches a press where it stands: the caption's middle and the arrow's.
  for (const char* part : {"Caption", "Arrow"}) {
    const json at =
        Value({{"cmd", "screen_pos"}, {"path", std::string("Canvas/IngameUI/ShelfHint/") + part}});
    const glm::vec2 p(at["x"].get<float>(), at["y"].get<float>());
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(p)) << part;
  }
  // The first move of the level goes through while the hint shows; the touch sends the hint away.
  const json board = Board();
  json move;
  for (const json& from : board["shelves"])
    for (const json& to : board["shelves"])
      if (move.is_null() && from["index"] != to["index"] && !from["locked"].get<bool>() &&
          !to["locked"].get<bool>() && to["type"] != 1 && !from["layers"].empty() &&
          !from["layers"][0].empty() && (to["layers"].empty() || to["layers"][0].size() < 3))
        move = {{"cmd", "move"},
                {"from", from["index"]},
                {"spot", from["layers"][0][0]["spot"]},
                {"to", to["index"]}};
  ASSERT_FALSE(move.is_null());
  EXPECT_TRUE(Value(move)["picked"]["picked"].get<bool>()) << "the touch reached the board";
  WaitMs(500);
  EXPECT_NE(Board()["shelves"], board["shelves"]);
  WaitMs(int(ShelfHint::kFadeSeconds * 1000) + 100);
  EXPECT_TRUE(Hint().is_null());
}

TEST_F(ShelfHints, UntouchedTheHintFadesAfterAFewSeconds) {
  ASSERT_FALSE(Meet(8).is_null());
  // Up 900 ms after the level's start, which PlayLevel and Meet let run for 1.7 s.
  WaitMs(int(ShelfHint::kShowSeconds * 1000) - 1500);
  EXPECT_FALSE(Hint().is_null()) << "still there to be read";
  WaitMs(1500 + int(ShelfHint::kFadeSeconds * 1000) + 100);
  EXPECT_TRUE(Hint().is_null());
}

class ShelfHintLaunches : public Launches {};

TEST_F(ShelfHintLaunches, ASeenHintStaysSeenAfterARestart) {
  auto meet = [this](int level) {
    Value({{"cmd", "ads"}, {"kind", "interstitial"}, {"fill", false}});
    Set("isTutHammer", true);
    Set("isTutFreeze", true);
    Value({{"cmd", "start_level"}, {"level", level}});
    WaitMs(ShelfHint::kAfterDealMs);
    return Value({{"cmd", "ui"}})["hud"]["shelfHint"];
  };
  Launch();
  WaitMs(1700);  // the opening wipe: a hint waits for the board to be uncovered
  ASSERT_FALSE(meet(5).is_null());
  EXPECT_EQ(Key("shownShelfHints"), json({kCounterHint}));
  Quit();
  Launch();
  WaitMs(1700);
  EXPECT_EQ(Key("shownShelfHints"), json({kCounterHint}));
  EXPECT_TRUE(meet(5).is_null()) << "the counter shelf was introduced in the last session";
  const json lock = meet(8);
  ASSERT_FALSE(lock.is_null());
  EXPECT_EQ(lock["kind"], ShelfHint::kLocked);
}

}  // namespace
}  // namespace qm::test
