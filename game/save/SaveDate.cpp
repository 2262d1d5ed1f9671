/*
 * Converts save dates to and from text; reading tries the save's own form first, then the US form,
 * and logs an error when neither matches.
 */
#include "game/save/SaveDate.h"

#include "engine/platform/Log.h"

namespace qm {

std::string SaveDate::Write(const DateTime& d) { return d.Format(kFormat); }

std::optional<DateTime> SaveDate::Read(std::string_view text, std::string_view key) {
  if (auto d = DateTime::ParseExact(text, kFormat)) return d;
  if (auto d = DateTime::ParseExact(text, DateTime::kUsGeneralFormat)) return d;
  Log::Error("Saved date \"{}\" of \"{}\" is not a date in the form \"{}\"", text, key, kFormat);
  return std::nullopt;
}

}  // namespace qm
