#pragma once
// The analytics service the game logs its events to ("complete_level_12", "locked_shelve_ads" ...).
// One instance for the program; until one is set, events go to an AnalyticsLog that only records.
#include <memory>
#include <string>

namespace qm {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name) = 0;

  static Analytics& Instance();
  static void SetInstance(std::unique_ptr<Analytics> service);
};

}  // namespace qm
