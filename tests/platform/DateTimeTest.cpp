/*
 * Checks the date type through its text forms, its arithmetic, its comparisons and its conversion
 * to Unix milliseconds. Most of the work is table driven: a row holds an input and the expected
 * value, and the loop names the row when it fails. Parsing yields an optional, so a rejected text
 * compares unequal to a date instead of being dereferenced. The cases lean on calendar edges such
 * as leap days, midnight, noon and the first and last supported years.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

using namespace qm;

namespace qm {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the type's own
// namespace. It prints milliseconds because two dates that differ only there would otherwise look
// equal in a failure message.
void PrintTo(const DateTime& t, std::ostream* os) { *os << t.Format("yyyy-MM-dd HH:mm:ss.fff"); }
}  // namespace qm

namespace {

// One moment with the exact text expected in the sortable and the US form.
struct TextCase {
  DateTime value;
  const char* sortable;
  const char* us;
};

// Midnight and noon are both written as 12 on the US clock and differ only in AM and PM. That form
// leaves month, day and hour unpadded but keeps four digits for the year, as in 1/1/0001.
const TextCase kTextCases[] = {
    {DateTime(2026, 12, 23, 0, 5, 9), "2026-12-23 00:05:09", "12/23/2026 12:05:09 AM"},
    {DateTime(2026, 12, 23, 12, 0, 0), "2026-12-23 12:00:00", "12/23/2026 12:00:00 PM"},
    {DateTime(2026, 1, 2, 13, 45, 0), "2026-01-02 13:45:00", "1/2/2026 1:45:00 PM"},
    {DateTime(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59", "2/29/2024 11:59:59 PM"},
    {DateTime(2025, 7, 4, 11, 59, 59), "2025-07-04 11:59:59", "7/4/2025 11:59:59 AM"},
    {DateTime(1, 1, 1), "0001-01-01 00:00:00", "1/1/0001 12:00:00 AM"},
    {DateTime(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59", "12/31/9999 11:59:59 PM"},
};

}  // namespace

TEST(DateTime, BothTextFormsRoundTrip) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.sortable);
    EXPECT_EQ(c.value.ToSortableString(), c.sortable);
    EXPECT_EQ(c.value.Format(DateTime::kSortableFormat), c.sortable);
    EXPECT_EQ(c.value.ToString(), c.us);
    EXPECT_EQ(DateTime::ParseExact(c.sortable, DateTime::kSortableFormat), c.value);
    EXPECT_EQ(DateTime::ParseExact(c.us, DateTime::kUsGeneralFormat), c.value);
    // Parse is given no format and has to recognise either form by itself.
    EXPECT_EQ(DateTime::Parse(c.sortable), c.value);
    EXPECT_EQ(DateTime::Parse(c.us), c.value);
  }
}

TEST(DateTime, RejectsMalformedOrImpossibleTexts) {
  const char* bad[] = {
      "",
      "garbage",
      "2023-02-29 10:00:00",       // not a leap year
      "2024-13-01 10:00:00",       // month
      "2024-01-01 24:00:00",       // hour
      "2024-01-01 10:60:00",       // minute
      "2024-1-01 10:00:00",        // MM wants two digits
      "2024-01-01 10:00:00 junk",  // trailing text
      "13/1/2024 1:00:00 PM",
      "1/1/2024 13:00:00 PM",  // 12-hour clock
      "1/1/2024 0:00:00 AM",
      "1/1/2024 1:00:00",  // AM/PM missing
      "1/1/2024 1:00:00 XM",
      "4/31/2024 1:00:00 PM",
  };
  // Each text breaks one rule of one of the two forms, so accepting it under the other form would
  // be an error too.
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTime, ParsingIsForgivingWhereReadersExpectIt) {
  EXPECT_EQ(DateTime::Parse("  2026-12-23 09:05:00\n"), DateTime(2026, 12, 23, 9, 5, 0));
  EXPECT_EQ(DateTime::Parse("12/23/2026 9:05:00 pm"), DateTime(2026, 12, 23, 21, 5, 0));
  EXPECT_EQ(DateTime::Parse("2026-12-23 09:05:00.250"), DateTime(2026, 12, 23, 9, 5, 0, 250));
  EXPECT_EQ(DateTime::Parse("2026-12-23T09:05:00"), DateTime(2026, 12, 23, 9, 5, 0));
  // The two-digit year 26 is read as 2026, and a backslash in the format makes the quote after it
  // a literal character to match.
  EXPECT_EQ(DateTime::ParseExact("23.12.26 'x'", "dd.MM.yy \\'x\\'"), DateTime(2026, 12, 23));
}

TEST(DateTime, OtherFormatLetters) {
  DateTime t(2026, 3, 7, 8, 4, 2, 45);
  EXPECT_EQ(t.Format("yyyyMMdd-HHmmss"), "20260307-080402");
  // Single letters write no leading zero, while fff pads 45 milliseconds to 045.
  EXPECT_EQ(t.Format("d/M/yy H:m:s.fff tt"), "7/3/26 8:4:2.045 AM");
  // Text between single quotes is copied as it stands, so the letters in it are not read as format
  // letters.
  EXPECT_EQ(t.Format("'at' hh:mm"), "at 08:04");
  EXPECT_EQ(DateTime::ParseExact("20260307-080402", "yyyyMMdd-HHmmss"), DateTime(2026, 3, 7, 8, 4, 2));
}

TEST(DateTime, ArithmeticCrossesCalendarBoundaries) {
  struct Case {
    DateTime start;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    DateTime (*step)(const DateTime&);
    DateTime expected;
  };
  // Besides month and year ends, the rows fix two rules. Fractions round to whole milliseconds, so
  // 0.0015 s becomes 2 ms, and a result outside the supported years stops at the minimum or
  // maximum instead of wrapping.
  const Case cases[] = {
      {DateTime(2024, 2, 28, 12), [](const DateTime& t) { return t.AddDays(1); }, DateTime(2024, 2, 29, 12)},
      {DateTime(2023, 2, 28, 12), [](const DateTime& t) { return t.AddDays(1); }, DateTime(2023, 3, 1, 12)},
      {DateTime(2026, 12, 31, 23, 59, 59), [](const DateTime& t) { return t.AddSeconds(1); },
       DateTime(2027, 1, 1)},
      {DateTime(2027, 1, 1), [](const DateTime& t) { return t.AddSeconds(-1); },
       DateTime(2026, 12, 31, 23, 59, 59)},
      {DateTime(2026, 6, 1, 10, 58), [](const DateTime& t) { return t.AddMinutes(5); },
       DateTime(2026, 6, 1, 11, 3)},
      {DateTime(2026, 6, 1), [](const DateTime& t) { return t.AddSeconds(0.0015); },
       DateTime(2026, 6, 1, 0, 0, 0, 2)},
      {DateTime(2026, 6, 1), [](const DateTime& t) { return t.AddDays(-7); }, DateTime(2026, 5, 25)},
      {DateTime(9999, 12, 31), [](const DateTime& t) { return t.AddDays(5); }, DateTime::MaxValue()},
      {DateTime(1, 1, 2), [](const DateTime& t) { return t.AddDays(-5); }, DateTime::MinValue()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.step(c.start), c.expected) << c.start.ToSortableString();
}

TEST(DateTime, DifferencesDaysAndComparison) {
  DateTime a(2026, 12, 23, 23, 30);
  DateTime b(2026, 12, 25, 0, 15);
  // From 23:30 on the 23rd to 00:15 on the 25th is 24 hours and 45 minutes, or 89100 seconds. The
  // sign flips when the operands are swapped.
  EXPECT_DOUBLE_EQ(b.SecondsSince(a), 24 * 3600.0 + 45 * 60.0);
  EXPECT_DOUBLE_EQ(a.SecondsSince(b), -(24 * 3600.0 + 45 * 60.0));
  EXPECT_EQ(b.Date().DayNumber() - a.Date().DayNumber(), 2);  // calendar days, times ignored
  EXPECT_EQ(b.Date(), DateTime(2026, 12, 25));
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_EQ(a, DateTime(2026, 12, 23, 23, 30));
  EXPECT_EQ(DateTime(2026, 12, 23).Hour(), 0);
  EXPECT_EQ(a.Year(), 2026);
  EXPECT_EQ(a.Month(), 12);
  EXPECT_EQ(a.Day(), 23);
  EXPECT_EQ(a.Minute(), 30);
}

TEST(DateTime, DayOfWeekWithSundayZero) {
  struct Case {
    DateTime date;
    int dayOfWeek;
  };
  // The last row is a Sunday one minute before midnight, which shows that the time of day doesn't
  // push the result into Monday.
  const Case cases[] = {{DateTime(2026, 12, 23), 3},        {DateTime(1970, 1, 1), 4},
                        {DateTime(2000, 1, 1), 6},          {DateTime(1, 1, 1), 1},
                        {DateTime(2024, 2, 29), 4},         {DateTime(9999, 12, 31), 5},
                        {DateTime(2026, 12, 27, 23, 59), 0}};
  for (const Case& c : cases) EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.date.ToSortableString();
}

TEST(DateTime, UnixMillisecondsRoundTrip) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  const DateTime t(2026, 12, 23, 10, 50, 1, 999);
  // This is 20810 days plus 10:50:01.999 since 1970, with no time zone offset applied.
  EXPECT_EQ(t.ToUnixMilliseconds(), 1798023001999LL);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(t.ToUnixMilliseconds()), t);
  // Exactly one day before the epoch, so negative counts have to work as well.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-86400000), DateTime(1969, 12, 31));
}
