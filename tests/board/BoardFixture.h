#pragma once
// A board in a scene with a save store on a scratch folder, the shipped goods catalogue and small
// level files made for the rules under test, driven through the bridge (real touch step and ray
// casts) and the frame loop.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/ReadFile.h"
#include "game/board/GameManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/AudioScene.h"
#include "game/scenes/BoardScene.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsLog.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

// Numbered levels of the fixture (line n = level n). Value 3 (type 2, the week's default model)
// sits in most, so the weekly seeding leaves them alone.
inline const char* kFixtureMap =
    "6,2,0+3,3,0/6,0,6/2,2,0+3,0,0\n"              // 1 tutorial
    "1,1,0+3,3,0/1,2,2+3,0,0/2,0,0/0,0,0\n"        // 2 plain, two layers
    "3,3,0/3,0,0/4,4,0/4,0,0\n"                    // 3 shelf 2 locked (1)
    "3,3,0/3+5+5+5/0,0,0/0,0,0\n"                  // 4 shelf 1 counter
    "6,6,6/6,6,6/7,7,7/0,0,0\n"                    // 5 no value 3: weekly seeding
    "q3,3,0/3,0,0/0,0,0/0,0,0\n"                   // 6 mystery
    "3,x3y,0/3,0,0/0,0,0/0,0,0\n"                  // 7 bad token
    "3,3,3/3,3,3\n"                                // 8 fewer pieces than shelves
    "3,3,150/0,0,0/0,0,0/0,0,0\n"                  // 9 kind beyond the catalogue
    "3,3,3/0,0,0/0,0,0/0,0,0\n"                    // 10 malformed layout
    "3,0,0+4,5,6/5,6,0+7,8,9/4,7,8/6,7,9\n"        // 11 no move after a layer advance
    "3,3,0+1,1,1+3,0,0/3,0,0/0,0,0/0,0,0\n"        // 12 hammer: the third 3 hidden behind
    "3,3,3+3,3,3+3,3,3/3,3,3+3,3,3/0,0,0/0,0,0\n"  // 13 value 3 fifteen times: challenge mix
    "3,3,0+4,4,0/3,4,0/5,5,0/5,0,0\n"              // 14 layer, lock (1) on shelf 2, three matches
    "3,0,0+4,5,6/3,3,0/4,7,8/6,7,9\n";             // 15 the move that fills the board also matches
inline const char* kFixtureChallMap =
    "301,301,0/301,0,0/0,0,0/0,0,0\n"
    "302,302,0/302,0,0/0,0,0/0,0,0\n"
    "303,303,0/303,0,0/0,0,0/0,0,0";

inline std::string FixtureLayouts(int levels, int malformed) {
  auto rec = [](int type, float x, float y, bool locked = false, int lockCount = 0) {
    return fmt::format(
        R"({{"type":{},"locked":{},"lockCount":{},"position":{{"_x":{},"_y":{},"_z":0}},"zoomSize":16.5}})",
        type, locked ? "true" : "false", lockCount, x, y);
  };
  std::string out = "[\n";
  for (int n = 1; n <= levels; ++n) {
    int t1 = n == 4 ? 1 : 0;
    bool lock2 = n == 3 || n == 14;
    if (n == malformed) {
      out += R"([{"type":"a"}])";
    } else if (n == 1) {
      out += "[" + rec(0, 0, 18) + "," + rec(0, -4.8f, 9) + "," + rec(0, 4.8f, 9) + "]";
    } else {
      out += "[" + rec(0, -4.8f, 18) + "," + rec(t1, 4.8f, 18) + "," + rec(0, -4.8f, 9, lock2, 1) + "," +
             rec(0, 4.8f, 9) + "]";
    }
    out += n < levels ? ",\n" : "\n";
  }
  return out + "]";
}

class BoardFixture : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    Folders::SetPersistent(dir.path());
    Random::SetSeed(Random::kDefaultSeed);
    auto log = std::make_unique<AnalyticsLog>();
    analytics = log.get();
    Analytics::SetInstance(std::move(log));
    store = scene.CreateObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
    BuildAudio(scene);
    BoardAssets assets = Assets();
    gm = BuildBoard(scene, assets);
    engine.Step(1);  // Start
  }
  void TearDown() override {
    Analytics::SetInstance(nullptr);
    Folders::Reset();
    BridgeFixture::TearDown();
  }

  virtual BoardAssets Assets() {
    BoardAssets a;
    const std::string goods = ReadWholeFile(std::string(QM_ASSETS_DIR) + "/goods.json").text.value_or("");
    std::string err;
    EXPECT_TRUE(GoodsCatalogue::Parse(goods, "goods.json", a.catalogue, err)) << err;
    a.mapData = {"map.txt", kFixtureMap};
    a.challMapData = {"chall_map.txt", kFixtureChallMap};
    a.shelveData = {"shelves.json", FixtureLayouts(15, 10)};
    a.shelveChallData = {"chall_shelves.json", FixtureLayouts(3, 0)};
    return a;
  }

  nlohmann::json Board() { return Value({{"cmd", "board"}}); }
  nlohmann::json StartLevel(int n) { return Value({{"cmd", "start_level"}, {"level", n}}); }
  nlohmann::json Move(int from, int spot, int to) {
    return Value({{"cmd", "move"}, {"from", from}, {"spot", spot}, {"to", to}});
  }
  void WaitMs(double ms) { engine.StepFor(ms); }
  // Front row of shelf k as (spot -> type).
  std::map<int, int> Front(int k) {
    std::map<int, int> out;
    Shelve* sh = gm->ShelfAt(k);
    if (!sh || sh->goodsInLayerList.empty()) return out;
    for (auto& g : sh->goodsInLayerList[0])
      if (g) out[g->shelvePos] = g->type;
    return out;
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Recent())
      if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
  }
  // Every good in play as a sorted list of types.
  std::vector<int> GoodsMultiset() {
    std::vector<int> out;
    for (auto& h : gm->allGoods)
      if (h) out.push_back(h->type);
    std::sort(out.begin(), out.end());
    return out;
  }

  ScratchFolder dir;
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* store = nullptr;
  AnalyticsLog* analytics = nullptr;
  GameManager* gm = nullptr;
};

}  // namespace qm::test
