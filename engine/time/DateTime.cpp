/*
 * Turns calendar dates into one count of milliseconds since 0001-01-01 and back, and writes and
 * reads them as text. The constructor builds the count through DaysFromCivil, while the getters
 * recover the parts through CivilFromDays and remainders. Adding time works on the count and
 * passes through Saturate, which keeps results between year 1 and the end of year 9999. Format and
 * ParseExact share Tokenize, so both split a format string the same way.
 */
#include "engine/time/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace qm {
namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps it out of the month arithmetic.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down to their
  // 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within a year starting on March 1. The fraction gives the days before each month: April is
  // month 1 there, and (153 + 2) / 5 = 31, the length of March.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. That date has era 4, yoe 369 and
  // doy 306, so doe is 135080 and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

// The inverse of DaysFromCivil, working in the same eras and March-based years.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365, so the last day of a leap year stays in its
  // year. The era's final day, 146096, gives 145999 / 365 = 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that DaysFromCivil took from them.
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// This is -719162; subtracting it turns days since 1970 into days since year one.
constexpr int64_t kEpochDaysOfYearOne = DaysFromCivil(1, 1, 1);
constexpr int64_t kMaxMs = (DaysFromCivil(9999, 12, 31) - kEpochDaysOfYearOne + 1) * kMsPerDay - 1;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Limits are checked in long double before the cast, because converting a value outside the
// int64_t range is undefined. A fraction that is left is cut off.
int64_t Saturate(long double ms) {
  if (ms <= 0) return 0;
  if (ms >= static_cast<long double>(kMaxMs)) return kMaxMs;
  return static_cast<int64_t>(ms);
}

// One piece of a format: a run of one field letter, or a literal text.
struct Token {
  char letter = 0;  // 0 for a literal
  int count = 0;
  std::string literal;
};

bool IsFieldLetter(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
         c == 't';
}

std::vector<Token> Tokenize(std::string_view format) {
  std::vector<Token> out;
  auto addLiteral = [&out](char c) {
    // Neighbouring literal characters join one token, whether they were plain, quoted or escaped.
    if (out.empty() || out.back().letter != 0) out.push_back({});
    out.back().literal += c;
  };
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (IsFieldLetter(c)) {
      size_t j = i;
      while (j < format.size() && format[j] == c) ++j;
      out.push_back({c, static_cast<int>(j - i), {}});
      i = j;
    } else if (c == '\'' || c == '"') {
      size_t j = i + 1;
      while (j < format.size() && format[j] != c) addLiteral(format[j++]);
      // Skips the closing quote. If the quote is never closed, the rest of the format is literal
      // and i passes the end, which stops the loop.
      i = j + 1;
    } else if (c == '\\' && i + 1 < format.size()) {
      addLiteral(format[i + 1]);
      i += 2;
    } else {
      addLiteral(c);
      ++i;
    }
  }
  return out;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  // Needs the year and month already clamped: February 31, 2023 becomes February 28.
  day = std::clamp(day, 1, DaysInMonth(year, month));
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  second = std::clamp(second, 0, 59);
  millisecond = std::clamp(millisecond, 0, 999);
  ms_ = (DaysFromCivil(year, month, day) - kEpochDaysOfYearOne) * kMsPerDay + hour * kMsPerHour +
        minute * kMsPerMinute + second * kMsPerSecond + millisecond;
}

DateTime DateTime::MaxValue() { return DateTime(kMaxMs, 0); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 0 or 13 gives 0 days, which also keeps the table index in range.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Rejects what the constructor would clamp, so ParseExact can tell a wrong date from a real one.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  // Computed in long double because the subtraction could overflow int64_t for inputs near its
  // limits.
  const long double sinceYearOne =
      static_cast<long double>(ms) - static_cast<long double>(kEpochDaysOfYearOne) * kMsPerDay;
  return DateTime(Saturate(sinceYearOne), 0);
}

int64_t DateTime::ToUnixMilliseconds() const { return ms_ + kEpochDaysOfYearOne * kMsPerDay; }

