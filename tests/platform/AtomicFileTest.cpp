/*
 * Checks that an atomic write either replaces the whole file or leaves what was there before. Each
 * test works in its own scratch folder and looks at the target, and where it matters at the
 * temporary file the data goes through first. Failures are provoked by a byte limit on writes or
 * by files and folders standing in the way.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "tests/platform/ScratchFolder.h"

using namespace qm;
using qm::test::ScratchFolder;

class AtomicFileTest : public testing::Test {
 protected:
  // The byte limit is static and outlives the fixture, so it is lifted here even when a test stops
  // early. Otherwise writes in later tests would fail too.
  void TearDown() override { AtomicFile::FailWritesAfterBytesForTest(std::nullopt); }
  ScratchFolder dir;
};

TEST_F(AtomicFileTest, CreatesFoldersAndReplacesWholeContent) {
  const std::string path = dir.File("a/b/save.json");
  ASSERT_TRUE(WriteFileAtomically(path, "first, longer content"));
  EXPECT_EQ(ScratchFolder::Read(path), "first, longer content");
  ASSERT_TRUE(WriteFileAtomically(path, "second"));
  EXPECT_EQ(ScratchFolder::Read(path), "second");
  // Empty content is a valid write that leaves an empty file, not an error or a deletion.
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(ScratchFolder::Read(path), "");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));
}

TEST_F(AtomicFileTest, WriteFailingHalfWayLeavesThePreviousFile) {
  const std::string path = dir.File("save.json");
  ASSERT_TRUE(WriteFileAtomically(path, "old content"));
  AtomicFile::FailWritesAfterBytesForTest(4);
  WriteResult r = WriteFileAtomically(path, "new content that is cut short");
  EXPECT_FALSE(r);
  // The error names the temporary path because the write breaks off there, before the target is
  // touched.
  EXPECT_NE(r.error.find(AtomicFile::TempPathFor(path)), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("No space left"), std::string::npos) << r.error;
  EXPECT_EQ(ScratchFolder::Read(path), "old content");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));

  // A first write that fails leaves no file at all rather than half of one.
  const std::string fresh = dir.File("fresh.json");
  // The limit of 4 bytes is still in force, so this write is cut short as well.
  EXPECT_FALSE(WriteFileAtomically(fresh, "never whole"));
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(AtomicFileTest, StaleTemporaryFileFromAKilledWriteIsHarmless) {
  const std::string path = dir.File("save.json");
  // The leftover is longer than the new content, so appending to it or failing to truncate it
  // would show in the result.
  ScratchFolder::Write(AtomicFile::TempPathFor(path), "half of a write that never fin");
  ASSERT_TRUE(WriteFileAtomically(path, "{}"));
  EXPECT_EQ(ScratchFolder::Read(path), "{}");
}

TEST_F(AtomicFileTest, ReportsWhyAWriteCannotHappen) {
  // A plain file where the folder should be.
  ScratchFolder::Write(dir.File("blocker"), "x");
  WriteResult r = WriteFileAtomically(dir.File("blocker/save.json"), "data");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("blocker"), std::string::npos) << r.error;
  // A folder where the file should be.
  std::filesystem::create_directories(dir.File("taken/save.json/inner"));
  // The inner folder keeps the blocking folder from being empty, so it can't simply be replaced by
  // the file.
  r = WriteFileAtomically(dir.File("taken/save.json"), "data");
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken/save.json/inner")));
}
