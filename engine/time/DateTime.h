#pragma once
// A calendar date and time of day with millisecond precision, in no particular zone (the wall
// clock says whether a value is local or UTC). Pure value: it never reads a clock.
//
// Text forms use the familiar custom-format letters: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f
// tt t, 'quoted' or \escaped literals; every other character stands for itself.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class DateTime {
 public:
  // Sortable local form used in the save ("2026-12-23 09:05:00").
  static constexpr const char* kSortableFormat = "yyyy-MM-dd HH:mm:ss";
  // The runtime's default text form for the US culture ("12/23/2026 9:05:00 AM").
  static constexpr const char* kUsGeneralFormat = "M/d/yyyy h:mm:ss tt";

  // 0001-01-01 00:00:00.000, the smallest value.
  DateTime() = default;
  // Parts out of range are clamped into the valid calendar (month 1-12, day within the month ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue();
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0);
  static int DaysInMonth(int year, int month);

  // Milliseconds since 1970-01-01 00:00:00 (negative before), and back.
  static DateTime FromUnixMilliseconds(int64_t ms);
  int64_t ToUnixMilliseconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  // Whole days since 0001-01-01; the difference of two gives whole calendar days between dates.
  int64_t DayNumber() const;
  // The same day at 00:00:00.000.
  DateTime Date() const;

  // Adding saturates at MinValue/MaxValue. Fractions round to the nearest millisecond.
  DateTime AddMilliseconds(int64_t ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // (*this - earlier), in seconds and in milliseconds.
  double SecondsSince(const DateTime& earlier) const;
  int64_t MillisecondsSince(const DateTime& earlier) const { return ms_ - earlier.ms_; }

  std::string Format(std::string_view format) const;
  // The US default text form.
  std::string ToString() const { return Format(kUsGeneralFormat); }
  std::string ToSortableString() const { return Format(kSortableFormat); }

  // The whole text (surrounding spaces allowed) must match the format.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
  // Accepts the sortable form (optionally with ".fff" or a 'T' separator) and the US default form.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
  bool operator==(const DateTime&) const = default;

 private:
  explicit DateTime(int64_t msSinceYearOne, int /*tag*/) : ms_(msSinceYearOne) {}

  int64_t ms_ = 0;  // milliseconds since 0001-01-01 00:00:00.000
};

}  // namespace qm
