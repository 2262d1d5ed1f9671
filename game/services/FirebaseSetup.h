#pragma once
// The remote-configuration client: it checks the service, fetches and activates the remote values
// when the scene starts, holds the four advert settings records ("admob_config"), and the
// interstitial pacing rule: an interstitial may be shown when at least `configInter.delay` seconds
// have passed since the last accepted one (the first request after the scene starts is always
// accepted). A successful activation applies "admob_config" at once (ConfirmConfig).
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/DateTime.h"
#include "game/services/LocalRemoteConfig.h"

namespace qm {

struct AdConfigRecord {
  int delay = -1;
  int count = 1;
  bool show = true;
};

class FirebaseSetup : public Component {
 public:
  static constexpr AdConfigRecord kInterDefaults{30, 1, true};
  static constexpr AdConfigRecord kOtherDefaults{-1, 1, true};

  bool app = false;  // the service's default application is available
  AdConfigRecord configInter = kInterDefaults;
  AdConfigRecord configRewarded = kOtherDefaults;
  AdConfigRecord configBanner = kOtherDefaults;
  AdConfigRecord configOpenApp = kOtherDefaults;
  DateTime timeout;
  int counter = 0;

  void Start() override;
  // Whether an advert of kind `str` may be shown at `timeRequest`; moves the mark when it may.
  bool checkRule(const std::string& str, const DateTime& timeRequest);
  // Reads the remote value "admob_config" into the four records, each on its own: a record that is
  // missing or malformed keeps its defaults (logged), the others load.
  void ConfirmConfig();
  void FetchData();
  void FetchComplete(LocalRemoteConfig::FetchResult fetchTask);
};

}  // namespace qm
