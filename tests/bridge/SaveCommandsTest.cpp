// Saved keys through the bridge, on the game as it starts (loading scene, then the main scene).
#include <gmock/gmock.h>

#include "engine/platform/AtomicFile.h"
#include "game/GameApp.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/Startup.h"
#include "tests/bridge/GameFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::HasSubstr;

// SetUp has already started the game, so a test begins in the loading scene with no frame run; the
// first step takes it to the main scene.
class SaveCommands : public GameFixture {};

TEST_F(SaveCommands, TheGameStartsInTheLoadingSceneAndMovesToTheMainScene) {
  ASSERT_NE(engine.activeScene(), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "Loading");
  EXPECT_EQ(engine.activeScene()->buildIndex(), 0);
  Value({{"cmd", "step"}, {"frames", 1}});
  EXPECT_EQ(engine.activeScene()->name(), Startup::kMainSceneName);
  EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
  json roots = Value({{"cmd", "objects"}});
  ASSERT_FALSE(roots.empty());
  // The main scene brings a store of its own as its first root, which is why a value has to pass
  // through the file to get from one scene to the next.
  EXPECT_EQ(roots[0]["name"], "DataPersistenceManager");
  // The loading scene's store saved as its scene closed (its object is named).
  EXPECT_TRUE(SaveFile().is_object());
}

TEST_F(SaveCommands, SetWritesTheFileAndGetReadsItBackInBothScenes) {
  // No save exists yet, so this is the value a new game starts with.
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "life"}}), 5);
  // Set before the first frame, and so in the loading scene's store.
  EXPECT_EQ(Value({{"cmd", "set"}, {"key", "gold"}, {"value", 50}}), 50);
  EXPECT_EQ(SaveFile()["gold"], 50);

  Value({{"cmd", "step"}, {"frames", 1}});  // the main scene's own store reads the file
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "gold"}}), 50);

  struct Case {
    const char* key;
    // The cases cover a flag, a text, and arrays of integers, texts and fractions. 12.5 is exact
    // in binary and 0.1 is not, so the last one would also show precision lost on the way to the
    // file and back.
    json value;
  } kinds[] = {
      {"isSoundOn", false},
      {"firstLoginDate", "2026-12-23 10:00:00"},
      {"boughtedBg", json::array({0, 2})},
      {"lifeRegainDates", json::array({"12/23/2026 10:30:00 AM"})},
      {"challengeCompleteTimes", json::array({12.5, 0.1})},
  };
  for (const Case& c : kinds) {
    // A set answers with the value now held, so the answer, a later get and the file can be
    // compared with the same input.
    EXPECT_EQ(Value({{"cmd", "set"}, {"key", c.key}, {"value", c.value}}), c.value) << c.key;
    EXPECT_EQ(Value({{"cmd", "get"}, {"key", c.key}}), c.value) << c.key;
    EXPECT_EQ(SaveFile()[c.key], c.value) << c.key;
  }
}

TEST_F(SaveCommands, AMismatchAnswersWithTheStoresOwnErrorLineAndChangesNothing) {
  // Gives gold a value of its own, so that the checks after the refusals compare with something
  // set on purpose.
  Value({{"cmd", "set"}, {"key", "gold"}, {"value", 7}});
  struct Case {
    const char* key;
    json value;
    std::string error;
  } cases[] = {
      {"gold", true, "Error occured when set value to save game data, data name: gold, true"},
      {"gold", 1.5, "Error occured when set value to save game data, data name: gold, 1.5"},
      {"gold", "9", "Error occured when set value to save game data, data name: gold, \"9\""},
      {"boughtedBg", json::array({"a"}),
       "Error occured when set value to save game data, data name: boughtedBg"},
      {"goldd", 1, "no such key"},
  };
  for (const Case& c : cases)
    EXPECT_THAT(Error({{"cmd", "set"}, {"key", c.key}, {"value", c.value}}), HasSubstr(c.error)) << c.key;
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "gold"}}), 7);
  EXPECT_EQ(SaveFile()["gold"], 7);
  // The refused array leaves the list a new game starts with, not an empty or half-filled one.
  EXPECT_EQ(SaveFile()["boughtedBg"], json::array({0}));
  EXPECT_THAT(Error({{"cmd", "get"}, {"key", "goldd"}}), HasSubstr("no such key"));
  // A missing value is caught by the check of arguments, so the message is the bridge's and not
  // the store's.
  EXPECT_EQ(Error({{"cmd", "set"}, {"key", "gold"}}), "set: missing argument \"value\" (any JSON value)");
}

