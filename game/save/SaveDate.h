#pragma once
// The one text form of the date-times kept in the save ("lifeRegainDates", "unlimitedDate",
// "firstLoginDate", the daily and weekly dates): "yyyy-MM-dd HH:mm:ss", Gregorian, whole seconds,
// the same on every machine whatever its language. Saves from earlier versions hold the US default
// form ("12/23/2026 9:05:00 AM"); those are still read.
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace qm {

class SaveDate {
 public:
  static constexpr const char* kFormat = DateTime::kSortableFormat;

  // The save's text of `d` (milliseconds dropped).
  static std::string Write(const DateTime& d);
  // The date in `text`, in the save's form or the earlier US form. Anything else is logged as an
  // error naming `key` and gives none; the caller decides what an unreadable date counts as.
  static std::optional<DateTime> Read(std::string_view text, std::string_view key);
};

}  // namespace qm
