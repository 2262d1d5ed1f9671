// The end of a level and the restarts around it, played at the awkward moments: a level started
// while the last one's deal still waits, a replay or an exit during the final match, a replay while
// a lock is opening, two last matches in quick succession, a drop right after a hammer strike.
// Whatever the order, the level ends once, one way, and nothing of an old board reaches the next.
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "engine/time/Time.h"
#include "game/board/GameManager.h"
#include "tests/bridge/GameFixture.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// Every front row holds at most three goods, one to a spot; answers the goods on the board.
int CheckRows(const json& board) {
  int total = 0;
  for (const auto& s : board["shelves"]) {
    const auto& layers = s["layers"];
    for (const auto& l : layers) total += static_cast<int>(l.size());
    if (layers.empty()) continue;
    std::set<int> spots;
    for (const auto& g : layers[0]) spots.insert(g["spot"].get<int>());
    EXPECT_LE(layers[0].size(), 3u) << "shelf " << s["index"];
    EXPECT_EQ(spots.size(), layers[0].size()) << "two goods in one spot of shelf " << s["index"];
  }
  return total;
}

// A new player's first frames: level 1 is being dealt when the bridge starts another level.
class StartUp : public GameFixture {};

TEST_F(StartUp, ALevelStartedWhileTheFirstDealWaitsGetsOnlyItsOwnGoods) {
  Value({{"cmd", "step"}, {"frames", 2}});  // into the main scene: level 1 is built, its deal waits
  ASSERT_FALSE(Value({{"cmd", "board"}})["shelves"].empty());
  Value({{"cmd", "log"}});
  const int dealt = CheckRows(Value({{"cmd", "start_level"}, {"level", 5}}));
  Value({{"cmd", "wait"}, {"ms", 600}});
  EXPECT_EQ(CheckRows(Value({{"cmd", "board"}})), dealt);
  for (const auto& l : Value({{"cmd", "log"}})) EXPECT_NE(l.value("level", ""), "error") << l.dump();
  // The level's own deal, started on a quiet board, is the same.
  EXPECT_EQ(CheckRows(Value({{"cmd", "start_level"}, {"level", 5}})), dealt);
}

// Level 1's tutorial begins half a second after its board: a level started before that is not
// tutored (the tutorial would leave only its shelf 0 open to touches).
TEST_F(StartUp, ALevelStartedBeforeTheFirstTutorialBeginsTakesTouchesOnEveryShelf) {
  Value({{"cmd", "step"}, {"frames", 2}});
  Value({{"cmd", "start_level"}, {"level", 5}});
  Value({{"cmd", "wait"}, {"ms", 600}});
  const json board = Value({{"cmd", "board"}});
  ASSERT_GT(board["shelves"].size(), 1u);
  for (const auto& s : board["shelves"])
    EXPECT_TRUE(s["locked"].get<bool>() || s["collider"].get<bool>()) << "shelf " << s["index"];
}

// A replay deals again 200 ms after the tap. A level or challenge started in between is the board
// that stands when that time comes: the replay belongs to the board it was tapped on and dies with
// it, and the new one keeps its own goods, its own level and a countdown that waits for the first
// drop.
struct ReplayThenStartCase {
  const char* what;
  bool replayChallenge;
  int replayed;
  bool startChallenge;
  int started;
};

void PrintTo(const ReplayThenStartCase& c, std::ostream* os) { *os << c.what; }

class ReplayThenStart : public ScreensFixture, public testing::WithParamInterface<ReplayThenStartCase> {
 protected:
  bool ShippedLevels() const override { return true; }
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 18}, {"unlockedChalLevel", 10}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  json Start(bool challenge, int n) {
    return challenge ? Value({{"cmd", "start_challenge"}, {"challenge", n}})
                     : Value({{"cmd", "start_level"}, {"level", n}});
  }
};

