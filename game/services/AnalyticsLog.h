#pragma once
// Analytics as a player meets it here: each event is kept in memory (tests and the bridge read and
// drain them) and appended as one JSON line to a file in the persistent folder, when a file is set.
#include <string>
#include <vector>

#include "game/services/Analytics.h"

namespace qm {

class AnalyticsLog : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  AnalyticsLog() = default;
  // Appends to `path` ("" keeps events in memory only).
  explicit AnalyticsLog(std::string path) : _path(std::move(path)) {}

  void LogEvent(const std::string& name) override;

  const std::vector<std::string>& events() const { return _events; }
  // Events logged since the last drain.
  std::vector<std::string> Drain();
  const std::string& path() const { return _path; }

 private:
  std::string _path;
  std::vector<std::string> _events;
  size_t _drained = 0;
  bool _warned = false;
};

}  // namespace qm
