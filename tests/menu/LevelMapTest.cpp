// The level map: where each special shelf first appears, the nodes for the levels passed and the
// current one, the way there from the home page and back, and that it starts no level.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "game/GameApp.h"
#include "game/ui/LevelUI.h"
#include "tests/menu/MenuFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {
namespace {

// Runs the game on the shipped levels with a save at level 9, opens the map from the home page and
// reads it back two ways: the level_map command gives counts and lists, while active() looks at
// single nodes in the scene. The shelf check needs no open screen, since it hands the file texts
// straight to LevelUI::FirstAppearances. A derived fixture moves the save to level 150, far enough
// along that the map has to scroll.
class LevelMap : public MenuFixture {
 protected:
  bool ShippedLevels() const override { return true; }
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 9}}; }
  // Whether the map's object at `path` under its scrolled content is switched on.
  bool active(const std::string& path) {
    // A path that finds no object reads as off, just like an object that is switched off.
    Object* o = engine.Find("Canvas/LevelUI/Viewport/Content/" + path);
    return o && o->activeSelf();
  }
};

TEST_F(LevelMap, TheShippedLevelsBringTheirSpecialShelvesAtFiveEightTwelveAndFifteen) {
  const std::string levels = GameApp::DefaultLevelsFolder();
  auto features = LevelUI::FirstAppearances(ScratchFolder::Read(levels + "/map.txt"),
                                            ScratchFolder::Read(levels + "/shelves.json"));
  ASSERT_EQ(features.size(), 4u);
  const std::pair<const char*, int> expected[] = {
      {"Counter shelf", 5}, {"Locked shelf", 8}, {"Sliding shelf", 12}, {"Mystery goods", 15}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(features[i].name, expected[i].first);
    EXPECT_EQ(features[i].level, expected[i].second) << features[i].name;
  }
  // A broken layout file marks nothing rather than failing.
  auto none = LevelUI::FirstAppearances("1,1,1", "not json");
  for (auto& f : none) EXPECT_EQ(f.level, 0) << f.name;
}

TEST_F(LevelMap, ShowsThePassedAndCurrentLevelsAndLeadsHomeWithoutStartingOne) {
  TapOk(std::string(kHome) + "LevelsSide/Btn");
  WaitMs(300);
  json map = Value({{"cmd", "level_map"}});
  EXPECT_TRUE(map["shown"]);
  EXPECT_EQ(map["nodes"], 300);
  EXPECT_EQ(map["current"], 9);
  // Level 9 is open but not yet won, so levels 1 to 8 count as passed: the star stops at 8 and the
  // ring sits on 9 alone.
  EXPECT_EQ(map["passed"], 8);
  EXPECT_EQ(map["features"][1]["level"], 8);
  EXPECT_TRUE(active("Level9/Ring"));
  EXPECT_FALSE(active("Level10/Ring"));
  EXPECT_TRUE(active("Level8/Star"));
  EXPECT_FALSE(active("Level9/Star"));
  EXPECT_EQ(Label("Canvas/LevelUI/Viewport/Content/New12/Name"), "Sliding shelf");
  TapOk("LevelUI/TopBar/HomeBtn");
  WaitMs(300);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  // An empty board and an unchanged unlockedLevel together show that the visit neither loaded a
  // level nor moved progress.
  EXPECT_TRUE(Board()["shelves"].empty());
  EXPECT_EQ(Key("unlockedLevel"), 9);
}

class LevelMapFarOn : public LevelMap {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 150}}; }
};

TEST_F(LevelMapFarOn, OpensWithTheCurrentLevelInViewAndTheHardLevelsMarked) {
  TapOk(std::string(kHome) + "LevelsSide/Btn");
  WaitMs(300);
  json map = Value({{"cmd", "level_map"}});
  EXPECT_EQ(map["current"], 150);
  // Nothing has dragged the map, so having 150 in view and 1 out of view means it scrolled there
  // by itself on opening.
  EXPECT_THAT(map["in_view"].get<std::vector<int>>(), testing::Contains(150));
  EXPECT_THAT(map["in_view"].get<std::vector<int>>(), testing::Not(testing::Contains(1)));
  std::vector<int> hard;
  for (int n = 60; n <= 300; n += 10) hard.push_back(n);
  EXPECT_EQ(map["hard"].get<std::vector<int>>(), hard);
  // 150 is both the current level and a multiple of ten, so its node has to carry both marks at
  // once.
  EXPECT_TRUE(active("Level150/Hard"));
  EXPECT_TRUE(active("Level150/Ring"));
  EXPECT_FALSE(active("Level151/Hard"));
}

}  // namespace
}  // namespace qm::test