TEST_P(ReplayThenStart, TheReplayDiesWithItsBoardAndTheNewOneKeepsItsOwnGoods) {
  const ReplayThenStartCase& c = GetParam();
  const json quiet = Start(c.startChallenge, c.started);
  Start(c.replayChallenge, c.replayed);
  WaitMs(1000);
  Value({{"cmd", "log"}});
  TapOk(std::string(c.replayChallenge ? "ChallengeUI" : "IngameUI") + "/TopBar/ReplayBtn");
  Step(3);
  Start(c.startChallenge, c.started);
  WaitMs(1000);
  for (const auto& l : Value({{"cmd", "log"}})) EXPECT_NE(l.value("level", ""), "error") << l.dump();
  const json board = Board();
  EXPECT_EQ(board["mode"], c.startChallenge ? "challenge" : "level");
  EXPECT_EQ(board["level"], c.started);
  EXPECT_EQ(board["shelves"].size(), quiet["shelves"].size());
  EXPECT_EQ(CheckRows(board), CheckRows(quiet));
  EXPECT_EQ(board["allGoods"], quiet["allGoods"]);
  EXPECT_FALSE(Hud()["timerIsRunning"].get<bool>()) << "the countdown waits for the first drop";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ReplayThenStart,
    testing::Values(ReplayThenStartCase{"level 18 replayed, challenge 4 started", false, 18, true, 4},
                    ReplayThenStartCase{"challenge 3 replayed, level 16 started", true, 3, false, 16},
                    ReplayThenStartCase{"level 18 replayed, level 16 started", false, 18, false, 16}),
    [](const testing::TestParamInfo<ReplayThenStartCase>& i) {
      std::string name = i.param.what;
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

// The small level of the screens fixture: shelf 0 holds A A with C C behind, shelf 1 A B B with C
// behind, shelf 2 one B. Three moves win it, each a match; the tests time them by the game clock.
class LevelEnd : public ScreensFixture {
 protected:
  static constexpr int kLevel = 9;
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", kLevel}, {"hammer", 5}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    _matched = GameManager::OnGoodsMatched.Subscribe([this](int) { matches.push_back(Time::time()); });
  }
  void TearDown() override {
    GameManager::OnGoodsMatched.Unsubscribe(_matched);
    ScreensFixture::TearDown();
  }
  GameManager* gm() { return GameManager::Instance(); }
  void At(double t) {
    while (Time::time() < t) Step(1);
  }
  // A move whose good lands (and matches) about `t`: the drag takes 0.1 s, the flight 0.25 s.
  void MoveLandingAt(int from, int spot, int to, double t) {
    At(t - 0.34);
    Move(from, spot, to);
  }
  // The three matches, the second `gap` after the first and the third `gap` after the second.
  void PlayMatches(double gap, bool last = true) {
    Move(1, 0, 0);  // A A A
    At(Time::time() + 0.3);
    ASSERT_EQ(matches.size(), 1u);
    MoveLandingAt(2, 0, 1, matches[0] + gap);  // B B B
    At(Time::time() + 0.3);
    ASSERT_EQ(matches.size(), 2u);
    if (last) FinalMatch(matches[1] + gap);
  }
  void FinalMatch(double t) {
    MoveLandingAt(1, 0, 0, t);  // C C C
    At(Time::time() + 0.3);
    ASSERT_EQ(matches.size(), 3u);
  }
  // Taps the button every other frame for `ms`, as an impatient player; true once a tap was taken.
  bool Mash(const std::string& path, int ms) {
    for (int t = 0; t < ms; t += 33) {
      if (Tap(path)) return true;
      Step(2);
    }
    return false;
  }
  void ExpectCompletedOnce() {
    for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(250);
    EXPECT_TRUE(Shown("WellDoneUI"));
    EXPECT_EQ(Key("unlockedLevel"), kLevel + 1);
    EXPECT_EQ(Key("life"), 5);
    int completions = 0;
    for (const std::string& e : Events()) completions += e.rfind("complete_level_", 0) == 0;
    EXPECT_EQ(completions, 1);
    WaitMs(1500);
    EXPECT_EQ(Board()["allGoods"], 0) << "a new deal on the swept shelves";
    EXPECT_FALSE(Ui()["blockUI"]);
  }
  std::vector<double> matches;

 private:
  EventToken _matched = 0;
};

// The first match's button lock ends while the final match's still holds: the replay stays locked,
// and the level completes, once, without a deal of the next level onto its sweeping shelves.
TEST_F(LevelEnd, AReplayDuringTheFinalMatchIsHeldOffAndTheLevelCompletesOnce) {
  PlayLevel(kLevel);
  Events();
  PlayMatches(0.6);
  EXPECT_FALSE(Mash("IngameUI/TopBar/ReplayBtn", 1600));
  ExpectCompletedOnce();
}

// The strip's exit during the final match: locked like the other ways out, so the level completes
// and costs nothing, and the input blocker comes down on the well-done card.
TEST_F(LevelEnd, AnExitDuringTheFinalMatchIsHeldOffAndTheLevelCompletesOnce) {
  PlayLevel(kLevel);
  Events();
  PlayMatches(0.6, false);
  At(matches[1] + 1.5);
  TapOk("IngameUI/TopBar/SettingBtn");  // the strip is open before the final move
  WaitMs(450);
  FinalMatch(Time::time() + 0.4);
  if (Mash("IngameUI/TopBar/ExitBtn", 1200)) {
    WaitMs(700);
    Tap("ConfirmExitUI/board/ConfirmBtn");
  }
  ExpectCompletedOnce();
  EXPECT_FALSE(Shown("ConfirmExitUI"));
}

// Leaving is one way to end: the exit tapped while the final good is in flight (before its match
// holds the buttons) and confirmed while the final burst runs: the level is left, at the cost of a
// life, never completes afterwards, and the menu it leads to takes taps.
TEST_F(LevelEnd, ALevelLeftBeforeItsFinalBurstEndsCostsALifeAndNeverCompletes) {
  PlayLevel(kLevel);
  Events();
  PlayMatches(0.6, false);
  At(matches[1] + 1.5);
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(450);
  Move(1, 0, 0);  // the final good is in flight
  TapOk("IngameUI/TopBar/ExitBtn");
  WaitMs(700);
  ASSERT_EQ(matches.size(), 3u);
  TapOk("ConfirmExitUI/board/ConfirmBtn");
  EXPECT_EQ(Board()["levelEnd"], "left");
  WaitMs(5000);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_FALSE(Ui()["blockUI"]);
  EXPECT_EQ(Key("unlockedLevel"), kLevel);
  EXPECT_EQ(Key("life"), 4);
  EXPECT_FALSE(Shown("WellDoneUI"));
  for (const std::string& e : Events()) EXPECT_NE(e.rfind("complete_level_", 0), 0u) << e;
}

// Two final matches less than a second apart: the earlier burst ends before the last match has
// paid its star, and the level completes only after it, so every star counts for this level.
TEST_F(LevelEnd, TheLastMatchsStarsCountForTheLevelItCompletes) {
  PlayLevel(kLevel);
  PlayMatches(1.6, false);
  // The final good lands (0.25 s after the release) just before the second burst ends, 1 s on.
  At(matches[1] + 0.4);  // its layer behind has stepped forward
  Value({{"cmd", "pick"}, {"shelf", 1}, {"spot", 0}});
  At(matches[1] + 0.95 - 0.25 - 2.0 / 60.0);
  Value({{"cmd", "drop"}, {"shelf", 0}});
  At(Time::time() + 0.3);
  ASSERT_EQ(matches.size(), 3u);
  for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(250);
  ASSERT_TRUE(Shown("WellDoneUI"));
  EXPECT_EQ(Key("starAmount"), 3);
  EXPECT_EQ(Key("chestStarAmount"), 0);
}

// A replay while a lock breaks open (a video paid for it): the new deal starts with the lock
// whole, and the shelf stays shut as its count says.
TEST_F(LevelEnd, AReplayWhileALockOpensDealsTheShelfLocked) {
  PlayLevel(kLockedLevel);
  Value({{"cmd", "pick"}, {"shelf", 3}, {"spot", 0}});  // the glass
  Value({{"cmd", "release"}});
  WaitMs(700);
  TapOk("WatchAdsUI/board/ConfirmBtn");
  Shelve* locked = gm()->ShelfAt(3);
  ASSERT_NE(locked, nullptr);
  // The video's reward breaks the lock: its count shows 0, the padlock falls (0.5 s), the shelf
  // opens 0.3 s after. The replay's deal comes in between.
  for (int i = 0; i < 400 && locked->lockCountTM->text != "0"; ++i) Step(1);
  ASSERT_EQ(locked->lockCountTM->text, "0");
  WaitMs(450);
  TapOk("IngameUI/TopBar/ReplayBtn");
  WaitMs(1500);
  const json shelf = Board()["shelves"][3];
  EXPECT_TRUE(shelf["locked"]);
  EXPECT_FALSE(shelf["collider"]);
  EXPECT_EQ(shelf["lockCount"], 2);
  EXPECT_EQ(locked->lockCountTM->text, "2");
}

// A match whose layer behind steps forward while the rows the hammer struck close up (0.9 s after
// the tap): the layer behind is neither dropped nor doubled.
TEST_F(LevelEnd, AMatchWhileTheHammersRowsCloseUpKeepsTheLayerBehind) {
  PlayLevel(kLevel);
  const double tapped = Time::time();
  TapOk("IngameUI/BottomBar/HammerBtn");
  WaitMs(300);
  ASSERT_EQ(Board()["allGoods"], 6);
  // The struck kind is drawn from the front rows: A leaves shelf 1's B B for the lone B, B leaves
  // shelf 1's A for shelf 0's pair. Either match has a layer behind it.
  const bool struckA = !FrontRow(Board(), 2).empty();
  const int to = struckA ? 1 : 0;
  MoveLandingAt(struckA ? 2 : 1, 0, to, tapped + 0.75);
  WaitMs(1500);
  const json board = Board();
  EXPECT_EQ(CheckRows(board), board["allGoods"].get<int>());
  EXPECT_EQ(board["allGoods"], 3);
  EXPECT_EQ(FrontRow(board, to).size(), struckA ? 1u : 2u);
}

// A matched row stays on its shelf for 0.2 s while it vanishes; none of its goods can be picked
// meanwhile (one taken would vanish from the finger), and the row behind can be once it steps up.
TEST_F(LevelEnd, AMatchedRowCannotBePickedWhileItVanishes) {
  PlayLevel(kLevel);
  Move(1, 0, 0);  // A A A on shelf 0
  while (matches.empty()) Step(1);
  const auto row = FrontRow(Board(), 0);
  ASSERT_EQ(row.size(), 3u);
  int tried = 0;
  for (const auto& [spot, type] : row) {
    if (FrontRow(Board(), 0).size() < 3) break;  // gone with the burst, 0.1 s in
    const json picked = Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", spot}});
    EXPECT_FALSE(picked["picked"].get<bool>()) << "spot " << spot;
    Value({{"cmd", "drop"}, {"shelf", 2}});
    ++tried;
  }
  EXPECT_GE(tried, 2);
  WaitMs(600);
  EXPECT_EQ(Board()["allGoods"], 6);
  EXPECT_TRUE(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}})["picked"].get<bool>());
}

