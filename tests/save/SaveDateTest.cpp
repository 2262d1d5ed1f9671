// The save's one date form, and the earlier form it still reads.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/save/SaveDate.h"

namespace qm {
namespace {

// The 750 milliseconds are dropped, not rounded up, so a date read back can be earlier than the
// one written.
TEST(SaveDate, WritesOneSortableFormWithWholeSecondsAndReadsItBack) {
  const DateTime d(2026, 12, 23, 21, 5, 9, 750);
  EXPECT_EQ(SaveDate::Write(d), "2026-12-23 21:05:09");
  EXPECT_EQ(SaveDate::Read("2026-12-23 21:05:09", "unlimitedDate"), DateTime(2026, 12, 23, 21, 5, 9));
}

TEST(SaveDate, ReadsTheUsFormEarlierVersionsWrote) {
  EXPECT_EQ(SaveDate::Read("12/23/2026 9:05:09 PM", "lifeRegainDates"), DateTime(2026, 12, 23, 21, 5, 9));
  // Month comes first, so 1/2 is January 2, and 12 AM is hour 0.
  EXPECT_EQ(SaveDate::Read("1/2/2026 12:00:00 AM", "lifeRegainDates"), DateTime(2026, 1, 2, 0, 0, 0));
}

TEST(SaveDate, AnythingElseIsLoggedWithItsKeyAndGivesNone) {
  Log::Clear();
  // The last one has the right form but names a day that does not exist. The empty text is a new
  // game's unset date, and reading it logs an error too.
  for (const char* bad : {"", "soon", "23.12.2026 21:05:09", "2026-12-23T21:05:09", "2026-02-30 10:00:00"}) {
    SCOPED_TRACE(bad);
    // Drained in each round, so the count below belongs to one input.
    Log::Drain();
    EXPECT_EQ(SaveDate::Read(bad, "firstLoginDate"), std::nullopt);
    auto lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("\"firstLoginDate\""), std::string::npos) << lines[0].text;
  }
}

}  // namespace
}  // namespace qm
