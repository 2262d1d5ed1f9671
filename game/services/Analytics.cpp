/*
 * Holds the program's one analytics service, which starts as a plain AnalyticsLog.
 */
#include "game/services/Analytics.h"

#include "game/services/AnalyticsLog.h"

namespace qm {

namespace {
std::unique_ptr<Analytics>& Slot() {
  static std::unique_ptr<Analytics> s = std::make_unique<AnalyticsLog>();
  return s;
}
}  // namespace

Analytics& Analytics::Instance() { return *Slot(); }

void Analytics::SetInstance(std::unique_ptr<Analytics> service) {
  // Passing null puts a fresh AnalyticsLog back, so Instance has an object to return.
  Slot() = service ? std::move(service) : std::make_unique<AnalyticsLog>();
}

}  // namespace qm
