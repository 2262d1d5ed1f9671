/*
 * Stores each event in memory, journals it, and appends it as a JSON line when a path is set.
 */
#include "game/services/AnalyticsLog.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/bridge/Journal.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace qm {

void AnalyticsLog::LogEvent(const std::string& name) {
  _events.push_back(name);
  Journal::Write("events", nlohmann::json{{"event", name}});
  if (_path.empty()) return;
  nlohmann::json line{
      {"event", name}, {"utcMs", WallClock::Current().UtcNowMs()}, {"time", Time::timeAsDouble()}};
  // Opened and closed for each event, so a line does not wait in a buffer for the next one.
  std::FILE* f = std::fopen(_path.c_str(), "ab");
  if (!f) {
    // Analytics is an outside service: a failure is logged once and the game goes on.
    if (!_warned) Log::Warning("Analytics: cannot append to {}", _path);
    _warned = true;
    return;
  }
  std::string text = line.dump() + "\n";
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::vector<std::string> AnalyticsLog::Drain() {
  // With 5 events of which 3 were drained, this copies the last 2; events() still holds all 5.
  std::vector<std::string> out(_events.begin() + static_cast<long>(_drained), _events.end());
  _drained = _events.size();
  return out;
}

}  // namespace qm
