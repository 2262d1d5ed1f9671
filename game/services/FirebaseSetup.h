#pragma once
// The remote-configuration client's advert settings and the interstitial pacing rule: an
// interstitial may be shown when at least `configInter.delay` seconds have passed since the last
// accepted one (the first request after the scene starts is always accepted).
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"

namespace qm {

struct AdConfigRecord {
  int delay = -1;
  int count = 1;
  bool show = true;
};

class FirebaseSetup : public Component {
 public:
  AdConfigRecord configInter{30, 1, true};
  AdConfigRecord configRewarded{-1, 1, true};
  AdConfigRecord configBanner{-1, 1, true};
  AdConfigRecord configOpenApp{-1, 1, true};
  DateTime timeout;
  int counter = 0;

  // Whether an advert of kind `str` may be shown at `timeRequest`; moves the mark when it may.
  bool checkRule(const std::string& str, const DateTime& timeRequest);
};

}  // namespace qm
