#include "game/services/FirebaseSetup.h"

#include "engine/time/WallClock.h"

namespace qm {

bool FirebaseSetup::checkRule(const std::string& str, const DateTime& timeRequest) {
  if (str.empty()) return false;
  DateTime now = DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs());
  if (counter == 0) {
    timeout = now;
    counter = 1;
    return true;
  }
  if (str == "interstitial" && timeRequest.SecondsSince(timeout) < configInter.delay) return false;
  timeout = now;
  return true;
}

}  // namespace qm
