#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/ReadFile.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/LevelData.h"

using namespace qm;

namespace {
std::string ReadAsset(const std::string& rel) {
  return ReadWholeFile(std::string(QM_ASSETS_DIR) + "/" + rel).text.value_or("");
}
LevelGoods Parse(const std::string& line) {
  LevelGoods out;
  std::string err;
  EXPECT_TRUE(LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], out, err, "map.txt", 1)) << err;
  return out;
}
}  // namespace

TEST(LevelDataTest, GoodsLineParsesShelvesLayersAndMysteryTokens) {
  LevelGoods g = Parse("1,2,3+3,1,2/2,0,1+q3,3,1/2+1+2");
  LevelGoods want{{{1, 2, 3}, {3, 1, 2}}, {{2, 0, 1}, {1003, 3, 1}}, {{2}, {1}, {2}}};
  EXPECT_EQ(g, want);
  EXPECT_TRUE(LevelData::IsMystery(1003));
  EXPECT_EQ(LevelData::TypeOf(1003), 2);
  EXPECT_EQ(LevelData::TypeOf(301), 300);
}

TEST(LevelDataTest, TokenRule) {
  struct Case {
    const char* token;
    bool ok;
    int value;
  } cases[] = {
      {"7\r", true, 7},          {" 12 ", true, 12}, {"0", true, 0},    {"q3", true, 1003},
      {"x17", true, 1017},       {"-1", true, -1},   {"+4", true, 4},   {"", false, 0},
      {"q", false, 0},           {"3a", false, 0},   {"qq3", false, 0}, {"1 2", true, 1002},
      {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    int v = -999;
    EXPECT_EQ(LevelData::ParseToken(c.token, v), c.ok) << c.token;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.token;
    }
  }
}

TEST(LevelDataTest, LinesSplitAtLineFeedsAndEmptyLinesCount) {
  auto lines = LevelData::SplitMapData("1,2\r\n\n3/4");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (LevelPieces{"1,2\r"}));
  EXPECT_EQ(lines[1], (LevelPieces{""}));
  EXPECT_EQ(lines[2], (LevelPieces{"3", "4"}));
}

TEST(LevelDataTest, BadTokenNamesFileLinePieceAndLayer) {
  LevelGoods out{{{9}}};
  std::string err;
  EXPECT_FALSE(LevelData::TranslatePieces({"1,2,3", "4+5,x3y,6"}, out, err, "map.txt", 12));
  EXPECT_EQ(err, "map.txt: line 12, piece 1, layer 1: token \"x3y\" is not an integer");
  EXPECT_EQ(out, (LevelGoods{{{9}}}));  // left as it was
}

TEST(LevelDataTest, ShelvesAndLevelsBeyondTheLimitsAreRefusedWithTheirPlace) {
  auto layers = [](int n, const char* layer) {
    std::string piece = layer;
    for (int i = 1; i < n; ++i) piece += std::string("+") + layer;
    return piece;
  };
  struct Case {
    LevelPieces pieces;
    std::string error;  // empty: read
  } cases[] = {
      {{"1,2,3", layers(LevelData::kMaxLayersPerShelf, "1,0,0")}, ""},
      {{"1,2,3", layers(LevelData::kMaxLayersPerShelf + 1, "1,0,0")},
       "map.txt: line 4, piece 1: 65 layers; a shelf holds at most 64"},
      {{"1,2,3", layers(200000, "1,1,1")}, "map.txt: line 4, piece 1: 200000 layers"},
      // 50 shelves of 61 full layers: 9,150 goods, the 3,001st in shelf 16.
      {LevelPieces(50, layers(61, "1,1,1")), "map.txt: line 4, piece 16, layer 24: more than 3000 goods"},
      {LevelPieces(50, layers(59, "1,0,0")), ""},  // 8,850 tokens, 2,950 goods: empty spots do not count
  };
  for (const Case& c : cases) {
    LevelGoods out;
    std::string err;
    EXPECT_EQ(LevelData::TranslatePieces(c.pieces, out, err, "map.txt", 4), c.error.empty()) << c.error;
    EXPECT_THAT(err, testing::HasSubstr(c.error));
  }
}

