/*
 * Places shelves by hand under a root object and runs the builder over them, checking the files it
 * writes and the shelves it makes from them. AddShelvesToList has to run first, since the record
 * and the goods line are both written from the list it fills; RebuildShelvePosition then goes the
 * other way, from builder.json back to shelves. Results are read from the scratch folder and from
 * the log, which the tests drain between steps. The goods line is also tested without a scene,
 * through the builder's static functions.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/LevelData.h"
#include "game/board/Shelve.h"
#include "game/scenes/BoardScene.h"
#include "tests/platform/ScratchFolder.h"

namespace qm {
namespace {

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Folders::SetPersistent(dir.path());
    Log::SetEcho(false);
    // Throws away lines logged before this test, so that Lines() starts with the test's own.
    Log::Drain();
    root = scene.CreateObject("Root3D");
    builder = scene.CreateObject("Builder")->AddComponent<Builder>();
    builder->Root3D = root;
    // The templates are pushed in type order because Place uses the shelf type as the index into
    // this list.
    for (int t = 0; t < 3; ++t) builder->shelvePrefabs.push_back(MakeShelfTemplate(t));
  }
  void TearDown() override { Folders::Reset(); }
  // A shelf placed by hand under the root, as a designer would.
  Shelve* Place(int type, glm::vec3 at, int maxLock = 0) {
    Object* o = scene.Instantiate(builder->shelvePrefabs[type], at, glm::quat(1, 0, 0, 0), root);
    Shelve* s = o->GetComponent<Shelve>();
    s->maxLock = maxLock;
    return s;
  }
  // Empties the log as it reads, so each call returns only what was logged since the call before;
  // a second call in a row would find nothing.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Drain()) out.push_back(l.text);
    return out;
  }

  test::ScratchFolder dir;
  Scene scene{"Builder"};
  Object* root = nullptr;
  Builder* builder = nullptr;
};

TEST_F(BuilderTest, RecordsHandPlacedShelvesAndRebuildsThem) {
  Place(0, {-4.8f, 18, 0});
  // A maxLock above zero is recorded as locked with that lockCount, here true and 2; the first
  // shelf's 0 gives locked false.
  Place(1, {0, 9, 0}, 2);
  Place(2, {4.8f, 0, 0});
  // A child of the root without a Shelve component: the count logged below stays 3 although the
  // root has four children.
  scene.CreateObject("NotAShelf", root);
  builder->AddShelvesToList();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Add shelve 3"});
  // Old text that is not valid JSON: the parse below succeeds only if the builder replaces the
  // file rather than adding to it.
  test::ScratchFolder::Write(dir.File("builder.json"), "old");
  builder->AddShelvePosition();
  EXPECT_EQ(Lines(), std::vector<std::string>{"Copy shelve complete"});
  nlohmann::json j = nlohmann::json::parse(test::ScratchFolder::Read(dir.File("builder.json")));
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[1], (nlohmann::json{{"type", 1},
                                  {"locked", true},
                                  {"lockCount", 2},
                                  {"position", {{"_x", 0.0}, {"_y", 9.0}, {"_z", 0.0}}},
                                  {"zoomSize", 16.5}}));
  EXPECT_EQ(j[0]["locked"], false);
  EXPECT_NE(test::ScratchFolder::Read(dir.File("builder.json")).find("\n    {"),
            std::string::npos);  // indented

  builder->RebuildShelvePosition();
  // Three, not six: the rebuilt shelves replace those in the list, and their indexes run from 0 in
  // record order.
  ASSERT_EQ(builder->shelvesList.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(builder->shelvesList[k]->shelveIndex, k);
  EXPECT_EQ(builder->shelvesList[2]->shelveType, 2);
  EXPECT_EQ(builder->shelvesList[2]->transform()->position(), glm::vec3(4.8f, 0, 0));
  EXPECT_EQ(builder->shelvesList[1]->maxLock, 0);  // the game's own build sets locks, not this
}

TEST_F(BuilderTest, BadOrMissingRecordIsReportedAndChangesNothing) {
  builder->RebuildShelvePosition();
  EXPECT_TRUE(builder->shelvesList.empty());
  // Checked before Lines() is called, since that call drains the log.
  ASSERT_EQ(Log::Recent().size(), 1u);
  EXPECT_NE(Lines()[0].find("builder.json: cannot be read"), std::string::npos);
  Place(0, {0, 9, 0});
  builder->AddShelvesToList();
  // Drops the line logged by AddShelvesToList, so that Lines()[0] below is the report about the
  // bad record.
  Lines();
  test::ScratchFolder::Write(dir.File("builder.json"), R"([{"type": 7}])");
  builder->RebuildShelvePosition();
  // The hand-placed shelf is still listed, so a bad type is found before the old list is given up.
  EXPECT_EQ(builder->shelvesList.size(), 1u);
  EXPECT_NE(Lines()[0].find("\"type\" 7 is not a shelf type"), std::string::npos);
}

TEST_F(BuilderTest, ItemsMapIsOneGoodsLineOfWholeTriples) {
  Place(0, {-5, 9, 0});
  Place(1, {0, 9, 0});
  Place(2, {5, 9, 0});
  builder->AddShelvesToList();
  builder->CreateItemsMap();
  const std::string line =
      nlohmann::json::parse(test::ScratchFolder::Read(dir.File("mapper.json"))).get<std::string>();
  auto pieces = LevelData::SplitMapData(line)[0];
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].find(','), std::string::npos) << pieces[1];  // the counter shelf: a good per layer
  // Eleven plus signs separate twelve layers.
  EXPECT_EQ(std::count(pieces[1].begin(), pieces[1].end(), '+'), 11);
  // Every value a multiple of three, over many lines and shelf mixes (zeros aside).
  for (int round = 0; round < 30; ++round) {
    // One to seven shelves, with the types cycling from a different start: round 8 gives two
    // shelves of types 2 and 0.
    std::vector<int> types(1 + round % 7);
    for (size_t k = 0; k < types.size(); ++k) types[k] = (round + static_cast<int>(k)) % 3;
    LevelGoods g;
    std::string err;
    // Reading the line back with the level loader's own parser also proves that the game's format
    // accepts it.
    ASSERT_TRUE(LevelData::TranslatePieces(LevelData::SplitMapData(Builder::CreateItemsLine(types))[0], g,
                                           err, "mapper", 1))
        << err;
    std::map<int, int> counts;
    for (size_t k = 0; k < g.size(); ++k)
      for (auto& layer : g[k]) {
        EXPECT_LE(layer.size(), 3u);
        for (size_t i = 0; i < layer.size(); ++i) {
          // Zero is an empty spot, so it is left out of the count of triples.
          if (layer[i]) ++counts[layer[i]];
          EXPECT_GE(layer[i], 0);
          EXPECT_LE(layer[i], 97);
        }
      }
    // The four dealt layers of a plain or sliding shelf keep no two equal goods side by side (the
    // extra layers behind may).
    for (size_t k = 0; k < g.size(); ++k)
      for (size_t l = 0; l < g[k].size() && l < 4 && types[k] != 1; ++l)
        for (size_t i = 1; i < g[k][l].size(); ++i) {
          // Two empty spots may stand side by side; only real goods must differ from their left
          // neighbour.
          if (g[k][l][i]) {
            EXPECT_NE(g[k][l][i], g[k][l][i - 1]);
          }
        }
    for (auto [v, n] : counts) EXPECT_EQ(n % 3, 0) << "value " << v;
  }
  EXPECT_EQ(Builder::CreateItemsLine({}), "");
}

// Where two neighbours are equal, one spot becomes 0 and the good taken out goes to a layer added
// at the end. The first input gives up 4, 4 and 5, which fill exactly one extra layer.
TEST_F(BuilderTest, EqualNeighboursMoveToExtraLayers) {
  auto run = Builder::SeparateNeighbours({{4, 4, 7}, {4, 4, 7}, {1, 2, 3}, {5, 5, 5}});
  ASSERT_EQ(run.size(), 5u);
  EXPECT_EQ(run[0], (std::vector<int>{4, 0, 7}));
  EXPECT_EQ(run[1], (std::vector<int>{4, 0, 7}));
  EXPECT_EQ(run[2], (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run[3], (std::vector<int>{5, 0, 5}));  // three alike keep the outer two
  std::vector<int> extra(run[4]);
  // Sorted because the order of the goods within the extra layer is not part of what is checked.
  std::sort(extra.begin(), extra.end());
  EXPECT_EQ(extra, (std::vector<int>{4, 4, 5}));
  // Only 4 and 3 are taken out here; the two 1s in the third layer are not adjacent and stay.
  run = Builder::SeparateNeighbours({{4, 4, 7}, {2, 3, 3}, {1, 2, 1}, {6, 7, 8}});
  ASSERT_EQ(run.size(), 5u);
  extra = run[4];
  std::sort(extra.begin(), extra.end());
  EXPECT_EQ(extra, (std::vector<int>{0, 3, 4}));  // padded with an empty spot
  // With nothing to move, no extra layer is added.
  EXPECT_EQ(Builder::SeparateNeighbours({{1, 2, 1}}).size(), 1u);
}

// Checks the values but not that the order changed, since a random shuffle may return the same
// order. The input must stay as it was, because callers get a copy.
TEST(BuilderShuffle, ShuffledCopyKeepsTheValues) {
  const std::vector<int> in{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> out = Builder::shuffleGOList(in);
  EXPECT_EQ(in, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<int> sorted = out;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, in);
  EXPECT_TRUE(Builder::shuffleGOList({}).empty());
}

}  // namespace
}  // namespace qm
