/*
 * Puts a large file, an empty one and a folder into a scratch directory, then reads them and an
 * absent name through one table of expected results. Success must carry the text and no error;
 * failure must give the reason and the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ReadFile.h"
#include "tests/platform/ScratchFolder.h"

using namespace qm;
using qm::test::ScratchFolder;

TEST(ReadWholeFile, ReadsEveryByteOrSaysWhyNotWithThePath) {
  ScratchFolder dir;
  // Bigger than one read, with a NUL and a CR in it: nothing is cut or translated.
  std::string big(40000, 'x');
  big[7] = '\0';
  big[9] = '\r';
  ASSERT_TRUE(WriteFileAtomically(dir.File("big.bin"), big));
  ASSERT_TRUE(WriteFileAtomically(dir.File("empty.txt"), ""));
  std::filesystem::create_directories(dir.File("folder"));

  struct Case {
    const char* name;
    bool ok;
    bool missing;
    const char* why;
  };
  // The folder exists, so it fails without counting as missing; only the absent name sets that
  // flag.
  for (const Case& c :
       {Case{"big.bin", true, false, ""}, Case{"empty.txt", true, false, ""},
        Case{"absent.json", false, true, "cannot open"}, Case{"folder", false, false, "cannot read"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    const ReadResult r = ReadWholeFile(path);
    EXPECT_EQ(bool(r), c.ok);
    EXPECT_EQ(r.missing, c.missing);
    if (c.ok) {
      EXPECT_TRUE(r.error.empty());
      // Wrapping the literal in std::string compares characters, not pointers.
      EXPECT_EQ(*r.text, c.name == std::string("big.bin") ? big : "");
    } else {
      EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
  }
}