TEST(LevelDataTest, CheckReportsMissingPiecesWideLayersAndUnknownKinds) {
  ShelveLayout three(3);
  struct Case {
    const char* line;
    std::vector<std::string> problems;
  } cases[] = {
      {"1,2,3/4,5,6/7", {}},
      {"1,2,3/4,5,6", {"map.txt: line 2: 2 pieces for 3 shelves; piece 2 is missing"}},
      {"1,2,3/4,5,6/101",
       {"map.txt: line 2, piece 2, layer 0: value 101 is good type 100, not in the catalogue (0-99, "
        "300-308)"}},
      {"1,2,3/4,5,6/310",
       {"map.txt: line 2, piece 2, layer 0: value 310 is good type 309, not in the catalogue "
        "(0-99, 300-308)"}},
      {"1,2,3,4/4,5,6/1", {"map.txt: line 2, piece 0, layer 0: 4 spots, a row has 3"}},
      {"-1,0,0/1/q0",
       {"map.txt: line 2, piece 0, layer 0: value -1 is good type -2, not in the catalogue (0-99, "
        "300-308)",
        "map.txt: line 2, piece 2, layer 0: value 1000 is good type 999, not in the catalogue (0-99, "
        "300-308)"}},
      {"1,2,3/4,5,6/7/8/9", {}},  // extra pieces are ignored
      {"1,2,3/4,5,6/7+8+9", {}},
      {"1,2,3/4,5,6/7+8,9", {"map.txt: line 2, piece 2, layer 1: 2 spots on a counter shelf, which has 1"}},
  };
  three[2].type = 1;  // shelf 2 is a counter shelf
  for (const Case& c : cases)
    EXPECT_EQ(LevelData::Check(Parse(c.line), three, 100, 9, "map.txt", 2), c.problems) << c.line;
}

TEST(LevelDataTest, LayoutReadsDefaultsAndWritesTheSameForm) {
  LayoutFile f = LevelData::ParseLayouts(
      R"([[{"type":2,"locked":true,"lockCount":3,"position":{"_x":1.5,"_y":-6,"_z":0},"zoomSize":20},{}],[]])",
      "shelves.json");
  ASSERT_TRUE(f.ok());
  ASSERT_EQ(f.levels.size(), 2u);
  ASSERT_EQ(f.levels[0].size(), 2u);
  EXPECT_EQ(f.levels[0][0].type, 2);
  EXPECT_TRUE(f.levels[0][0].locked);
  EXPECT_EQ(f.levels[0][0].lockCount, 3);
  EXPECT_EQ(f.levels[0][0].position, Vector3S(1.5f, -6, 0));
  EXPECT_EQ(f.levels[0][0].zoomSize, 20);
  EXPECT_EQ(f.levels[0][1], ShelveData{});
  EXPECT_EQ(f.levels[0][1].zoomSize, 16.5f);
  auto back = LevelData::ParseLayouts(LevelData::LayoutsToJson(f.levels), "again.json");
  EXPECT_EQ(back.levels, f.levels);
  auto j = nlohmann::json::parse(LevelData::LayoutsToJson(f.levels));
  EXPECT_EQ(j[0][0]["position"].size(), 3u);
  EXPECT_TRUE(j[0][0]["position"].contains("_x"));
}

TEST(LevelDataTest, MalformedLayoutsAreReportedPerFileOrPerLevel) {
  LayoutFile syntax = LevelData::ParseLayouts("[[{\"type\":0},\n{\"type\":]]", "shelves.json");
  EXPECT_FALSE(syntax.ok());
  EXPECT_NE(syntax.fileError.find("shelves.json: line 2: malformed JSON"), std::string::npos)
      << syntax.fileError;

  LayoutFile f = LevelData::ParseLayouts(
      R"([[{"type":0}], [{"type":0},{"type":"a"}], [{"type":7}], 5, [{"locked":1}], [{"position":{"_x":"1"}}]])",
      "shelves.json");
  ASSERT_TRUE(f.ok());
  ASSERT_EQ(f.errors.size(), 6u);
  EXPECT_EQ(f.errors[0], "");
  EXPECT_EQ(f.errors[1], "shelves.json: level 2, shelf 1: \"type\" is not an integer");
  EXPECT_TRUE(f.levels[1].empty());
  EXPECT_EQ(f.errors[2],
            "shelves.json: level 3, shelf 0: \"type\" 7 is not a shelf type (0 plain, 1 counter, 2 sliding)");
  EXPECT_EQ(f.errors[3], "shelves.json: level 4: not an array of shelf records");
  EXPECT_EQ(f.errors[4], "shelves.json: level 5, shelf 0: \"locked\" is not true or false");
  EXPECT_EQ(f.errors[5], "shelves.json: level 6, shelf 0: \"_x\" is not a number");
  EXPECT_FALSE(LevelData::ParseLayouts("{}", "x.json").ok());
}

