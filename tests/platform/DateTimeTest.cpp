/*
 * Pins down what DateTime accepts, prints and computes, so that a change in its behaviour fails a
 * named case. Most tests walk a table of inputs and expected values and compare whole DateTime
 * values, so a stray millisecond counts as a difference. Text goes both ways: Format and its two
 * fixed forms write it, ParseExact reads it against a given format, and Parse finds the form
 * itself. The later tables cover the limits, where constructors clamp and arithmetic saturates
 * between MinValue and MaxValue. The tests change no shared state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/time/DateTime.h"

using namespace qm;

namespace qm {
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DateTime. It prints milliseconds because two values that differ only there would otherwise
// look equal in a failure message.
void PrintTo(const DateTime& t, std::ostream* os) { *os << t.Format("yyyy-MM-dd HH:mm:ss.fff"); }
}  // namespace qm

namespace {

// One moment with its two written forms. Neither form carries milliseconds, so a value with a
// fraction would not survive the round trip; rows must use whole seconds.
struct TextCase {
  DateTime value;
  const char* sortable;
  const char* us;
};

// The rows sit where the 12-hour clock and the padding can go wrong: hour 0 prints as 12 AM and
// hour 12 as 12 PM, while 13:45 becomes 1:45 PM. The US form leaves month and day unpadded but
// keeps four year digits, as in 1/1/0001.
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
    // The parsers return an optional, and an empty one never equals a DateTime, so each comparison
    // also checks that parsing succeeded.
    EXPECT_EQ(DateTime::ParseExact(c.sortable, DateTime::kSortableFormat), c.value);
    EXPECT_EQ(DateTime::ParseExact(c.us, DateTime::kUsGeneralFormat), c.value);
    // Parse gets no format, so it has to tell the two forms apart from the text alone.
    EXPECT_EQ(DateTime::Parse(c.sortable), c.value);
    EXPECT_EQ(DateTime::Parse(c.us), c.value);
  }
}

TEST(DateTime, RejectsMalformedOrImpossibleTexts) {
  // Nearly every text breaks a single rule, so accepting one points to the check that was lost.
  // Parse has to refuse these rather than clamp them as the constructor does: 2023-02-29 must not
  // turn into 28 February.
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
  for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTime, ParsingIsForgivingWhereReadersExpectIt) {
  EXPECT_EQ(DateTime::Parse("  2026-12-23 09:05:00\n"), DateTime(2026, 12, 23, 9, 5, 0));
  EXPECT_EQ(DateTime::Parse("12/23/2026 9:05:00 pm"), DateTime(2026, 12, 23, 21, 5, 0));
  // Parse takes a fraction and, below, a T separator, but ParseExact with kSortableFormat refuses
  // both. Code that needs the strict form must call ParseExact.
  EXPECT_EQ(DateTime::Parse("2026-12-23 09:05:00.250"), DateTime(2026, 12, 23, 9, 5, 0, 250));
  EXPECT_EQ(DateTime::Parse("2026-12-23T09:05:00"), DateTime(2026, 12, 23, 9, 5, 0));
  // The backslashes make the quotes literal characters to match; bare quotes would only delimit
  // the x. The two-digit year 26 is read as 2026.
  EXPECT_EQ(DateTime::ParseExact("23.12.26 'x'", "dd.MM.yy \\'x\\'"), DateTime(2026, 12, 23));
}

TEST(DateTime, OtherFormatLetters) {
  DateTime t(2026, 3, 7, 8, 4, 2, 45);
  EXPECT_EQ(t.Format("yyyyMMdd-HHmmss"), "20260307-080402");
  EXPECT_EQ(t.Format("d/M/yy H:m:s.fff tt"), "7/3/26 8:4:2.045 AM");
  // The quotes are needed because a bare t is a format letter for the AM/PM marker.
  EXPECT_EQ(t.Format("'at' hh:mm"), "at 08:04");
  EXPECT_EQ(DateTime::ParseExact("20260307-080402", "yyyyMMdd-HHmmss"), DateTime(2026, 3, 7, 8, 4, 2));
}

TEST(DateTime, ArithmeticCrossesCalendarBoundaries) {
  struct Case {
    DateTime start;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    DateTime (*step)(const DateTime&);
    DateTime expected;
  };
  // The fractional row shows rounding to whole milliseconds: 0.0015 s is 1.5 ms and lands on 2.
  // The last two rows leave the calendar and stop at its ends, so five days after 9999-12-31 00:00
  // gives MaxValue, with its time of 23:59:59.999, not the starting midnight.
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
  // From 23:30 on the 23rd to 00:15 on the 25th is 24 h 45 min, or 89100 s. That is barely more
  // than one day elapsed, yet the day numbers below differ by two.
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
  // The last row is a Sunday at 23:59, which must still give 0: the time of day may not push the
  // result into Monday.
  const Case cases[] = {{DateTime(2026, 12, 23), 3},        {DateTime(1970, 1, 1), 4},
                        {DateTime(2000, 1, 1), 6},          {DateTime(1, 1, 1), 1},
                        {DateTime(2024, 2, 29), 4},         {DateTime(9999, 12, 31), 5},
                        {DateTime(2026, 12, 27, 23, 59), 0}};
  for (const Case& c : cases) EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.date.ToSortableString();
}

TEST(DateTime, UnixMillisecondsRoundTrip) {
  EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime(1970, 1, 1));
  const DateTime t(2026, 12, 23, 10, 50, 1, 999);
  // Worked out: 20810 days after 1970-01-01 is 1797984000 s, 10:50:01 adds 39001 s, and the 999 ms
  // fill the last three digits.
  EXPECT_EQ(t.ToUnixMilliseconds(), 1798023001999LL);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(t.ToUnixMilliseconds()), t);
  // Negative input counts back from the epoch; minus one day's worth of milliseconds is the
  // midnight before it.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-86400000), DateTime(1969, 12, 31));
}

// The reader's exact rules, pinned so that a change of the code underneath shows: digit counts, case,
// the 12-hour clock, the two-digit year, fractions and literals.
TEST(DateTime, ParseExactTable) {
  struct Case {
    // White space around the text is trimmed, but inside it separators must match one for one, so
    // a doubled space fails. Blank text with an empty format therefore succeeds.
    const char* text;
    // Single M, d, H and h take one or two digits, and doubled letters exactly two. Fractions need
    // as many digits as there are f letters, so .25 under ff is 250 ms, and four f letters are
    // refused. An unclosed quote runs to the end of the format, and a final backslash stands for
    // itself.
    const char* format;
    // Empty means the text must be refused. Fields the format leaves out take their lowest value,
    // so a time alone falls on 1 January of year 1.
    std::optional<DateTime> expected;
  };
  // Hour rules to keep: h without a marker reads 12:00 as hour 0, and H with a marker adds 12 to 1
  // PM but leaves 13 alone, even beside AM. For years, y and yy add 2000, so 99 is 2099, while yyy
  // takes 123 as it stands.
  const Case cases[] = {
      {"01/02/2026 01:05:00 AM", DateTime::kUsGeneralFormat, DateTime(2026, 1, 2, 1, 5, 0)},
      {"12/23/2026 12:00:00 am", DateTime::kUsGeneralFormat, DateTime(2026, 12, 23)},
      {"1/1/2024 12:30:00 PM", DateTime::kUsGeneralFormat, DateTime(2024, 1, 1, 12, 30)},
      {"12/23/2026 9:05:00 pM", DateTime::kUsGeneralFormat, DateTime(2026, 12, 23, 21, 5)},
      {"\t12/23/2026 9:05:00 AM \r\n", DateTime::kUsGeneralFormat, DateTime(2026, 12, 23, 9, 5)},
      {"12/23/2026 9:05 AM", DateTime::kUsGeneralFormat, std::nullopt},
      {"12/23/2026 9:05:00AM", DateTime::kUsGeneralFormat, std::nullopt},
      {"12/23/2026  9:05:00 AM", DateTime::kUsGeneralFormat, std::nullopt},
      {"123/1/2026 9:05:00 AM", DateTime::kUsGeneralFormat, std::nullopt},
      {"0/1/2024 1:00:00 PM", DateTime::kUsGeneralFormat, std::nullopt},
      {"1/1/0000 1:00:00 PM", DateTime::kUsGeneralFormat, std::nullopt},
      {"1/1/24 1:00:00 PM", DateTime::kUsGeneralFormat, std::nullopt},
      {"1/1/2024 1:00:00 P", DateTime::kUsGeneralFormat, std::nullopt},
      {"1/1/2024 1:00:00 PMX", DateTime::kUsGeneralFormat, std::nullopt},
      {"2026-12-23 09:05:00", DateTime::kSortableFormat, DateTime(2026, 12, 23, 9, 5)},
      {"+2026-12-23 09:05:00", DateTime::kSortableFormat, std::nullopt},
      {"2026-+1-23 09:05:00", DateTime::kSortableFormat, std::nullopt},
      {"02026-12-23 09:05:00", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-23  09:05:00", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-2309:05:00", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-23 09:05:60", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-23 09:05:00.250", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-23 9:05:00", DateTime::kSortableFormat, std::nullopt},
      {"2026-12-23T09:05:00", DateTime::kSortableFormat, std::nullopt},
      {"0001-01-01 00:00:00", DateTime::kSortableFormat, DateTime::MinValue()},
      {"", DateTime::kSortableFormat, std::nullopt},
      {"   ", "", DateTime::MinValue()},
      {"2026-12-23 09:05:00.25", "yyyy-MM-dd HH:mm:ss.fff", std::nullopt},
      {"2026-12-23 09:05:00.2500", "yyyy-MM-dd HH:mm:ss.fff", std::nullopt},
      {"09:05:00.25", "HH:mm:ss.ff", DateTime(1, 1, 1, 9, 5, 0, 250)},
      {"09:05:00.2", "HH:mm:ss.f", DateTime(1, 1, 1, 9, 5, 0, 200)},
      {"09:05:00.2500", "HH:mm:ss.ffff", std::nullopt},
      {"99", "yy", DateTime(2099, 1, 1)},
      {"5", "y", DateTime(2005, 1, 1)},
      {"123", "yyy", DateTime(123, 1, 1)},
      {"12", "yyy", std::nullopt},
      {"02026", "yyyyy", DateTime(2026, 1, 1)},
      {"2026", "yyyyy", std::nullopt},
      {"1:00 PM", "H:mm tt", DateTime(1, 1, 1, 13)},
      {"13:00 PM", "H:mm tt", DateTime(1, 1, 1, 13)},
      {"13:00 AM", "H:mm tt", DateTime(1, 1, 1, 13)},
      {"1:00 P", "h:mm t", DateTime(1, 1, 1, 13)},
      {"12:00 a", "h:mm t", DateTime(1, 1, 1, 0)},
      {"1:00", "h:mm", DateTime(1, 1, 1, 1)},
      {"12:00", "h:mm", DateTime(1, 1, 1, 0)},
      {"at 9", "'at' H", DateTime(1, 1, 1, 9)},
      {"\"9\"", "\\\"H\\\"", DateTime(1, 1, 1, 9)},
      {"9x", "H\"x\"", DateTime(1, 1, 1, 9)},
      {"9 open", "H 'open", DateTime(1, 1, 1, 9)},
      {"9\\", "H\\", DateTime(1, 1, 1, 9)},
      {"2/29/2023 1:00:00 PM", DateTime::kUsGeneralFormat, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::ParseExact(c.text, c.format), c.expected) << '"' << c.text << "\" as " << c.format;
  }
}

TEST(DateTime, FormatTable) {
  // Small fields and 45 ms make missing padding visible. The second value has 999 ms to show that
  // shorter fractions are cut, not rounded: f gives 9 and ff gives 99.
  const DateTime t(2005, 3, 7, 0, 4, 2, 45);
  const DateTime pm(2026, 12, 23, 15, 30, 9, 999);
  struct Case {
    DateTime value;
    const char* format;
    const char* expected;
  };
  // Letters repeated beyond the longest known form do not fail: MMM and ddd stay numeric and ttt
  // prints AM. Writing allows more than reading here, since ffff prints 0450 while ParseExact
  // refuses that format.
  const Case cases[] = {
      {t, "y yy yyy yyyy yyyyy", "5 05 2005 2005 02005"},
      {DateTime(1, 1, 1), "yyy|yyyy|y|yy", "001|0001|1|01"},
      {t, "M MM MMM d dd ddd", "3 03 03 7 07 07"},
      {t, "h hh H HH t tt ttt", "12 12 0 00 A AM AM"},
      {pm, "h hh H HH t tt", "3 03 15 15 P PM"},
      {t, "m mm s ss", "4 04 2 02"},
      {t, "f ff fff ffff fffff", "0 04 045 0450 04500"},
      {pm, "f ff fff", "9 99 999"},
      {t, "'yyyy' \"MM\" \\d\\", "yyyy MM d\\"},
      {t, "H 'open", "0 open"},
      {t, "", ""},
      {t, "-: /T,", "-: /T,"},
      {pm, DateTime::kUsGeneralFormat, "12/23/2026 3:30:09 PM"},
      {pm, DateTime::kSortableFormat, "2026-12-23 15:30:09"},
      {DateTime::MaxValue(), "yyyy-MM-dd HH:mm:ss.fff", "9999-12-31 23:59:59.999"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Format(c.format), c.expected) << c.format;
}

TEST(DateTime, ClampingSaturationAndCalendarRules) {
  struct Case {
    // The constructor clamps each field and carries nothing over, so hour 24 on 31 April becomes
    // 23:00 on 30 April. The day is held to the length of the clamped month, which is why 30
    // February gives 28 or 29 by year.
    DateTime actual;
    DateTime expected;
  };
  // Half a millisecond rounds away from zero in both directions: 0.0005 s adds 1 ms and -0.0005 s
  // takes 1 ms off, while 0.0004 s changes nothing. NaN leaves the value as it was, and infinities
  // stop at the limits. The INT64 rows need the range checked without overflowing, as signed
  // overflow is undefined in C++.
  const Case cases[] = {
      {DateTime(2023, 2, 30), DateTime(2023, 2, 28)},
      {DateTime(2024, 2, 30), DateTime(2024, 2, 29)},
      {DateTime(0, 0, 0, -1, -1, -1, -1), DateTime::MinValue()},
      {DateTime(10000, 13, 40, 25, 61, 61, 1000), DateTime::MaxValue()},
      {DateTime(2026, 4, 31, 24), DateTime(2026, 4, 30, 23)},
      {DateTime(2026, 6, 1).AddSeconds(0.0005), DateTime(2026, 6, 1, 0, 0, 0, 1)},
      {DateTime(2026, 6, 1).AddSeconds(-0.0005), DateTime(2026, 5, 31, 23, 59, 59, 999)},
      {DateTime(2026, 6, 1).AddSeconds(0.0004), DateTime(2026, 6, 1)},
      {DateTime(2026, 6, 1).AddSeconds(std::nan("")), DateTime(2026, 6, 1)},
      {DateTime(2026, 6, 1).AddSeconds(INFINITY), DateTime::MaxValue()},
      {DateTime(2026, 6, 1).AddSeconds(-INFINITY), DateTime::MinValue()},
      {DateTime(2026, 6, 1).AddHours(1.5), DateTime(2026, 6, 1, 1, 30)},
      {DateTime(2026, 6, 1).AddMinutes(-0.5), DateTime(2026, 5, 31, 23, 59, 30)},
      {DateTime(2026, 6, 1).AddDays(0.25), DateTime(2026, 6, 1, 6)},
      {DateTime(2026, 6, 1).AddMilliseconds(INT64_MAX), DateTime::MaxValue()},
      {DateTime(2026, 6, 1).AddMilliseconds(INT64_MIN), DateTime::MinValue()},
      {DateTime::MaxValue().AddMilliseconds(1), DateTime::MaxValue()},
      {DateTime::MaxValue().AddMilliseconds(-1), DateTime(9999, 12, 31, 23, 59, 59, 998)},
      {DateTime::FromUnixMilliseconds(INT64_MAX), DateTime::MaxValue()},
      {DateTime::FromUnixMilliseconds(INT64_MIN), DateTime::MinValue()},
      {DateTime::FromUnixMilliseconds(-62135596800001LL), DateTime::MinValue()},
      {DateTime::FromUnixMilliseconds(951782400000LL), DateTime(2000, 2, 29)},
      {DateTime(2026, 12, 23, 17, 45, 1, 2).Date(), DateTime(2026, 12, 23)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

  EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62135596800000LL);
  EXPECT_EQ(DateTime::MaxValue().ToUnixMilliseconds(), 253402300799999LL);
  // Day numbers start at 0 on 0001-01-01, so the calendar holds 3652059 days. Times 86400000 ms,
  // less one, that is the span checked two lines below.
  EXPECT_EQ(DateTime::MaxValue().DayNumber(), 3652058);
  EXPECT_EQ(DateTime(2026, 12, 23).DayNumber(), 739972);
  EXPECT_EQ(DateTime::MaxValue().MillisecondsSince(DateTime::MinValue()), 315537897599999LL);
  const DateTime t(2026, 12, 23, 17, 45, 1, 2);
  EXPECT_EQ(
      (std::vector<int>{t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), t.Millisecond()}),
      (std::vector<int>{2026, 12, 23, 17, 45, 1, 2}));

  struct MonthCase {
    int year, month, days;
  };
  // A month outside 1 to 12 yields 0 days instead of an error, so callers can use the result as a
  // bound. 1900 is no leap year but 2000 is, being divisible by 400.
  const MonthCase months[] = {{2000, 2, 29},  {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2026, 4, 30},
                              {2026, 12, 31}, {2026, 0, 0},  {2026, 13, 0}, {1, 1, 31}};
  for (const MonthCase& m : months)
    EXPECT_EQ(DateTime::DaysInMonth(m.year, m.month), m.days) << m.year << "-" << m.month;

  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_TRUE(DateTime::IsValid(1, 1, 1));
  EXPECT_TRUE(DateTime::IsValid(9999, 12, 31));
  // Each call puts one field just past its limit and keeps the others valid, so no other check can
  // hide a missing one.
  for (auto valid :
       {DateTime::IsValid(0, 1, 1), DateTime::IsValid(10000, 1, 1), DateTime::IsValid(2023, 2, 29),
        DateTime::IsValid(2024, 1, 0), DateTime::IsValid(2024, 1, 1, 24),
        DateTime::IsValid(2024, 1, 1, 0, 60), DateTime::IsValid(2024, 1, 1, 0, 0, 60),
        DateTime::IsValid(2024, 1, 1, 0, 0, 0, 1000), DateTime::IsValid(2024, 1, 1, 0, 0, 0, -1)})
    EXPECT_FALSE(valid);
}
