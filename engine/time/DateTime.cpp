/*
 * Turns calendar dates into one millisecond count from the start of year 1 and back, and writes
 * and reads them as text by a format string. The count stays between zero and the last millisecond
 * of year 9999: the parts constructor clamps its input, and arithmetic goes through Saturate.
 * Getters split the count again on each call, with no cached parts. Format and ParseExact share
 * Tokenize, so one format means the same fields in both directions. Parse tries a fixed list of
 * formats through ParseExact.
 */
#include "engine/time/DateTime.h"

#include <date/date.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <vector>

// The calendar (days from a civil date and back, leap years, weekdays) is Howard Hinnant's date
// library. The text forms stay ours: date::format has no unpadded fields ("M/d/yyyy h"), and
// date::parse takes what the save's readers refuse (one digit for "MM", a sign, a fraction after the
// seconds, no space where the form has one) and reads "yy" 69-99 as 19xx.
namespace qm {
namespace {

using Ms = std::chrono::milliseconds;

constexpr date::sys_days kFirstDay = date::year{1} / date::January / 1;
constexpr date::sys_days kDayAfterLast =
    date::sys_days{date::year{9999} / date::December / 31} + date::days{1};
constexpr int64_t kMsPerDay = Ms{date::days{1}}.count();
// 3652059 days of 86400000 ms, less one, gives 315537897599999. That is below 2^53, so a floating
// type with a double's precision holds it exactly, which Saturate relies on.
constexpr int64_t kMaxMs = Ms{kDayAfterLast - kFirstDay}.count() - 1;
constexpr int64_t kUnixEpochMs = Ms{date::sys_days{date::year{1970} / date::January / 1} - kFirstDay}.count();

// Division rounds towards zero, so this finds the right day because ms is never negative; -1 would
// land on the first day instead of the one before. TimeOfDay needs the same for its remainder.
date::sys_days DayOf(int64_t ms) { return kFirstDay + date::days{ms / kMsPerDay}; }
date::hh_mm_ss<Ms> TimeOfDay(int64_t ms) { return date::hh_mm_ss<Ms>{Ms{ms % kMsPerDay}}; }

// Takes long double so callers can add two large values without overflowing int64_t first.
// Infinities end at the limits, but NaN passes both comparisons, so callers must filter it out.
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

// Case matters: 'M' is a month and 'm' a minute, while 'T' is no field, so the 'T' in
// "yyyy-MM-ddTHH" stays a literal.
bool IsFieldLetter(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
         c == 't';
}

// "h:mm tt" becomes h x1, ":", mm x2, " ", tt x2. Adjacent literal characters merge into one
// token, whether plain, quoted or escaped.
std::vector<Token> Tokenize(std::string_view format) {
  std::vector<Token> out;
  auto addLiteral = [&out](char c) {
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
      // Within quotes a backslash is an ordinary character. Without a closing quote the literal
      // runs to the end of the format, and i then steps past the end, which stops the loop.
      size_t j = i + 1;
      while (j < format.size() && format[j] != c) addLiteral(format[j++]);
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
  // Year and month are clamped before the day because the day's limit depends on them: 2023-02-31
  // becomes 2023-02-28, and in 2024 it becomes the 29th. A clamped month also keeps that limit at
  // 28 or more, as std::clamp needs an upper bound no lower than the lower one.
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(year, month));
  const date::sys_days d = date::year{year} / month / day;
  ms_ = (d - kFirstDay + std::chrono::hours{std::clamp(hour, 0, 23)} +
         std::chrono::minutes{std::clamp(minute, 0, 59)} + std::chrono::seconds{std::clamp(second, 0, 59)} +
         Ms{std::clamp(millisecond, 0, 999)})
            .count();
}

DateTime DateTime::MaxValue() { return DateTime(kMaxMs, 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // The leap rule repeats every 400 years; the remainder keeps any int within date::year's range.
  const auto last = date::year{year % 400} / month / date::last;
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Rejects what the constructor would clamp. ParseExact calls it first, so "2026-02-30" fails
// instead of turning into the 28th.
bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  return DateTime(Saturate(static_cast<long double>(ms) + static_cast<long double>(kUnixEpochMs)), 0);
}

int64_t DateTime::ToUnixMilliseconds() const { return ms_ - kUnixEpochMs; }

int64_t DateTime::DayNumber() const { return ms_ / kMsPerDay; }
int DateTime::Year() const { return static_cast<int>(date::year_month_day{DayOf(ms_)}.year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(date::year_month_day{DayOf(ms_)}.month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(date::year_month_day{DayOf(ms_)}.day()));
}
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ms_).hours().count()); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ms_).minutes().count()); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ms_).seconds().count()); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(ms_).subseconds().count()); }
int DateTime::DayOfWeek() const { return static_cast<int>(date::weekday{DayOf(ms_)}.c_encoding()); }
DateTime DateTime::Date() const { return DateTime(DayNumber() * kMsPerDay, 0); }

