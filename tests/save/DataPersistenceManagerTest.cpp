/*
 * Drives a DataPersistenceManager on a scratch folder through its by-name and JSON access, with no
 * engine or scene around it. A test changes keys and then looks at the record in memory, at the
 * text of the file, or at a second StartStore that reads the file afresh. Outside a scene a Set
 * writes before it returns, so the file can be checked on the very next line. Errors() empties the
 * whole log and keeps the error lines, so tests call it once to drop old lines and again to see
 * what a step logged.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "game/save/DataPersistenceManager.h"
#include "game/save/GameDataSerializer.h"
#include "tests/save/SaveStoreFixture.h"

using namespace qm;
using qm::test::SaveStoreFixture;
using qm::test::ScratchFolder;
namespace fs = std::filesystem;

using SaveStore = SaveStoreFixture;

TEST_F(SaveStore, FirstStartIsANewGameAndWritesNothingUntilTheFirstSet) {
  auto store = StartStore();
  EXPECT_EQ(store->GetByName<int>("life"), 5);
  EXPECT_EQ(store->GetByName<int>("hammer"), 3);
  EXPECT_EQ(store->GetByName<std::vector<int>>("boughtedBg"), std::vector<int>{0});
  EXPECT_TRUE(store->GetByName<bool>("isSoundOn"));
  EXPECT_EQ(store->GetByName<std::string>("lastLoginDate"), "");
  EXPECT_FALSE(fs::exists(SavePath()));
  // Drain returns lines of each level, so this is stricter than Errors(): a missing file must not
  // cause even an informational line.
  EXPECT_TRUE(Log::Drain().empty());

  EXPECT_TRUE(store->SetByName("openGameTime", 1));
  EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(SaveStore, SetSurvivesARestartAndTheFileKeepsDeclaredOrder) {
  // The store is a temporary that is gone by the end of this statement, so the next store can get
  // 50 from nowhere but the file.
  StartStore()->SetByName("gold", 50);
  auto next = StartStore();
  EXPECT_EQ(next->GetByName<int>("gold"), 50);
  EXPECT_TRUE(Errors().empty());

  GameData expected;
  expected.gold = 50;
  // Compares the whole text, so members still at their starting values must be written out too,
  // not just gold.
  EXPECT_EQ(SaveText(), GameDataSerializer::ToText(expected));
  // Member names line by line, as declared.
  std::vector<std::string> names;
  std::string text = SaveText();
  // The pattern is six characters long (newline, four spaces, quote), so at + 6 is the first
  // letter of the name. For a line holding "gold" the substring starts at g and runs four
  // characters to the closing quote. Lists are written on one line, as in [3, 7], so their
  // elements do not match.
  for (size_t at = text.find("\n    \""); at != std::string::npos; at = text.find("\n    \"", at + 1)) {
    size_t start = at + 6;
    names.push_back(text.substr(start, text.find('"', start) - start));
  }
  // Must stop the test on a mismatch, because the loop below indexes Fields() by the number of
  // names found.
  ASSERT_EQ(names.size(), GameData::Fields().size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], GameData::Fields()[i].name);
}

TEST_F(SaveStore, EveryTypeIsStoredAndReadBack) {
  auto store = StartStore();
  EXPECT_TRUE(store->SetByName("isTutHammer", true));
  EXPECT_TRUE(store->SetByName("firstLoginDate", "2026-12-23 10:15:30"));
  EXPECT_TRUE(store->SetByName("weeklyDate", std::string("2026-12-21 00:00:00")));
  // The repeated 3 shows that a list keeps its order and its duplicates.
  EXPECT_TRUE(store->SetByName("christmasStickers", std::vector<int>{3, 1, 3}));
  EXPECT_TRUE(store->SetByName("lifeRegainDates", std::vector<std::string>{"12/23/2026 10:20:30 AM"}));
  // 0.1f has no exact binary value, and the check below compares with ==, so the written decimal
  // must read back to the very same float.
  EXPECT_TRUE(store->SetByName("challengeCompleteTimes", std::vector<float>{0.1f, 42.25f}));
  auto next = StartStore();
  EXPECT_TRUE(next->GetByName<bool>("isTutHammer"));
  EXPECT_EQ(next->GetByName<std::string>("firstLoginDate"), "2026-12-23 10:15:30");
  EXPECT_EQ(next->GetByName<std::string>("weeklyDate"), "2026-12-21 00:00:00");
  EXPECT_EQ(next->GetByName<std::vector<int>>("christmasStickers"), (std::vector<int>{3, 1, 3}));
  EXPECT_EQ(next->GetByName<std::vector<std::string>>("lifeRegainDates"),
            std::vector<std::string>{"12/23/2026 10:20:30 AM"});
  EXPECT_EQ(next->GetByName<std::vector<float>>("challengeCompleteTimes"),
            (std::vector<float>{0.1f, 42.25f}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStore, ValueOfTheWrongTypeChangesNothing) {
  auto store = StartStore();
  store->SetByName("gold", 20);
  const std::string before = SaveText();
  // Drops what has been logged so far, since the loop below expects exactly one error line for
  // each refused Set.
  Errors();
  struct Case {
    // Wrapped in a function so that the Set runs inside the loop, next to the check of its own
    // error line.
    std::function<bool()> set;
    const char* error;
  };
  const Case cases[] = {
      {[&] { return store->SetByName("gold", true); },
       "Error occured when set value to save game data, data name: gold, true"},
      {[&] { return store->SetByName("gold", "50"); },
       "Error occured when set value to save game data, data name: gold, 50"},
      {[&] { return store->SetByName("isSoundOn", 0); },
       "Error occured when set value to save game data, data name: isSoundOn, 0"},
      {[&] { return store->SetByName("boughtedBg", std::vector<std::string>{"1"}); },
       "Error occured when set value to save game data, data name: boughtedBg, [\"1\"]"},
      {[&] {
         // Whole numbers are not widened to floats here, although the JSON form further down
         // accepts a 2 in the same list.
         return store->SetByName("challengeCompleteTimes", std::vector<int>{1, 2});
       },
       "Error occured when set value to save game data, data name: challengeCompleteTimes, [1, 2]"},
      {[&] { return store->SetByName("lastLoginDate", 7); },
       "Error occured when set value to save game data, data name: lastLoginDate, 7"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.set());
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
  }
  EXPECT_EQ(store->GetByName<int>("gold"), 20);
  EXPECT_TRUE(store->GetByName<bool>("isSoundOn"));
  EXPECT_EQ(store->GetByName<std::vector<int>>("boughtedBg"), std::vector<int>{0});
  EXPECT_EQ(SaveText(), before);

  // A Get of the wrong type is an empty value, with a line saying what the key holds.
  EXPECT_EQ(store->GetByName<bool>("gold"), false);
  // The key holds a list of texts; asked for as ints it gives an empty list rather than a
  // converted one.
  EXPECT_TRUE(store->GetByName<std::vector<int>>("lifeRegainDates").empty());
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("gold"), std::string::npos);
  EXPECT_NE(errors[0].find("int"), std::string::npos);
}

TEST_F(SaveStore, UnknownKeyIsLoggedAndChangesNothing) {
  auto store = StartStore();
  store->SetByName("gold", 5);
  const std::string before = SaveText();
  Errors();
  // Names are matched with their case, so "Gold" is a different, unknown key.
  EXPECT_FALSE(store->SetByName("Gold", 6));
  EXPECT_EQ(store->GetByName<int>("golds"), 0);
  // A list is returned by reference even when the key is unknown, so there has to be some list to
  // refer to; it must be empty again for the next failed Get.
  std::vector<int>& none = store->GetByName<std::vector<int>>("noSuchList");
  EXPECT_TRUE(none.empty());
  none.push_back(4);  // not part of the record, and not seen by the next caller
  EXPECT_TRUE(store->GetByName<std::vector<int>>("otherMissingList").empty());
  auto errors = Errors();
  // One line for the refused Set and one for each of the three Gets; the push_back logs nothing.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("Gold"), std::string::npos);
  EXPECT_NE(errors[1].find("golds"), std::string::npos);
  EXPECT_EQ(SaveText(), before);
  EXPECT_EQ(store->GetByName<int>("gold"), 5);
}

TEST_F(SaveStore, ListFromGetIsTheRecordsOwnAndReachesTheFileWithTheNextSet) {
  auto store = StartStore();
  std::vector<int>& tasks = store->GetByName<std::vector<int>>("completedTasks");
  tasks.push_back(3);
  tasks.push_back(7);
  EXPECT_EQ(&store->GetByName<std::vector<int>>("completedTasks"), &tasks);
  // Changing a list through its reference does not tell the store about it, so nothing has been
  // written yet.
  EXPECT_FALSE(fs::exists(SavePath()));
  // A Set of any key writes the whole record, which is how the two tasks get into the file.
  store->SetByName("gold", 1);
  EXPECT_NE(SaveText().find("\"completedTasks\": [3, 7],"), std::string::npos);
  EXPECT_EQ(StartStore()->GetByName<std::vector<int>>("completedTasks"), (std::vector<int>{3, 7}));
  // Setting a list to itself is harmless.
  EXPECT_TRUE(store->SetByName("completedTasks", store->GetByName<std::vector<int>>("completedTasks")));
  // The argument was a reference to the member itself, so a Set that cleared the target before
  // copying would have left the list empty.
  EXPECT_EQ(store->GetByName<std::vector<int>>("completedTasks"), (std::vector<int>{3, 7}));
}

TEST_F(SaveStore, MissingMemberGetsItsNewGameValueAndUnknownMembersAreIgnored) {
  ScratchFolder::Write(SavePath(),
                       R"({"gold": 77, "life": 1, "boughtedBg": [0, 4], "fromANewerVersion": 3})");
  auto store = StartStore();
  EXPECT_EQ(store->GetByName<int>("gold"), 77);
  EXPECT_EQ(store->GetByName<int>("life"), 1);
  EXPECT_EQ(store->GetByName<std::vector<int>>("boughtedBg"), (std::vector<int>{0, 4}));
  EXPECT_EQ(store->GetByName<int>("hammer"), 3);
  EXPECT_TRUE(store->GetByName<bool>("isVibrateOn"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStore, NewGameAndLoadGameData) {
  auto store = StartStore();
  store->SetByName("gold", 9);
  // Resets the record in memory alone, so memory and file differ until LoadGameData below reads
  // the 9 back.
  store->NewGame();
  EXPECT_EQ(store->GetByName<int>("gold"), 0);
  EXPECT_NE(SaveText().find("\"gold\": 9,"), std::string::npos);  // NewGame writes nothing
  store->LoadGameData();
  EXPECT_EQ(store->GetByName<int>("gold"), 9);
}

TEST_F(SaveStore, LoadHandsTheRecordOnlyToRegisteredParticipants) {
  struct Participant : IDataPersistence {
    int loads = 0;
    // Starts at -1, a value the store never hands over here, so a missed call cannot pass for a
    // loaded gold of 0.
    int gold = -1;
    void LoadData(const GameData& d) override {
      ++loads;
      gold = d.gold;
    }
    void SaveData(GameData&) override {}
  };
  auto store = StartStore();
  store->SetByName("gold", 12);
  Participant in, out;
  // Load checks this list: `in` is on it and gets the record, while `out` is not and its LoadData
  // is never called.
  store->_dataPersistenceObjects.push_back(&in);
  store->Load(&in);
  store->Load(&out);
  EXPECT_EQ(in.loads, 1);
  EXPECT_EQ(in.gold, 12);
  EXPECT_EQ(out.loads, 0);
}

TEST_F(SaveStore, KeysAsJsonFollowTheSameTypeRule) {
  auto store = StartStore();
  EXPECT_EQ(store->GetJson("boughtedBg"), nlohmann::json::array({0}));
  EXPECT_TRUE(store->SetJson("gold", 30));
  // In JSON a whole number may stand in a float list: the 2 is stored as 2.0f.
  EXPECT_TRUE(store->SetJson("challengeCompleteTimes", nlohmann::json::array({0.1, 2})));
  EXPECT_TRUE(store->SetJson("lifeRegainDates", nlohmann::json::array()));
  EXPECT_EQ(store->GetByName<int>("gold"), 30);
  EXPECT_EQ(store->GetByName<std::vector<float>>("challengeCompleteTimes"), (std::vector<float>{0.1f, 2.0f}));
  // Widening 0.1f straight to double would print 0.10000000149011612, so the value has to go out
  // as the short decimal.
  EXPECT_EQ(store->GetJson("challengeCompleteTimes")->dump(), "[0.1,2.0]");
  Errors();
  EXPECT_FALSE(store->SetJson("gold", "30"));
  // Above the int maximum of 2147483647, so it is refused rather than cut down to 32 bits.
  EXPECT_FALSE(store->SetJson("gold", 5000000000LL));
  EXPECT_FALSE(store->SetJson("nope", 1));
  EXPECT_FALSE(store->GetJson("nope"));
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 4u);
  // The refused text appears in quotes, as JSON; the by-name Set above logs its text bare.
  EXPECT_EQ(errors[0], "Error occured when set value to save game data, data name: gold, \"30\"");
  EXPECT_EQ(store->GetByName<int>("gold"), 30);
}

TEST_F(SaveStore, AddingToATotalStopsAtTheIntRange) {
  struct Case {
    int start, amount, stored;
  };
  auto store = StartStore();
  const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  // The first case would reach 2147483651 and is held at 2147483647; the third is held at the
  // minimum in the same way, and 7 - 3 is plain addition. The return value is what was stored, not
  // the unlimited sum.
  for (const Case& c :
       {Case{top - 1, 5, top}, Case{top, 1, top}, Case{bottom + 1, -5, bottom}, Case{7, -3, 4}}) {
    store->SetByName("gold", c.start);
    EXPECT_EQ(store->AddIntByName("gold", c.amount), c.stored);
    EXPECT_EQ(store->GetByName<int>("gold"), c.stored);
  }
  // Holds the result of the last case, so this check depends on the order of the list above.
  EXPECT_EQ(nlohmann::json::parse(SaveText())["gold"], 4);
}
