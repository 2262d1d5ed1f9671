// Every input the fuzzers found a fault with, kept under tests/fixtures/fuzz/<entry>/ and replayed
// through the entry the fuzzer ran; then what a player or designer is told about the worst ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/bridge/Bridge.h"
#include "fuzz/FuzzEntries.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/LevelData.h"
#include "game/board/solver/DealVariants.h"
#include "tests/bridge/GameFixture.h"

namespace qm::test {
namespace {

using testing::HasSubstr;

// Binary mode keeps the input byte for byte, line endings included. A file that can't be opened
// comes back as an empty string, the same as an empty input.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class KeptInputs : public testing::TestWithParam<fuzz::NamedEntry> {};

TEST_P(KeptInputs, ReplayWithoutABrokenPromise) {
  const std::filesystem::path dir = std::filesystem::path(QM_TEST_FIXTURES) / "fuzz" / GetParam().name;
  // Iterating a missing folder would throw, so an entry without its fixtures folder stops here
  // with the path in the message.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int replayed = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // An empty string means the entry found nothing wrong; other text describes the failure and is
    // printed with the file's path.
    EXPECT_EQ(GetParam().run(Read(e.path())), "") << e.path();
    ++replayed;
  }
  // Without this count an empty folder would pass with nothing replayed.
  EXPECT_GT(replayed, 0);
}

// The entry's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores, besides matching its fixtures folder.
INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs, testing::ValuesIn(fuzz::Entries()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FuzzFindings, BadNumbersAreNamedWithTheirFileAndPlace) {
  struct Case {
    std::string text, message;
  };
  const std::vector<Case> layouts{
      {"1e400", "shelves.json: malformed JSON: number overflow"},
      {R"([[{"position":{"_z":-300}}]])",
       "shelves.json: level 1, shelf 0: \"_z\": the number -300 is too far out"},
      {R"([[{"position":{"_x":1e39}}]])",
       "shelves.json: level 1, shelf 0: \"_x\": the number 1e+39 is outside the float range"},
  };
  for (const Case& c : layouts) {
    LayoutFile f = LevelData::ParseLayouts(c.text, "shelves.json");
    // Malformed JSON fails the file as a whole and is told in fileError, while a bad number leaves
    // the file ok and is listed in errors. If a bad number were accepted silently, at(0) would
    // throw and fail the test.
    EXPECT_THAT(f.ok() ? f.errors.at(0) : f.fileError, HasSubstr(c.message)) << c.text;
  }
  const std::vector<Case> catalogues{
      {R"([{"type":3e9,"name":"A","shape":"sphere","size":[1,1,1],"colors":["#fff"]}])",
       "goods.json: entry 0: \"type\": the number 3000000000.0 where an int belongs (skipped)"},
      {R"([{"type":1.5,"name":"A","shape":"sphere","size":[1,1,1],"colors":["#fff"]}])",
       "goods.json: entry 0: \"type\": the number 1.5 where an int belongs (skipped)"},
  };
  // 3e9 is a whole number but above the 32-bit limit of 2147483647, and 1.5 is not whole, so
  // neither may be cut down to an int.
  for (const Case& c : catalogues) {
    GoodsCatalogue cat;
    std::string err;
    EXPECT_FALSE(GoodsCatalogue::Parse(c.text, "goods.json", cat, err));
    EXPECT_EQ(err, c.message);
  }
}

TEST(FuzzFindings, ABadCatalogueEntryIsSkippedAndTheRestKept) {
  GoodsCatalogue cat;
  std::string err;
  // Parse returns false as soon as something was skipped, yet still fills the catalogue. Entries 1
  // and 2 share type 300 on purpose: the skipped one must not claim the type, so D is kept.
  EXPECT_FALSE(GoodsCatalogue::Parse(
      R"([{"type":0,"name":"A","shape":"sphere","size":[1,1,1],"colors":["#fff"]},
          {"type":300,"name":"C","shape":"box","size":[1,1,1e39],"colors":["#000"]},
          {"type":300,"name":"D","shape":"cone","size":[1,1,1],"colors":["#000"]}])",
      "goods.json", cat, err));
  EXPECT_EQ(err, "goods.json: entry 1: \"size\" 2: the number 1e+39 is outside the float range (skipped)");
  EXPECT_EQ(cat.normalCount(), 1);
  ASSERT_EQ(cat.challengeCount(), 1);
  EXPECT_EQ(cat.challenge()[0].name, "D");
}

TEST(FuzzFindings, ManyFrequentValuesAreSampledNotAllMixed) {
  LevelGoods g;
  // Twelve values, 2 to 13, each with five layers of three equal goods.
  for (int v = 2; v < 14; ++v) g.push_back(std::vector<std::vector<int>>(5, std::vector<int>(3, v)));
  MixCount count;
  auto mixes = DealVariants::Mixes(g, &count);
  // The result is cut off at kMaxMixes, while count.possible still reports the full number of ways
  // to group the values.
  EXPECT_EQ(mixes.size(), DealVariants::kMaxMixes);
  EXPECT_TRUE(count.sampled());
  EXPECT_EQ(count.possible, 4213597);  // the Bell number of 12
  // A few frequent values are still mixed every way.
  g.resize(4);
  // Four values can be grouped in 15 ways, the Bell number of 4, which is few enough to list them
  // all.
  EXPECT_EQ(DealVariants::Mixes(g, &count).size(), 15u);
  EXPECT_FALSE(count.sampled());
}

class FuzzBridge : public GameFixture {};

TEST_F(FuzzBridge, BadLinesAreAnsweredAndTheGameGoesOn) {
  const std::string deep =
      R"({"cmd":"step","frames":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
  // The outer object is level 1 and its text before the brackets takes 23 columns. The 64th
  // bracket therefore opens level 65, at column 23 + 64 = 87.
  EXPECT_EQ(Ask(deep)["error"],
            "line too deeply nested (more than 64 levels of arrays and objects, at column 87)");
  EXPECT_THAT(Ask(R"({"cmd":"step","frames":1e400})")["error"].get<std::string>(),
              HasSubstr("not JSON: number overflow"));
  EXPECT_EQ(Value({{"cmd", "step"}, {"frames", 2}})["frames"], 2);
}

class FarShelfLevel : public GameFixture {
 protected:
  // The folder must be complete and levelsDir set before the base class starts the game. Four
  // files are copied unchanged and shelves.json is replaced by one level whose shelf lies too far
  // out.
  void StartGame() override {
    const std::filesystem::path shipped = GameApp::DefaultLevelsFolder();
    std::filesystem::create_directories(levels);
    for (const char* f : {"map.txt", "chall_map.txt", "chall_shelves.json", "new_goods.json"})
      std::filesystem::copy_file(shipped / f, levels / f);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(levels / "shelves.json") << R"([[{"type":0,"position":{"_x":0,"_y":10,"_z":-300}}]])";
    options.levelsDir = levels.string();
    GameFixture::StartGame();
  }
  std::filesystem::path levels = std::filesystem::path(dir.path()) / "levels";
};

TEST_F(FarShelfLevel, IsRefusedWithItsPlaceAndTheOtherLevelsPlay) {
  Value({{"cmd", "step"}, {"frames", 3}});
  EXPECT_THAT(Error({{"cmd", "start_level"}, {"level", 1}}),
              HasSubstr("shelves.json: level 1, shelf 0: \"_z\": the number -300 is too far out"));
  // A challenge still starts with goods to play, so one refused level does not take the rest down.
  EXPECT_GT(Value({{"cmd", "start_challenge"}, {"challenge", 1}})["allGoods"], 0);
}

}  // namespace
}  // namespace qm::test
