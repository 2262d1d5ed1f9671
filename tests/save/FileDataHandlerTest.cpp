/*
 * Covers the save file when reading or writing goes wrong: broken JSON, members of the wrong type,
 * failed writes, an unreadable file and a process killed midway. Most tests put a file in place,
 * start a store on it, and then make a Set, because the damaged file is left alone until that
 * first write and is kept aside just before being replaced. Two tests use FileDataHandler
 * directly, without a store. The fixture's fixed clock makes the names of the copies predictable.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game/save/FileDataHandler.h"
#include "game/save/GameDataSerializer.h"
#include "tests/save/SaveStoreFixture.h"

using namespace qm;
using qm::test::SaveStoreFixture;
using qm::test::ScratchFolder;
namespace fs = std::filesystem;

using SaveFile = SaveStoreFixture;

namespace {

// Damaged copies beside the save file.
std::vector<std::string> CorruptCopies(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
  }
  // Directory order is unspecified, so the names are sorted to make comparisons stable; a name
  // without a suffix comes before the same name with "-2".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST_F(SaveFile, InvalidJsonStartsANewGameAndIsKeptAsideBeforeTheFirstWrite) {
  const std::string broken = "{\n    \"gold\": 950,\n    \"life\": 4\n    \"hammer\": 2\n";
  ScratchFolder::Write(SavePath(), broken);
  auto store = StartStore();
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests for a prefix; the parser's own detail follows after the newline.
  EXPECT_EQ(errors[0].rfind("Error occured when trying to load data to file " + SavePath() + "\n", 0), 0u)
      << errors[0];
  EXPECT_NE(errors[0].find("line 4"), std::string::npos) << errors[0];
  // None of the broken file is used: gold is 0 and not the readable 950, and life is the starting
  // 5 and not 4.
  EXPECT_EQ(store->GetByName<int>("gold"), 0);
  EXPECT_EQ(store->GetByName<int>("life"), 5);
  // The bad file stays until the first write...
  EXPECT_EQ(SaveText(), broken);
  EXPECT_TRUE(CorruptCopies(dir.path()).empty());

  // ...which keeps a copy of it, then replaces it.
  EXPECT_TRUE(store->SetByName("gold", 10));
  // The suffix is the fixture's clock, 2026-12-23 10:15:30, as date and time.
  EXPECT_EQ(CorruptCopies(dir.path()), std::vector<std::string>{"savegame.json.corrupt-20261223-101530"});
  EXPECT_EQ(ScratchFolder::Read(dir.File("savegame.json.corrupt-20261223-101530")), broken);
  bool told = false;
  // Reads lines of any level, so the copy may be announced without being an error. Errors() would
  // have emptied the log, so this comes first.
  for (const LogLine& l : Log::Drain())
    told |= l.text.find("savegame.json.corrupt-20261223-101530") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 10);
  EXPECT_TRUE(Errors().empty());

  // Later writes make no more copies.
  store->SetByName("gold", 11);
  EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
}

TEST_F(SaveFile, EachDamagedFileGetsItsOwnCopy) {
  for (int round = 0; round < 2; ++round) {
    // The clock stands still, so both rounds produce the same time stamp and the second copy needs
    // the "-2" to leave the first one intact.
    ScratchFolder::Write(SavePath(), "not json " + std::to_string(round));
    StartStore()->SetByName("gold", round);
  }
  EXPECT_EQ(CorruptCopies(dir.path()), (std::vector<std::string>{"savegame.json.corrupt-20261223-101530",
                                                                 "savegame.json.corrupt-20261223-101530-2"}));
  EXPECT_EQ(ScratchFolder::Read(dir.File("savegame.json.corrupt-20261223-101530-2")), "not json 1");
}

TEST_F(SaveFile, ADamagedFileAlreadyReplacedByAnotherStoreIsNotCopied) {
  // The loading scene's store and the main scene's store both read the damaged file; the first write
  // keeps the copy, and the second store's write must not copy the now healthy file.
  ScratchFolder::Write(SavePath(), "{oops");
  auto loading = StartStore();
  auto main = StartStore();
  loading->SetByName("openGameTime", 1);
  main->SetByName("gold", 3);
  // With the clock fixed, a second copy would have shown up under a "-2" name, so a count of one
  // means none was made.
  EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
}

TEST_F(SaveFile, MembersOfTheWrongTypeAreLoggedAndTheRestLoads) {
  // 4294967296 is 2 to the power 32. Cut to 32 bits it would be 0, which is also the starting
  // value of clover, so the error line checked below is what shows that it was refused.
  ScratchFolder::Write(SavePath(), R"({
    "gold": "950",
    "life": 4,
    "clover": 4294967296,
    "boughtedBg": [0, 2, "three"],
    "isSoundOn": false,
    "lastLoginDate": "2026-12-22 08:00:00"
})");
  auto store = StartStore();
  EXPECT_EQ(store->GetByName<int>("gold"), 0);
  EXPECT_EQ(store->GetByName<int>("clover"), 0);
  // One bad element rejects the whole list: the result is the starting {0}, not {0, 2}.
  EXPECT_EQ(store->GetByName<std::vector<int>>("boughtedBg"), std::vector<int>{0});
  EXPECT_EQ(store->GetByName<int>("life"), 4);
  EXPECT_FALSE(store->GetByName<bool>("isSoundOn"));
  EXPECT_EQ(store->GetByName<std::string>("lastLoginDate"), "2026-12-22 08:00:00");
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  const char* keys[] = {"\"gold\"", "\"clover\"", "\"boughtedBg\""};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(errors[i].find(SavePath()), std::string::npos) << errors[i];
    // Strips the quotes from the key and adds a colon, so "gold" in quotes is searched for as
    // gold: in the message.
    EXPECT_NE(errors[i].find(std::string(keys[i]).substr(1, std::string(keys[i]).size() - 2) + ":"),
              std::string::npos)
        << errors[i];
  }
  // The values that could not be taken are kept in the copy made before the first write.
  store->SetByName("gold", 1);
  ASSERT_EQ(CorruptCopies(dir.path()).size(), 1u);
  EXPECT_NE(ScratchFolder::Read(dir.File(CorruptCopies(dir.path())[0])).find("\"950\""), std::string::npos);
}

TEST_F(SaveFile, FailedWriteKeepsThePreviousFileAndIsReported) {
  auto store = StartStore();
  ASSERT_TRUE(store->SetByName("gold", 40));
  const std::string before = SaveText();
  Errors();

  // The limit stays in force for later writes until it is set back to nullopt; TearDown also does
  // this, in case a test stops early.
  AtomicFile::FailWritesAfterBytesForTest(100);
  EXPECT_FALSE(store->SetByName("gold", 41));
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error occured when trying to save data to file " + SavePath() + "\n", 0), 0u)
      << errors[0];
  EXPECT_EQ(SaveText(), before);
  EXPECT_EQ(store->GetByName<int>("gold"), 41);  // memory keeps the new value...
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 40);

  AtomicFile::FailWritesAfterBytesForTest(std::nullopt);
  // The record is written whole, so setting hammer also brings the 41 that failed to reach the
  // file.
  EXPECT_TRUE(store->SetByName("hammer", 2));  // ...and the next good write carries it
  auto next = StartStore();
  EXPECT_EQ(next->GetByName<int>("gold"), 41);
  EXPECT_EQ(next->GetByName<int>("hammer"), 2);
}

TEST_F(SaveFile, AFolderThatCannotBeMadeIsASaveError) {
  // A plain file stands where a parent folder is needed, so the folder below it cannot be created.
  ScratchFolder::Write(dir.File("file-not-folder"), "x");
  FileDataHandler handler(dir.File("file-not-folder/deeper"), "savegame.json");
  EXPECT_FALSE(handler.Save(GameData{}));
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error occured when trying to save data to file", 0), 0u);
}

TEST_F(SaveFile, SaveMakesMissingFoldersAndDeleteRemovesTheFile) {
  FileDataHandler handler(dir.File("a/b"), "savegame.json");
  // A missing file gives an empty result and is no error, as the check at the end of the test
  // confirms.
  EXPECT_FALSE(handler.Load());
  GameData d;
  d.daily = 3;
  EXPECT_TRUE(handler.Save(d));
  EXPECT_EQ(handler.FullPath(), dir.File("a/b/savegame.json"));
  EXPECT_EQ(handler.Load()->daily, 3);
  handler.DeleteGameData();
  EXPECT_FALSE(fs::exists(handler.FullPath()));
  handler.DeleteGameData();  // nothing there: fine
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveFile, UnreadableFileIsMovedAsideWhenItCannotBeCopied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchFolder::Write(SavePath(), R"({"gold": 5})");
  // Without read permission the file can be neither loaded nor copied. Renaming depends on the
  // folder's permissions instead, so moving it aside still works.
  fs::permissions(SavePath(), fs::perms::none);
  auto store = StartStore();
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(store->SetByName("gold", 6));
  ASSERT_EQ(CorruptCopies(dir.path()).size(), 1u);
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 6);
}

TEST_F(SaveFile, KilledWhileWritingLeavesAReadableFile) {
  // A child writes in a tight loop and is killed at a different moment each round; every time, the
  // file left behind must read without error.
  for (int round = 0; round < 6; ++round) {
    const bool killed = KillChildOnceReady(
        [&](const std::function<void()>& ready) {
          DataPersistenceManager child;
          child.Open(dir.path());
          // Never ends by itself; the loop runs until the parent's SIGKILL, after waits of 3000,
          // 10000 and so on up to 38000 microseconds.
          for (int i = 0;; ++i) {
            child.SetByName("gold", i);
            // The list grows from 0 to 49 entries and starts over, so the size of the file keeps
            // changing. Each change is written by the Set of the next pass.
            child.GetByName<std::vector<std::string>>("lifeRegainDates")
                .assign(static_cast<size_t>(i % 50), "12/23/2026 1:00:00 PM");
            if (i == 0) ready();  // the first file stands; from here on every write replaces one
          }
        },
        static_cast<unsigned>(3000 + round * 7000));
    ASSERT_TRUE(killed);
    ASSERT_TRUE(fs::exists(SavePath())) << "round " << round;
    auto store = StartStore();
    EXPECT_TRUE(Errors().empty()) << "round " << round;
    // Which number was written last depends on timing, so any value the loop can have set is
    // accepted.
    EXPECT_GE(store->GetByName<int>("gold"), 0);
  }
}
