/*
 * Checks where a logged line ends up: the in-memory tail, standard error, or a file. The log's
 * state is static and shared by the tests, so they set the echo and enabled switches they depend
 * on and put back what they change. The tail and the file take lines even while logging is
 * disabled, whereas standard error then gets errors only. File tests write into a scratch folder
 * and read the result back as text.
 */
#include "engine/platform/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/ScratchFolder.h"

using namespace qm;
using qm::test::ScratchFolder;
using testing::HasSubstr;
using testing::Not;

TEST(Log, TailRecordsEvenWhenSwitchedOff) {
  Log::SetEcho(false);
  // Lines left in the shared tail by an earlier test would break the count of one below.
  Log::Clear();
  Log::SetEnabled(false);
  Log::Error("Error occured when set value to save game data, data name: {}, {}", "gold", true);
  Log::SetEnabled(true);
  auto lines = Log::Drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Error occured when set value to save game data, data name: gold, true");
  EXPECT_TRUE(Log::Drain().empty());
}

// The loading screen switches printing off; an error must still reach a person.
TEST(Log, ErrorsArePrintedEvenWhenSwitchedOff) {
  Log::SetEcho(true);
  Log::SetEnabled(false);
  testing::internal::CaptureStderr();
  Log::Info("a quiet line");
  Log::Error("level file {} is broken", "map.txt");
  const std::string printed = testing::internal::GetCapturedStderr();
  Log::SetEnabled(true);
  Log::SetEcho(false);
  Log::Clear();
  // Comparing the whole capture also proves that the info line was not printed.
  EXPECT_EQ(printed, "[error] level file map.txt is broken\n");
}

TEST(Log, TheFileKeepsEveryLineWhateverTheSwitch) {
  ScratchFolder dir;
  Log::SetEcho(false);
  ASSERT_TRUE(Log::SetFile(dir.File("quillmart.log")));
  Log::Info("before the switch");
  Log::SetEnabled(false);
  Log::Warning("after the switch");
  Log::SetEnabled(true);
  Log::SetFile("");
  Log::Clear();
  const std::string text = ScratchFolder::Read(dir.File("quillmart.log"));
  EXPECT_THAT(text, HasSubstr("[info] before the switch\n"));
  EXPECT_THAT(text, HasSubstr("[warning] after the switch\n"));
  // A second run appends to the same file.
  ASSERT_TRUE(Log::SetFile(dir.File("quillmart.log")));
  Log::Error("the next run");
  Log::SetFile("");
  Log::Clear();
  const std::string again = ScratchFolder::Read(dir.File("quillmart.log"));
  // Searching backwards from position 0 can match only at the start, so this holds only if the
  // first run's text was kept and appended to.
  EXPECT_EQ(again.rfind(text, 0), 0u);
  EXPECT_THAT(again, HasSubstr("[error] the next run\n"));
}

TEST(Log, AFullFileIsKeptAsTheOnePreviousCopy) {
  ScratchFolder dir;
  const std::string path = dir.File("quillmart.log");
  constexpr size_t kLimit = 1000;
  Log::SetEcho(false);
  ASSERT_TRUE(Log::SetFile(path, kLimit));
  for (int i = 0; i < 100; ++i) Log::Info("line {:03}", i);
  Log::SetFile("");
  Log::Clear();
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists(path + ".1"));
  EXPECT_FALSE(fs::exists(path + ".2"));
  EXPECT_LE(fs::file_size(path), kLimit);
  EXPECT_LE(fs::file_size(path + ".1"), kLimit);
  const std::string now = ScratchFolder::Read(path);
  const std::string before = ScratchFolder::Read(path + ".1");
  EXPECT_THAT(now, HasSubstr("line 099"));
  EXPECT_THAT(now, Not(HasSubstr("line 000")));
  // The copy holds the lines just before the current file's first.
  const size_t first = now.find("line ");
  ASSERT_NE(first, std::string::npos);
  // Skips the five characters of "line " and reads the three padded digits: if the current file
  // starts at 062, the copy must contain 061.
  const int firstNow = std::stoi(now.substr(first + 5, 3));
  EXPECT_THAT(before, HasSubstr(fmt::format("line {:03}\n", firstNow - 1)));
}

TEST(Log, AFileThatCannotBeOpenedIsNamedOnStandardError) {
  ScratchFolder dir;
  testing::internal::CaptureStderr();
  const bool opened = Log::SetFile(dir.File("no/such/folder/quillmart.log"));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_THAT(printed, HasSubstr(dir.File("no/such/folder/quillmart.log")));
  Log::Info("still logged to the tail");
  // The tail was not cleared first, so only its last line is checked.
  EXPECT_EQ(Log::Drain().back().text, "still logged to the tail");
  Log::SetFile("");
}