int64_t DateTime::DayNumber() const { return ms_ / kMsPerDay; }
int DateTime::Year() const { return CivilFromDays(DayNumber() + kEpochDaysOfYearOne).year; }
int DateTime::Month() const { return CivilFromDays(DayNumber() + kEpochDaysOfYearOne).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber() + kEpochDaysOfYearOne).day; }
// The remainder drops whole days and the division drops the smaller units. The getters rely on ms_
// not being negative.
int DateTime::Hour() const { return static_cast<int>(ms_ % kMsPerDay / kMsPerHour); }
int DateTime::Minute() const { return static_cast<int>(ms_ % kMsPerHour / kMsPerMinute); }
int DateTime::Second() const { return static_cast<int>(ms_ % kMsPerMinute / kMsPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ms_ % kMsPerSecond); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((DayNumber() + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(DayNumber() * kMsPerDay, 0); }

DateTime DateTime::AddMilliseconds(int64_t ms) const {
  return DateTime(Saturate(static_cast<long double>(ms_) + static_cast<long double>(ms)), 0);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN fails both comparisons in Saturate and would reach its integer cast, so the date is
  // returned unchanged. Infinities do saturate.
  if (std::isnan(seconds)) return *this;
  return DateTime(
      Saturate(static_cast<long double>(ms_) + std::round(static_cast<long double>(seconds) * 1000)), 0);
}
DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(ms_ - earlier.ms_) / 1000.0;
}

std::string DateTime::Format(std::string_view format) const {
  const Civil c = CivilFromDays(DayNumber() + kEpochDaysOfYearOne);
  const int hour = Hour();
  // Midnight and noon both show as 12, and 13 becomes 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  for (const Token& t : Tokenize(format)) {
    // Apart from years and fractions, numbers are padded to two digits at most, so MMM prints like
    // MM.
    const int width = std::min(t.count, 2);
    switch (t.letter) {
      case 0:
        out += t.literal;
        break;
      case 'y':
        if (t.count <= 2) {
          out += fmt::format("{:0{}}", c.year % 100, width);
        } else {
          out += fmt::format("{:0{}}", c.year, t.count);
        }
        break;
      case 'M':
        out += fmt::format("{:0{}}", c.month, width);
        break;
      case 'd':
        out += fmt::format("{:0{}}", c.day, width);
        break;
      case 'H':
        out += fmt::format("{:0{}}", hour, width);
        break;
      case 'h':
        out += fmt::format("{:0{}}", hour12, width);
        break;
      case 'm':
        out += fmt::format("{:0{}}", Minute(), width);
        break;
      case 's':
        out += fmt::format("{:0{}}", Second(), width);
        break;
      case 'f': {
        const std::string three = fmt::format("{:03}", Millisecond());
        // Digits are cut, not rounded: 987 ms prints as 9 for f. Beyond three letters zeros are
        // appended, so 45 ms with fffff gives 04500.
        out += three.substr(0, std::min(t.count, 3));
        if (t.count > 3) out += std::string(static_cast<size_t>(t.count - 3), '0');
        break;
      }
      case 't':
        out += std::string(hour < 12 ? "AM" : "PM").substr(0, t.count == 1 ? 1 : 2);
        break;
    }
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);

  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, ms = 0;
  int hour12 = -1;  // set when an h field was read
  int pm = -1;      // set when a tt field was read
  size_t pos = 0;

  // Reads between minDigits and maxDigits digits.
  auto readNumber = [&](int minDigits, int maxDigits, int& value) {
    int n = 0;
    int v = 0;
    while (n < maxDigits && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      v = v * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
    // On failure pos may already have moved, which is harmless because the caller then gives up on
    // the whole text.
    if (n < minDigits) return false;
    value = v;
    return true;
  };

  for (const Token& t : Tokenize(format)) {
    // One letter accepts one or two digits; a doubled letter wants exactly two.
    const int minDigits = t.count >= 2 ? 2 : 1;
    bool ok = true;
    switch (t.letter) {
      case 0:
        ok = text.substr(pos, t.literal.size()) == t.literal;
        // May move past the end after a mismatch. The check after the switch returns before the
        // next substr, which throws for a position beyond the text.
        pos += t.literal.size();
        break;
      case 'y':
        if (t.count <= 2) {
          ok = readNumber(minDigits, 2, year);
          // Two-digit years belong to 2000-2099, so 26 is read as 2026.
          year += 2000;
        } else {
          // yyyy wants exactly four digits, while yyy takes three or four.
          ok = readNumber(t.count, std::max(t.count, 4), year);
        }
        break;
      case 'M':
        ok = readNumber(minDigits, 2, month);
        break;
      case 'd':
        ok = readNumber(minDigits, 2, day);
        break;
      case 'H':
        ok = readNumber(minDigits, 2, hour);
        break;
      case 'h':
        ok = readNumber(minDigits, 2, hour12);
        break;
      case 'm':
        ok = readNumber(minDigits, 2, minute);
        break;
      case 's':
        ok = readNumber(minDigits, 2, second);
        break;
      case 'f': {
        int frac = 0;
        ok = t.count <= 3 && readNumber(t.count, t.count, frac);
        // Scales the digits to milliseconds: 5 read by f becomes 500, and 25 read by ff becomes
        // 250.
        for (int i = t.count; i < 3; ++i) frac *= 10;
        ms = frac;
        break;
      }
      case 't': {
        const size_t len = t.count == 1 ? 1 : 2;
        // substr shortens the mark at the end of the text, and a mark that is too short then
        // matches neither form.
        std::string mark(text.substr(pos, len));
        for (char& ch : mark) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (mark == std::string("AM").substr(0, len)) {
          pm = 0;
        } else if (mark == std::string("PM").substr(0, len)) {
          pm = 1;
        } else {
          ok = false;
        }
        pos += len;
        break;
      }
    }
    if (!ok || pos > text.size()) return std::nullopt;
  }
  // Text left over after the last token is a failure too.
  if (pos != text.size()) return std::nullopt;

  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM becomes 12. Without a mark the hour counts as morning. An h field
    // overrides any H field.
    hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  } else if (pm == 1 && hour < 12) {
    hour += 12;
  }
  // Must come before the constructor, which would quietly turn February 30 into the month's last
  // day.
  if (!IsValid(year, month, day, hour, minute, second, ms)) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second, ms);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // Capital T is not a field letter, so it matches itself. The first form that fits the whole text
  // wins.
  static constexpr const char* kForms[] = {kSortableFormat, "yyyy-MM-dd HH:mm:ss.fff", "yyyy-MM-ddTHH:mm:ss",
                                           "yyyy-MM-ddTHH:mm:ss.fff", kUsGeneralFormat};
  for (const char* form : kForms) {
    if (auto value = ParseExact(text, form)) return value;
  }
  return std::nullopt;
}

}  // namespace qm
