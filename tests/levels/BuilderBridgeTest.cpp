// The layout builder's commands through the bridge, on the shelves standing on the board.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Folders.h"
#include "game/board/Builder.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

class BuilderBridge : public BoardFixture {};

// The order of commands matters: collect the standing shelves, write their layout record, write a
// goods line for them, rebuild from the record, then build from a layout given in the command
// itself.
TEST_F(BuilderBridge, RecordsTheBoardAndRebuildsIt) {
  // The authoring files go to the writable folder (the fixture's --data-dir), never the assets.
  ScratchFolder assets;
  // Pointing the asset folder at an empty scratch folder lets the checks below prove that neither
  // file was written there.
  Folders::SetData(assets.path());
  StartLevel(2);
  nlohmann::json v = Value({{"cmd", "builder"}, {"command", "AddShelvesToList"}});
  EXPECT_EQ(v["log"], nlohmann::json::array({"Add shelve 4"}));
  ASSERT_EQ(v["shelves"].size(), 4u);
  v = Value({{"cmd", "builder"}, {"command", "AddShelvePosition"}});
  EXPECT_EQ(v["log"], nlohmann::json::array({"Copy shelve complete"}));
  EXPECT_EQ(Builder::BuilderPath(), dir.File("builder.json"));
  auto record = nlohmann::json::parse(ScratchFolder::Read(dir.File("builder.json")));
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[2]["locked"], false);  // level 2 of the fixture has no lock
  v = Value({{"cmd", "builder"}, {"command", "CreateItemsMap"}});
  // mapper.json holds a single JSON string, so it is parsed first and the text inside is then
  // split as map data.
  const std::string line =
      nlohmann::json::parse(ScratchFolder::Read(dir.File("mapper.json"))).get<std::string>();
  EXPECT_FALSE(std::filesystem::exists(assets.File("builder.json")));
  EXPECT_FALSE(std::filesystem::exists(assets.File("mapper.json")));
  // One piece for each of the four shelves.
  EXPECT_EQ(LevelData::SplitMapData(line)[0].size(), 4u);
  v = Value({{"cmd", "builder"}, {"command", "RebuildShelvePosition"}});
  EXPECT_EQ(v["shelves"].size(), 4u);
  v = Value({{"cmd", "builder"},
             {"command", "CreateShelveByData"},
             {"layout", nlohmann::json::parse(R"([{"type":1,"position":{"_x":2,"_y":3,"_z":0}}])")}});
  // One shelf, not five: the given layout takes the place of the four listed before.
  ASSERT_EQ(v["shelves"].size(), 1u);
  EXPECT_EQ(v["shelves"][0]["type"], 1);
  EXPECT_EQ(v["shelves"][0]["position"], nlohmann::json::array({2.0, 3.0, 0.0}));
  v = Value({{"cmd", "builder"}, {"command", "shuffleGOList"}, {"values", {3, 1, 2}}});
  EXPECT_EQ(v["list"].size(), 3u);
  EXPECT_NE(Error({{"cmd", "builder"}, {"command", "Paint"}}).find("unknown command \"Paint\""),
            std::string::npos);
  EXPECT_NE(Error({{"cmd", "builder"}, {"command", "CreateShelveByData"}, {"layout", {{{"type", 9}}}}})
                .find("\"type\" 9 is not a shelf type"),
            std::string::npos);
  // Undoes SetData, so later tests do not keep the path of a scratch folder whose object ends with
  // this test.
  Folders::Reset();
}

}  // namespace
}  // namespace qm::test