DateTime DateTime::AddMilliseconds(int64_t ms) const {
  return DateTime(Saturate(static_cast<long double>(ms_) + static_cast<long double>(ms)), 0);
}

// NaN leaves the time unchanged, since Saturate cannot handle it. The minute, hour and day
// versions scale and come here, so they share the NaN check, the rounding and the limits.
DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  return DateTime(
      Saturate(static_cast<long double>(ms_) + std::round(static_cast<long double>(seconds) * 1000)), 0);
}
DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

// Subtracts as integers and divides last, so the difference is exact to the millisecond before it
// becomes a double. It is negative when the argument is later.
double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(ms_ - earlier.ms_) / 1000.0;
}

std::string DateTime::Format(std::string_view format) const {
  const date::year_month_day ymd{DayOf(ms_)};
  const int year = static_cast<int>(ymd.year());
  const auto month = static_cast<unsigned>(ymd.month());
  const auto day = static_cast<unsigned>(ymd.day());
  const int hour = Hour();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  for (const Token& t : Tokenize(format)) {
    // Longer runs of these letters pad like a doubled one, so "MMM" prints "03" for March, not a
    // name. Year and fraction use the full count.
    const int width = std::min(t.count, 2);
    switch (t.letter) {
      case 0:
        out += t.literal;
        break;
      case 'y':
        if (t.count <= 2) {
          out += fmt::format("{:0{}}", year % 100, width);
        } else {
          out += fmt::format("{:0{}}", year, t.count);
        }
        break;
      case 'M':
        out += fmt::format("{:0{}}", month, width);
        break;
      case 'd':
        out += fmt::format("{:0{}}", day, width);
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
        // Cuts digits instead of rounding: 987 ms gives "9" for f and "98" for ff. Places beyond
        // the third are zeros.
        const std::string three = fmt::format("{:03}", Millisecond());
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

  // Fields the format lacks keep these values, so "HH:mm" read from "09:05" gives 09:05 on
  // 0001-01-01.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, ms = 0;
  int hour12 = -1;  // set when an h field was read
  int pm = -1;      // set when a tt field was read
  size_t pos = 0;

  // Reads between minDigits and maxDigits digits.
  auto readNumber = [&](int minDigits, int maxDigits, int& value) {
    // Reads greedily up to maxDigits and leaves value untouched on failure.
    int n = 0;
    int v = 0;
    while (n < maxDigits && pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      v = v * 10 + (text[pos] - '0');
      ++pos;
      ++n;
    }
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
        pos += t.literal.size();
        break;
      case 'y':
        if (t.count <= 2) {
          ok = readNumber(minDigits, 2, year);
          // Two-digit years all fall in 2000-2099, so "99" is 2099.
          year += 2000;
        } else {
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
        // Scales the digits read to milliseconds: "5" for f is 500, "25" for ff is 250.
        for (int i = t.count; i < 3; ++i) frac *= 10;
        ms = frac;
        break;
      }
      case 't': {
        const size_t len = t.count == 1 ? 1 : 2;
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
    // Leaving at the first failure keeps pos within the text for the next token; substr throws
    // when its start lies past the end.
    if (!ok || pos > text.size()) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  // Combined after the loop so that the AM/PM mark may stand before or after the hour. 12 AM gives
  // 0, 12 PM gives 12 and 9 PM gives 21; an h field without a mark counts as AM. An h field
  // overrides an H field.
  if (hour12 >= 0) {
    if (hour12 < 1 || hour12 > 12) return std::nullopt;
    hour = hour12 % 12 + (pm == 1 ? 12 : 0);
  } else if (pm == 1 && hour < 12) {
    hour += 12;
  }
  if (!IsValid(year, month, day, hour, minute, second, ms)) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second, ms);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // ParseExact must use up the whole text, so a form cannot match just the front of a longer one:
  // "2026-12-23 09:05:00.250" fails the first form and matches the second. Slashes occur in the US
  // form alone, so "3/4/2026 1:00:00 PM" is 4 March.
  static constexpr const char* kForms[] = {kSortableFormat, "yyyy-MM-dd HH:mm:ss.fff", "yyyy-MM-ddTHH:mm:ss",
                                           "yyyy-MM-ddTHH:mm:ss.fff", kUsGeneralFormat};
  for (const char* form : kForms) {
    if (auto value = ParseExact(text, form)) return value;
  }
  return std::nullopt;
}

}  // namespace qm