TEST(LevelDataTest, ChallengeMixCountsAndReplacements) {
  // Value 4 occurs 15 times and the empty spot 13 times; 4 occurs first.
  LevelGoods g;
  for (int s = 0; s < 5; ++s) g.push_back({{4, 4, 4}, {0, 0, 2}});
  g.push_back({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  g.push_back({{0, 1, 1}});
  EXPECT_EQ(LevelData::GetNumbersAppearingMoreThanTwelveTimes(g), (std::vector<int>{4, 0}));
  LevelData::ReplaceFirstSixOccurrences(g, 4, 301);
  EXPECT_EQ(g[0][0], (std::vector<int>{301, 301, 301}));
  EXPECT_EQ(g[1][0], (std::vector<int>{301, 301, 301}));
  EXPECT_EQ(g[2][0], (std::vector<int>{4, 4, 4}));
  LevelData::ReplaceFirstSixOccurrences(g, 0, 302);
  EXPECT_EQ(g[0][1], (std::vector<int>{302, 302, 2}));
  EXPECT_EQ(g[2][1], (std::vector<int>{302, 302, 2}));
  EXPECT_EQ(g[3][1], (std::vector<int>{0, 0, 2}));
}

TEST(LevelDataTest, ShippedLevelDataAndCatalogueAreConsistent) {
  GoodsCatalogue cat;
  std::string err;
  ASSERT_TRUE(GoodsCatalogue::Parse(ReadAsset("goods.json"), "goods.json", cat, err)) << err;
  EXPECT_GE(cat.normalCount(), 100);
  EXPECT_EQ(cat.challengeCount(), 9);
  ASSERT_NE(cat.Find(308), nullptr);
  EXPECT_EQ(cat.Find(100 + cat.normalCount()), nullptr);
  for (auto [map, layouts] : {std::pair{"levels/map.txt", "levels/shelves.json"},
                              std::pair{"levels/chall_map.txt", "levels/chall_shelves.json"}}) {
    auto lines = LevelData::SplitMapData(ReadAsset(map));
    LayoutFile lf = LevelData::ParseLayouts(ReadAsset(layouts), layouts);
    ASSERT_TRUE(lf.ok()) << lf.fileError;
    ASSERT_GE(lf.levels.size(), lines.size());
    for (size_t n = 0; n < lines.size(); ++n) {
      EXPECT_EQ(lf.errors[n], "");
      LevelGoods g;
      ASSERT_TRUE(LevelData::TranslatePieces(lines[n], g, err, map, static_cast<int>(n + 1))) << err;
      EXPECT_EQ(LevelData::Check(g, lf.levels[n], cat.normalCount(), cat.challengeCount(), map, n + 1),
                std::vector<std::string>{});
      std::map<int, int> counts;  // every kind comes in whole triples
      for (auto& shelf : g)
        for (auto& layer : shelf)
          for (int v : layer)
            if (v) ++counts[LevelData::TypeOf(v)];
      for (auto [t, c] : counts) EXPECT_EQ(c % 3, 0) << map << " line " << n + 1 << " type " << t;
    }
  }
  // Level 1 teaches with a 5 and a 1 on shelf 0's front row.
  LevelGoods one;
  LevelData::TranslatePieces(LevelData::SplitMapData(ReadAsset("levels/map.txt"))[0], one, err, "map.txt", 1);
  std::vector<int> front;
  for (int v : one[0][0]) front.push_back(LevelData::TypeOf(v));
  EXPECT_NE(std::find(front.begin(), front.end(), 5), front.end());
  EXPECT_NE(std::find(front.begin(), front.end(), 1), front.end());
}

TEST(LevelDataTest, CatalogueRejectsLookalikesAndGaps) {
  std::string err;
  GoodsCatalogue cat;
  EXPECT_FALSE(GoodsCatalogue::Parse(
      R"([{"type":0,"name":"A","shape":"sphere","size":[1,1,1],"colors":["#fff"],"detail":"leaf"},
          {"type":1,"name":"B","shape":"sphere","size":[1.1,1,1],"colors":["#000"],"detail":"leaf"}])",
      "goods.json", cat, err));
  EXPECT_NE(err.find("entry 1"), std::string::npos) << err;
  EXPECT_FALSE(
      GoodsCatalogue::Parse(R"([{"type":1,"name":"A","shape":"sphere","size":[1,1,1],"colors":["#fff"]}])",
                            "goods.json", cat, err));
  EXPECT_FALSE(GoodsCatalogue::Parse(
      R"([{"type":0,"name":"A","shape":"blob","size":[1,1,1],"colors":["#fff"]}])", "goods.json", cat, err));
}
