#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/ReadFile.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/board/solver/LevelChecker.h"
#include "game/board/solver/ParallelFor.h"

namespace qm {
namespace {

GoodsCatalogue Catalogue() {
  const std::string goods = ReadWholeFile(std::string(QM_ASSETS_DIR) + "/goods.json").text.value_or("");
  GoodsCatalogue cat;
  std::string err;
  EXPECT_TRUE(GoodsCatalogue::Parse(goods, "goods.json", cat, err)) << err;
  return cat;
}

std::string Fixture(const std::string& name) { return std::string(QM_TEST_FIXTURES) + "/levels/" + name; }

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// Each broken fixture holds a good level 1 and a level 2 with one fault.
TEST(LevelChecker, NamesTheLevelAndTheFaultOfBrokenFixtures) {
  LevelChecker checker(Catalogue());
  const struct {
    const char* dir;
    const char* fault;
  } cases[] = {
      {"not_triple", "level 2: good type 0 occurs 4 times, not a multiple of three"},
      {"unwinnable", "level 2: as written: not winnable"},
      {"short_line", "level 2: map.txt: line 2: 2 pieces for 3 shelves; piece 2 is missing"},
      {"overlap", "level 2: shelves 0 and 1 overlap"},
      {"off_screen", "level 2: shelf 1 at y = 40 does not fit the screen at zoomSize 16.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    SetReport r = checker.CheckSet(LevelSetFiles::Read(Fixture(c.dir)));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(Joined(r.faults).find(c.fault), std::string::npos) << Joined(r.faults);
    for (const std::string& f : r.faults) EXPECT_EQ(f.rfind("level 2: ", 0), 0u) << f;
  }
  SetReport good = checker.CheckSet(LevelSetFiles::Read(Fixture("good")));
  EXPECT_TRUE(good.ok()) << Joined(good.faults);
  ASSERT_EQ(good.levels.size(), 2u);
  EXPECT_EQ(good.levels[0].solution.size(), static_cast<size_t>(good.levels[0].winMoves));
  EXPECT_EQ(good.levels[0].solution[0], (SolverMove{0, 5, 1}));  // the tutorial's first move
}

// The set's boards are searched all at once on the worker pool; the report must be the one a level
// at a time gives, faults in their order.
TEST(LevelChecker, TheWholeSetAtOnceReportsAsOneLevelAtATime) {
  LevelChecker checker(Catalogue());
  for (const char* dir : {"good", "unwinnable", "not_triple"}) {
    SCOPED_TRACE(dir);
    const LevelSetFiles files = LevelSetFiles::Read(Fixture(dir));
    SetReport all = checker.CheckSet(files);
    SetReport alone;
    std::vector<LevelPieces> lines = LevelData::SplitMapData(files.map);
    LayoutFile lf = LevelData::ParseLayouts(files.shelves, "shelves.json");
    ASSERT_EQ(lines.size(), all.levels.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      LevelGoods goods;
      std::string err;
      ASSERT_TRUE(LevelData::TranslatePieces(lines[i], goods, err, "map.txt", static_cast<int>(i + 1)));
      alone.levels.push_back(checker.CheckLevel(goods, lf.levels[i], false, static_cast<int>(i + 1)));
    }
    EXPECT_EQ(LevelChecker::Table(all), LevelChecker::Table(alone));
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(all.levels[i].faults, alone.levels[i].faults);
      EXPECT_EQ(all.levels[i].nodes, alone.levels[i].nodes);
      EXPECT_EQ(all.levels[i].solution, alone.levels[i].solution);
    }
  }
  std::vector<std::atomic<int>> runs(1000);
  ParallelFor(
      runs.size(), [&](size_t i) { runs[i]++; }, 7);
  for (auto& n : runs) EXPECT_EQ(n.load(), 1);
}

TEST(LevelChecker, MissingFilesAndMismatchedCountsAreFaults) {
  LevelChecker checker(Catalogue());
  SetReport r = checker.CheckSet(LevelSetFiles::Read(Fixture("no_such_folder")));
  EXPECT_NE(Joined(r.faults).find("map.txt: cannot be read"), std::string::npos);
  LevelSetFiles f = LevelSetFiles::Read(Fixture("good"));
  f.map += "\n1,1,1/0,0,0/0,0,0";
  r = checker.CheckSet(f);
  EXPECT_NE(Joined(r.faults).find("map.txt has 3 lines but shelves.json has 2 levels"), std::string::npos);
  f = LevelSetFiles::Read(Fixture("good"));
  f.map += "\n";  // a line feed at the end of the file is no level
  EXPECT_TRUE(checker.CheckSet(f).ok());
}

TEST(LevelChecker, TimeAndLocksAndCounters) {
  LevelChecker checker(Catalogue());
  EXPECT_EQ(LevelChecker::StartTime(false, 3), 240);
  EXPECT_EQ(LevelChecker::StartTime(false, 4), 330);
  EXPECT_EQ(LevelChecker::StartTime(false, 35), 660);
  EXPECT_EQ(LevelChecker::StartTime(true, 1), 495);
  EXPECT_EQ(LevelChecker::StartTime(true, 9), 990);
  std::vector<ShelveData> layout(3);
  layout[0].position = {-5.4f, 12, 0};
  layout[1].position = {0, 12, 0};
  layout[2].position = {5.4f, 12, 0};
  layout[1].type = 1;
  layout[2].locked = true;
  LevelGoods goods{{{1, 1, 0}}, {{1, 2}, {2}}, {{2, 0, 0}}};
  LevelReport r = checker.CheckLevel(goods, layout, false, 2);
  EXPECT_NE(Joined(r.faults).find("counter shelf 1, layer 0: a counter shelf holds one good per layer"),
            std::string::npos);
  EXPECT_NE(Joined(r.faults).find("shelf 2 is locked with lockCount 0"), std::string::npos);
}

TEST(DealVariants, WeeklyGoodReplacesTheFirstTripleFromLevelThree) {
  // Level 3 whose first token is 5 and whose weekly good is type 9: the first three goods of
  // value 5 in deal order become type 9, further 5s stay.
  LevelGoods g{{{5, 2, 5}, {1005, 5, 2}}, {{5, 5, 2}}};
  LevelGoods out = DealVariants::InjectWeekly(g, 9, 3);
  EXPECT_EQ(out, (LevelGoods{{{10, 2, 10}, {1010, 5, 2}}, {{5, 5, 2}}}));
  EXPECT_EQ(DealVariants::InjectWeekly(g, 9, 2), g);  // levels 1 and 2 are left alone
  EXPECT_EQ(DealVariants::InjectWeekly(g, 1, 3), g);  // the level already holds value 2
}

TEST(DealVariants, MixAndHammerVariants) {
  // 15 fives and 15 sixes: both are targets; the first always becomes a challenge good, the second
  // stays (its draw equalled the first) or becomes another one.
  LevelGoods g(5, {{5, 5, 5}, {6, 6, 6}, {1, 2, 3}});
  auto mixes = DealVariants::Mixes(g);
  ASSERT_EQ(mixes.size(), 2u);
  EXPECT_EQ(mixes[0].second[0][0], (std::vector<int>{301, 301, 301}));
  EXPECT_EQ(mixes[0].second[0][1], (std::vector<int>{6, 6, 6}));  // the draw equalled the first
  EXPECT_EQ(mixes[1].second[0][1], (std::vector<int>{302, 302, 302}));
  // Numbered levels from 6 on get the mix, challenges never.
  std::vector<ShelveData> layout(5);
  EXPECT_GT(DealVariants::ForLevel(g, layout, false, 6).size(),
            DealVariants::ForLevel(g, layout, true, 6).size());
  // The hammer takes the first three of a kind in deal order, wherever they stand.
  SolverBoard b = SolverBoard::FromTokens({{{1, 2, 0}, {2, 3}}, {{3, 0, 2}, {1, 1}}, {{3}}}, {0, 0, 0});
  SolverBoard h = DealVariants::Hammer(b, 0);  // three goods of type 0
  EXPECT_EQ(h.Describe(), "0: 1+1,2 | 1: 2,1 | 2: 2");
}

TEST(LayoutGeometry, SlidingRowsTurnAndMustNotMeet) {
  std::vector<ShelveData> l(3);
  for (auto& d : l) d.type = 2;
  l[0].position = {-13.5f, 4, 0};
  l[1].position = {0, 4, 0};
  l[2].position = {0, -6, 0};
  EXPECT_EQ(LayoutGeometry::SlideDirections(l), (std::vector<int>{1, 1, -1}));
  // A sliding shelf runs through a plain shelf on its row, whatever their x.
  l[2] = ShelveData();
  l[2].position = {15, 4.5f, 0};
  std::string all = Joined(LayoutGeometry::Check(l));
  EXPECT_NE(all.find("sliding shelf 0 runs through shelf 2's row"), std::string::npos) << all;
  // Round the wrap, -18 and 20 are 2.5 apart.
  l.resize(2);
  l[0].position = {-18, 10, 0};
  l[1].position = {20, 10, 0};
  all = Joined(LayoutGeometry::Check(l));
  EXPECT_NE(all.find("shelves 0 and 1 overlap: 2.50 apart"), std::string::npos) << all;
}

// quillmart-levels with `args`: what it printed (both streams) and its exit status; none when it is
// not built.
std::optional<std::pair<std::string, int>> RunTool(const std::string& args) {
  namespace fs = std::filesystem;
  const fs::path tool = fs::path(QM_QUILLMART_BIN).parent_path().parent_path() / "tools" / "quillmart-levels";
  if (!fs::exists(tool)) return std::nullopt;
  const std::string cmd = tool.string() + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::pair<std::string, int>{"popen failed", -1};
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  return std::pair{out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The command-line tool: a clear message and a failing exit status.
TEST(LevelChecker, ToolExitsNonZeroNamingTheLevel) {
  auto run = RunTool("check --quiet --levels " + Fixture("unwinnable"));
  if (!run) GTEST_SKIP() << "quillmart-levels is not built";
  const auto& [out, status] = *run;
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("FAULT level 2: as written: not winnable"), std::string::npos) << out;
}

// A misspelt option is refused, not ignored (a "--quite" check would print the whole table).
TEST(LevelChecker, ToolRefusesAnOptionItDoesNotKnow) {
  for (const char* args : {"check --quite", "solve 1 --jsno", "generate --level 3"}) {
    auto run = RunTool(args);
    if (!run) GTEST_SKIP() << "quillmart-levels is not built";
    const auto& [out, status] = *run;
    EXPECT_EQ(status, 2) << args;
    EXPECT_NE(out.find(std::string(args).substr(std::string(args).rfind(' ') + 1)), std::string::npos) << out;
    EXPECT_NE(out.find("usage: quillmart-levels"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace qm
