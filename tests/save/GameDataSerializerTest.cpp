/*
 * Checks the save's text form in both directions: ToText writes a record, FromText reads one back.
 * FromText has two grades of failure. Text that is not a JSON object gives no data and an error,
 * while a member of the wrong type or range is listed in rejected and keeps its new-game value as
 * the rest loads. The full new-game text above the tests is compared byte for byte, so a change to
 * a member's name, order or default must be made there too.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "game/save/GameDataSerializer.h"

using namespace qm;

namespace {

// The whole new-game file: every key in declared order, its type and its new-game value.
const char* kNewGameFile = R"({
    "unlockedLevel": 1,
    "currentLevel": 1,
    "randomCurrentLevel": 0,
    "challengeLevel": 1,
    "unlockedChalLevel": 1,
    "starAmount": 0,
    "chestStarAmount": 0,
    "life": 5,
    "gold": 0,
    "daily": 0,
    "hammer": 3,
    "freeze": 3,
    "currentBackground": 0,
    "chestStarLevel": 0,
    "openGameTime": 0,
    "achievementSize": 0,
    "clover": 0,
    "currentFindModel": 0,
    "currentFindReward": 0,
    "foundedGoodCounter": 0,
    "showGainResources": false,
    "isTutHammer": false,
    "isTutFreeze": false,
    "isUnlimitedLife": false,
    "isVibrateOn": true,
    "isSoundOn": true,
    "isRate": false,
    "isUnlockChallenge": false,
    "isShowTheme": false,
    "isShowShop": false,
    "isShowAchivement": false,
    "isShowSticker": false,
    "lastLoginDate": "",
    "firstLoginDate": "",
    "unlimitedDate": "",
    "weeklyDate": "",
    "boughtedBg": [0],
    "halloweenStickers": [],
    "christmasStickers": [],
    "campingStickers": [],
    "princessStickers": [],
    "birthdayStickers": [],
    "pickedChest": [],
    "completedTasks": [],
    "lifeRegainDates": [],
    "challengeCompleteTimes": [],
    "totalHammerUseTimes": 0,
    "totalFreezeUseTimes": 0,
    "shownShelfHints": []
}
)";

}  // namespace

// A save written before the first-time hints has no "shownShelfHints": it loads whole, every hint
// still to come.
TEST(GameDataSerializer, SaveFromBeforeTheShelfHintsLoadsUnchanged) {
  std::string old = kNewGameFile;
  // The key is last in the file, so the comma before it is cut as well; left behind, it would make
  // the text invalid JSON.
  const std::string key = ",\n    \"shownShelfHints\": []";
  old.erase(old.find(key), key.size());
  auto parsed = GameDataSerializer::FromText(old);
  // Stops here when there is no data, because the lines below dereference it.
  ASSERT_TRUE(parsed.data);
  EXPECT_TRUE(parsed.rejected.empty());
  EXPECT_EQ(*parsed.data, GameData{});
  EXPECT_TRUE(parsed.data->shownShelfHints.empty());
}

TEST(GameDataSerializer, NewGameFileHoldsEveryKeyInDeclaredOrder) {
  // A fixed number, so adding or removing a member has to be acknowledged here as well as in the
  // text.
  EXPECT_EQ(GameData::Fields().size(), 49u);
  EXPECT_EQ(GameDataSerializer::ToText(GameData{}), kNewGameFile);
  auto parsed = GameDataSerializer::FromText(kNewGameFile);
  ASSERT_TRUE(parsed.data);
  EXPECT_TRUE(parsed.rejected.empty());
  EXPECT_EQ(*parsed.data, GameData{});
}

TEST(GameDataSerializer, EveryMemberRoundTrips) {
  GameData d;
  d.unlockedLevel = 54;
  // The lowest int, written as a difference because 2147483648 alone does not fit an int.
  d.gold = -2147483647 - 1;
  d.clover = 2147483647;
  d.isSoundOn = false;
  d.isShowAchivement = true;
  d.lastLoginDate = "2026-12-23 09:05:00";
  d.unlimitedDate = "12/23/2026 9:05:00 PM";
  // Characters that JSON must escape, followed by two- and three-byte UTF-8 characters.
  d.weeklyDate = "quote \" backslash \\ newline \n tab \t unicode \xc3\xa9 \xe2\x9c\x93";
  // Repeats must survive, as must the unsorted order of the next list: lists are not treated as
  // sets.
  d.boughtedBg = {0, 2, 2, 5};
  d.completedTasks = {9, 1};
  d.lifeRegainDates = {"12/23/2026 9:05:00 PM", ""};
  // The hard cases for decimal text: a third has no finite decimal form, and FLT_TRUE_MIN is the
  // smallest float above zero.
  d.challengeCompleteTimes = {0.1f,    12.5f,   1.0f / 3.0f,  0.0f,  -0.0f,
                              FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-7f, 59.99f};
  d.totalFreezeUseTimes = 7;
  const std::string text = GameDataSerializer::ToText(d);
  auto parsed = GameDataSerializer::FromText(text);
  ASSERT_TRUE(parsed.data) << parsed.error;
  EXPECT_TRUE(parsed.rejected.empty());
  EXPECT_EQ(*parsed.data, d);
  // Bit for bit, signed zero included.
  for (size_t i = 0; i < d.challengeCompleteTimes.size(); ++i) {
    // The comparison of the records above cannot show this, since 0.0f == -0.0f is true.
    EXPECT_EQ(
        std::memcmp(&d.challengeCompleteTimes[i], &parsed.data->challengeCompleteTimes[i], sizeof(float)), 0)
        << i;
  }
  EXPECT_NE(text.find("\"challengeCompleteTimes\": [0.1, 12.5, "), std::string::npos) << text;
  // Rewriting what was read gives the same text.
  EXPECT_EQ(GameDataSerializer::ToText(*parsed.data), text);
}

// The digits are the fewest that still identify the float. 0.1f is really about 0.100000001490116,
// yet "0.1" is enough to get it back. Whole values have no decimal point, as in "1".
TEST(GameDataSerializer, FloatTextIsShortestThatReadsBackExactly) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.1f, "0.1"}, {12.5f, "12.5"}, {1.0f, "1"}, {59.99f, "59.99"}, {100.0f, "100"}};
  for (const Case& c : cases) EXPECT_EQ(GameDataSerializer::FloatText(c.value), c.text);
  // Exhaustively over a band of floats: the text read as a double and narrowed gives the float back.
  float f = 1.0f;
  // Neighbouring floats above 1 lie about 0.00000012 apart, so 200000 steps reach roughly 1.024.
  for (int i = 0; i < 200000; ++i) {
    f = std::nextafter(f, 2.0f);
    // Reading as a double first rounds twice, to double and then to float, and the text has to
    // survive both.
    ASSERT_EQ(static_cast<float>(std::strtod(GameDataSerializer::FloatText(f).c_str(), nullptr)), f);
  }
}

TEST(GameDataSerializer, NonFiniteFloatsStillMakeAReadableFile) {
  GameData d;
  // There is no fixture here to quiet and empty the log, and the count at the end needs it empty.
  Log::SetEcho(false);
  Log::Clear();
  // JSON has no notation for NaN or infinity. They are written as 0, which keeps the list's length
  // and the place of 3.5.
  d.challengeCompleteTimes = {NAN, INFINITY, 3.5f};
  auto parsed = GameDataSerializer::FromText(GameDataSerializer::ToText(d));
  ASSERT_TRUE(parsed.data) << parsed.error;
  EXPECT_EQ(parsed.data->challengeCompleteTimes, (std::vector<float>{0.0f, 0.0f, 3.5f}));
  // Two lines for the two replaced values.
  EXPECT_EQ(Log::Drain().size(), 2u);
}

TEST(GameDataSerializer, MembersThatDoNotFitKeepTheirNewGameValue) {
  struct Case {
    const char* member;  // a JSON member that must be refused
    const char* reason;  // part of the reason given
  };
  // The int cases sit just outside the range: 2147483648 is one above the maximum and -2147483649
  // one below the minimum. 18446744073709551615 is the largest unsigned 64-bit value, which would
  // turn into -1 if narrowed. 1e300 is a valid double, but floats end near 3.4e38.
  const Case cases[] = {
      {R"("gold": "50")", "a string where an int belongs"},
      {R"("gold": 2147483648)", "outside the 32-bit integer range"},
      {R"("gold": -2147483649)", "outside the 32-bit integer range"},
      {R"("gold": 18446744073709551615)", "outside the 32-bit integer range"},
      {R"("gold": 1.5)", "the number 1.5 where an int belongs"},
      {R"("gold": true)", "a bool where an int belongs"},
      {R"("gold": null)", "null where an int belongs"},
      {R"("isSoundOn": 0)", "where a bool belongs"},
      {R"("lastLoginDate": 20261223)", "where a text belongs"},
      {R"("boughtedBg": [0, "x"])", "element 1: a string where an int belongs"},
      {R"("boughtedBg": 0)", "where a list belongs"},
      {R"("lifeRegainDates": ["a", 5])", "element 1"},
      {R"("challengeCompleteTimes": [1, true])", "element 1: a bool where a float belongs"},
      {R"("challengeCompleteTimes": [1e300])", "outside the float range"},
      {R"("completedTasks": {"0": 1})", "an object where a list belongs"},
  };
  GameData expected;
  expected.clover = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // The bad member stands between two good ones, so the check shows that reading goes on after a
    // refusal.
    const std::string text = std::string("{\"clover\": 9, ") + c.member + ", \"life\": 2}";
    auto parsed = GameDataSerializer::FromText(text);
    ASSERT_TRUE(parsed.data);
    expected.life = 2;
    // One comparison covers both sides: the neighbours loaded, and the refused member kept its
    // new-game value.
    EXPECT_EQ(*parsed.data, expected);
    ASSERT_EQ(parsed.rejected.size(), 1u);
    // Skips the opening quote and copies up to the closing one: "gold": "50" gives gold.
    const std::string key(c.member + 1, std::strchr(c.member + 1, '"'));
    EXPECT_EQ(parsed.rejected[0].rfind(key + ": ", 0), 0u) << parsed.rejected[0];
    EXPECT_NE(parsed.rejected[0].find(c.reason), std::string::npos) << parsed.rejected[0];
  }
}

TEST(GameDataSerializer, TextThatIsNoRecord) {
  // The list mixes broken JSON, valid JSON that is not an object, such as 5 or null, and bytes
  // that are not UTF-8. Empty text belongs here too: an empty file is damaged, not a new game.
  const char* cases[] = {"",  "{",    "{\"gold\": 5,}",         "[1, 2]",
                         "5", "null", "{\"gold\": 5} trailing", "\xff\xfe{}"};
  for (const char* text : cases) {
    auto parsed = GameDataSerializer::FromText(text);
    EXPECT_FALSE(parsed.data) << text;
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
  EXPECT_NE(GameDataSerializer::FromText("{\n\"gold\": 5,\n}").error.find("line 3"), std::string::npos);
}