// The level's gold and clover at the int limit stay there instead of wrapping.
TEST_F(LevelEnd, TheLevelsGoldAndCloverStopAtTheIntLimit) {
  SetKey("gold", INT_MAX - 5);
  SetKey("clover", INT_MAX);
  PlayLevel(kLevel);
  WinToWellDone();
  EXPECT_EQ(Key("gold"), INT_MAX);
  EXPECT_EQ(Key("clover"), INT_MAX);
}

// A level of six goods of one kind on three shelves: the hammer lifts three (both of shelf 0 and
// the first of shelf 1), and the player drops the fourth onto shelf 0 at once. The kind is the
// weekly find's model (value 3), so the deal turns no triple into it and the hammer's random pick
// among the front goods' kinds has one kind to pick.
class HammerThenDrop : public LevelEnd {
 protected:
  void WriteLevels() override {
    ScreensFixture::WriteLevels();
    std::string map;
    for (int n = 1; n <= 60; ++n)
      map +=
          std::string(n == kLevel ? "3,3,0/3,3,0/3,3,0/0,0,0" : "2,2,0+4,4,0/2,3,3+4,0,0/3,0,0/0,0,0") + "\n";
    ScratchFolder::Write(dir.File("map.txt"), map);
  }
};

TEST_F(HammerThenDrop, StruckGoodsNeverMatchWithADropAndTheLevelStaysWinnable) {
  PlayLevel(kLevel);
  ASSERT_EQ(Board()["allGoods"], 6);
  TapOk("IngameUI/BottomBar/HammerBtn");
  WaitMs(320);  // the press holds the blocker for 0.3 s; the strike came at 0.2 s
  Move(1, 1, 0);
  WaitMs(300);  // landed, well before the struck goods' rows close up
  EXPECT_EQ(FrontRow(Board(), 0).size(), 1u);
  WaitMs(1500);
  json board = Board();
  EXPECT_EQ(board["allGoods"], 3);
  EXPECT_EQ(CheckRows(board), 3);
  WinToWellDone();
}

}  // namespace
}  // namespace qm::test