TEST_F(SaveCommands, ASetTheFileCannotTakeSaysTheValueLivesOnlyUntilTheGameEnds) {
  Value({{"cmd", "set"}, {"key", "gold"}, {"value", 7}});
  AtomicFile::FailWritesAfterBytesForTest(0);  // a full or read-only disk
  const std::string error = Error({{"cmd", "set"}, {"key", "gold"}, {"value", 9}});
  // The switch is static and would outlast this test, so it is cleared straight after the one
  // failing set.
  AtomicFile::FailWritesAfterBytesForTest(std::nullopt);
  EXPECT_THAT(error, HasSubstr("\"gold\" is 9 for this session only"));
  EXPECT_THAT(error, HasSubstr("lost when the game ends"));
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "gold"}}), 9);  // what the game plays with
  // SaveFile flushes while writes work again, and the file still holds 7: the failed value is not
  // waiting for a flush.
  EXPECT_EQ(SaveFile()["gold"], 7);                        // what the file still holds
  bool logged = false;
  // Reading the log also empties it, so the lines are searched in a single pass.
  for (auto& line : Value({{"cmd", "log"}}))
    logged |= line["text"].get<std::string>().find("for this session only") != std::string::npos;
  EXPECT_TRUE(logged);
  // The next write that succeeds carries it.
  Value({{"cmd", "set"}, {"key", "life"}, {"value", 4}});
  // Setting life wrote gold as well, so a save writes the store's whole state and not just the key
  // that changed.
  EXPECT_EQ(SaveFile()["gold"], 9);
}

TEST_F(SaveCommands, AppKeysReachTheGamesKeyEvents) {
  int backs = 0, stats = 0;
  EventToken b = GameApp::onBack().Subscribe([&] { ++backs; });
  EventToken s = GameApp::onToggleStats().Subscribe([&] { ++stats; });
  Value({{"cmd", "key"}, {"key", "escape"}});
  Value({{"cmd", "key"}, {"key", "f3"}});
  Value({{"cmd", "key"}, {"key", "f3"}});
  EXPECT_EQ(Error({{"cmd", "key"}, {"key", "space"}}),
            "key: \"key\" must be \"escape\" or \"f3\", got \"space\"");
  // The events are static while the handlers refer to this function's counters; left subscribed,
  // they would reach into dead variables on a later key.
  GameApp::onBack().Unsubscribe(b);
  GameApp::onToggleStats().Unsubscribe(s);
  // The refused "space" raised neither event, so the counts match the three accepted keys.
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(stats, 2);
}

// Built on BridgeFixture, which leaves the game unstarted and so creates no store.
class SaveCommandsWithoutStore : public BridgeFixture {};

TEST_F(SaveCommandsWithoutStore, GetAndSetSaySo) {
  engine.CreateScene("Empty");
  // Checked first because a store left over from an earlier test would make the two refusals below
  // meaningless.
  ASSERT_EQ(DataPersistenceManager::Instance(), nullptr);
  EXPECT_EQ(Error({{"cmd", "get"}, {"key", "gold"}}), "get: no save store is loaded");
  EXPECT_EQ(Error({{"cmd", "set"}, {"key", "gold"}, {"value", 1}}), "set: no save store is loaded");
}

}  // namespace
}  // namespace qm::test
