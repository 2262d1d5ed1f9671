/*
 * Brings the remote advert settings in through a chain of callbacks: the service check leads to a
 * fetch, a successful fetch to activation, and activation to ConfirmConfig, which fills the four
 * records. If the chain stops early, the records keep the values they had, at first the defaults.
 * checkRule reads the interstitial delay from them on each request, so it works before any fetch
 * has finished and follows a new delay at once.
 */
#include "game/services/FirebaseSetup.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace qm {

namespace {

// One record from its property of "admob_config"; false (and the reason) when it does not read.
bool ReadRecord(const nlohmann::json& config, const char* key, bool hasShow, AdConfigRecord& out,
                std::string& why) {
  if (!config.contains(key)) {
    why = "is missing";
    return false;
  }
  const nlohmann::json& r = config[key];
  if (!r.is_object()) {
    why = std::string("must be an object, got ") + r.type_name();
    return false;
  }
  // Works on a copy that starts from the caller's defaults. A field left out keeps its default,
  // and a bad field leaves `out` untouched, so a record is never half applied. For the
  // interstitial, {"count": 2} gives delay 30, count 2.
  AdConfigRecord read = out;
  for (const char* field : {"delay", "count"}) {
    if (!r.contains(field)) continue;
    const nlohmann::json& v = r[field];
    // The range is tested in 64 bits before narrowing to int: 3000000000 is refused rather than
    // wrapped. A value written as 30.0 is refused too, since JSON reads it as a float.
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
      why = std::string("\"") + field + "\" must be an integer, got " + v.dump();
      return false;
    }
    (std::string(field) == "delay" ? read.delay : read.count) = v.get<int>();
  }
  if (hasShow && r.contains("show")) {
    if (!r["show"].is_boolean()) {
      why = "\"show\" must be true or false, got " + r["show"].dump();
      return false;
    }
    read.show = r["show"].get<bool>();
  }
  out = read;
  return true;
}

}  // namespace

void FirebaseSetup::Start() {
  Handle<FirebaseSetup> self(this);
  LocalRemoteConfig::Get().CheckAndFixDependenciesAsync([self](const std::string& status) {
    if (!self) return;
    if (status == "Available") {
      self->app = true;
      Log::Info("Firebase is available.");
      self->FetchData();
    } else {
      Log::Error("Could not resolve all Firebase dependencies: {}", status);
    }
  });
}

void FirebaseSetup::FetchData() {
  Log::Info("Fetching data...");
  Handle<FirebaseSetup> self(this);
  LocalRemoteConfig::Get().FetchAsync([self](LocalRemoteConfig::FetchResult result) {
    if (self) self->FetchComplete(result);
  });
}

void FirebaseSetup::FetchComplete(LocalRemoteConfig::FetchResult fetchTask) {
  if (fetchTask.canceled)
    Log::Info("Fetch canceled.");
  else if (fetchTask.faulted)
    Log::Info("Fetch encountered an error.");
  else if (fetchTask.completed)
    Log::Info("Fetch completed successfully!");

  LocalRemoteConfig& service = LocalRemoteConfig::Get();
  // The service's own status decides what happens next; the result passed in only chooses the log
  // line above.
  switch (service.lastFetchStatus()) {
    case LocalRemoteConfig::LastFetchStatus::Success: {
      Handle<FirebaseSetup> self(this);
      service.ActivateAsync([self] {
        LocalRemoteConfig& s = LocalRemoteConfig::Get();
        Log::Info("Remote data loaded and ready (last fetch time {}).", s.fetchTime().ToSortableString());
        // Applied at once, so a pacing delay set remotely takes effect in this session.
        if (self) self->ConfirmConfig();
      });
      break;
    }
    case LocalRemoteConfig::LastFetchStatus::Failure:
      if (service.lastFetchFailureReason() == LocalRemoteConfig::FailureReason::Throttled)
        Log::Info("Fetch throttled until {}", service.throttledEndTime().ToSortableString());
      else if (service.lastFetchFailureReason() == LocalRemoteConfig::FailureReason::Error)
        Log::Info("Fetch failed for unknown reason");
      break;
    case LocalRemoteConfig::LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
    case LocalRemoteConfig::LastFetchStatus::None:
      break;
  }
}

void FirebaseSetup::ConfirmConfig() {
  const std::string text = LocalRemoteConfig::Get().GetValue("admob_config");
  // With exceptions off, text that does not parse gives a discarded value, which is not an object
  // and so takes the defaults branch. Empty text takes it too, but without an error in the log.
  nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
  if (!config.is_object()) {
    if (!text.empty())
      Log::Error(
          "Remote value \"admob_config\" is not a JSON object ({}); the advert settings keep their defaults",
          config.is_discarded() ? "does not parse" : config.type_name());
    configInter = kInterDefaults;
    configRewarded = kOtherDefaults;
    configBanner = kOtherDefaults;
    configOpenApp = kOtherDefaults;
    return;
  }
  // Only the interstitial's record is read by the game (its pacing delay); the others are carried,
  // so leaving them out of the config is no mistake.
  struct Slot {
    const char* key;
    // A reference, so writing through the loop's copy of the slot changes the component's own
    // record.
    AdConfigRecord& record;
    AdConfigRecord defaults;
    bool hasShow;
    bool optional;
  };
  for (Slot slot : {Slot{"interstitial", configInter, kInterDefaults, false, false},
                    Slot{"rewarded", configRewarded, kOtherDefaults, false, true},
                    Slot{"banner", configBanner, kOtherDefaults, true, true},
                    Slot{"openapp", configOpenApp, kOtherDefaults, true, true}}) {
    AdConfigRecord read = slot.defaults;
    std::string why;
    if (ReadRecord(config, slot.key, slot.hasShow, read, why)) {
      slot.record = read;
      continue;
    }
    slot.record = slot.defaults;
    // Only absence is excused for an optional record; one that is present but malformed is logged
    // as an error like the interstitial's.
    if (slot.optional && !config.contains(slot.key))
      Log::Warning(
          "Remote value \"admob_config\": \"{}\" is missing (an optional record); it keeps its defaults",
          slot.key);
    else
      Log::Error("Remote value \"admob_config\": \"{}\" {}; it keeps its defaults", slot.key, why);
  }
}

bool FirebaseSetup::checkRule(const std::string& str, const DateTime& timeRequest) {
  if (str.empty()) return false;
  DateTime now = DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs());
  // `timeout` holds no accepted time until the first request, so there is nothing to measure a
  // delay from yet.
  if (counter == 0) {
    timeout = now;
    counter = 1;
    return true;
  }
  // With a delay of 30 and a mark at 12:00:00, a request at 12:00:29 is refused and one at
  // 12:00:30 passes. Other kinds skip the delay but still move the same mark, which postpones the
  // next interstitial. A refusal leaves the mark alone, so repeated requests do not extend the
  // wait.
  if (str == "interstitial" && timeRequest.SecondsSince(timeout) < configInter.delay) return false;
  timeout = now;
  return true;
}

}  // namespace qm
