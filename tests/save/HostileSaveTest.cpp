// Saves a player or a damaged disk can leave behind, met at the next launch: numbers that name a
// level, a challenge or an index out of their range, and counters at the top of the int range.
#include <gmock/gmock.h>

#include <climits>

#include "game/save/DataPersistenceManager.h"
#include "tests/bridge/Launches.h"

namespace qm::test {
namespace {

class HostileSave : public Launches {
 protected:
  // A first launch writes the save; then members of the file are changed by hand.
  void EditSave(const json& changes) {
    Launch();
    Set("gold", 5);  // makes sure a file exists
    Quit();
    const std::string file = dir.File(DataPersistenceManager::kDefaultFileName);
    json saved = json::parse(ScratchFolder::Read(file));
    for (auto& [key, value] : changes.items()) saved[key] = value;
    ScratchFolder::Write(file, saved.dump());
  }
  bool Logged(const std::string& text) {
    for (auto& line : Value({{"cmd", "log"}}))
      if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(HostileSave, LevelsChallengesAndIndexesOutOfRangeAreReadAsTheNearestSoundValue) {
  struct Case {
    const char* key;
    int saved;
    int read;
  } cases[] = {
      {"unlockedLevel", 0, 1},       {"unlockedLevel", -5, 1},
      {"unlockedLevel", INT_MIN, 1}, {"currentLevel", -1, 1},
      {"challengeLevel", 0, 1},      {"unlockedChalLevel", INT_MIN, 1},
      {"randomCurrentLevel", -3, 0}, {"daily", -1, 0},
      {"currentBackground", 9, 4},   {"currentFindModel", -2, 0},
      {"currentFindReward", -7, 0},  {"chestStarLevel", -1, 0},
      {"achievementSize", -4, 0},
  };
  for (const Case& c : cases) {
    EditSave({{c.key, c.saved}});
    Log::Clear();
    Launch();
    EXPECT_EQ(Key(c.key), c.read) << c.key << " " << c.saved;
    EXPECT_TRUE(Logged(fmt::format("save: \"{}\" is {}", c.key, c.saved))) << c.key;
    Quit();
  }
}

TEST_F(HostileSave, LevelZeroStillPlaysLevelOneFromTheHomePage) {
  EditSave({{"unlockedLevel", 0}, {"currentLevel", 0}});
  Launch();
  WaitMs(1700);  // the opening wipe
  // A new save opens straight into level 1; this one has played, so the home page shows.
  Value({{"cmd", "show_ui"}, {"name", "MenuUI"}});
  WaitMs(1000);
  ASSERT_TRUE(Ask({{"cmd", "tap"}, {"path", "Canvas/MenuUI/Pages/HomePage/PlayHolder/PlayBtn"}})["ok"]);
  WaitMs(2500);
  json board = Value({{"cmd", "board"}});
  EXPECT_EQ(board["level"], 1);
  EXPECT_GT(board["shelves"].size(), 0u);
  EXPECT_GT(board["allGoods"].get<int>(), 0);
}

TEST_F(HostileSave, ALaunchCountAtTheTopOfTheRangeStaysThere) {
  EditSave({{"openGameTime", INT_MAX}});
  Launch();
  EXPECT_EQ(Key("openGameTime"), INT_MAX);
}

}  // namespace
}  // namespace qm::test
