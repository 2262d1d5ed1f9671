// The outside services through the bridge: the app's foreground/background notification as the
// window's focus raises it, the local remote-configuration service (its values, the next fetch's
// outcome, the advert settings and pacing mark the game holds), and the journal of shares.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/CoreCommands.h"
#include "engine/core/AppState.h"
#include "game/board/GameManager.h"
#include "game/services/FirebaseSetup.h"
#include "game/services/LocalRemoteConfig.h"

namespace qm {

namespace {

using json = nlohmann::json;

// The show flag is added on request, so that records for which it is not reported lack the key
// altogether instead of carrying a misleading value.
json RecordJson(const AdConfigRecord& r, bool withShow) {
  json j{{"delay", r.delay}, {"count", r.count}};
  if (withShow) j["show"] = r.show;
  return j;
}

// These names are the ones `remote` accepts for "next_fetch", so an answered value can be sent
// back unchanged. A new outcome needs a case here and a branch there.
const char* OutcomeName(LocalRemoteConfig::FetchOutcome o) {
  switch (o) {
    case LocalRemoteConfig::FetchOutcome::Success:
      return "success";
    case LocalRemoteConfig::FetchOutcome::Error:
      return "error";
    case LocalRemoteConfig::FetchOutcome::Throttled:
      return "throttled";
    case LocalRemoteConfig::FetchOutcome::Pending:
      return "pending";
  }
  // Reached when the value matches no case; the switch has no default, which lets a compiler warn
  // about an enumerator left out.
  return "success";
}

const char* StatusName(LocalRemoteConfig::LastFetchStatus s) {
  switch (s) {
    case LocalRemoteConfig::LastFetchStatus::None:
      return "none";
    case LocalRemoteConfig::LastFetchStatus::Success:
      return "success";
    case LocalRemoteConfig::LastFetchStatus::Failure:
      return "failure";
    case LocalRemoteConfig::LastFetchStatus::Pending:
      return "pending";
  }
  return "none";
}

// The client is reached through the GameManager, so it is null both without a manager and when the
// manager holds none.
FirebaseSetup* Client() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->FirebaseSetup.get() : nullptr;
}

// The service's part is answered in any case. The client's part needs a loaded FirebaseSetup, and
// without one its keys are absent rather than null.
json RemoteState() {
  LocalRemoteConfig& service = LocalRemoteConfig::Get();
  json j;
  j["dependencies"] = service.settings().dependencyStatus;
  j["next_fetch"] = OutcomeName(service.settings().nextFetch);
  j["last_fetch"] = StatusName(service.lastFetchStatus());
  j["values"] = service.activeValues();
  if (FirebaseSetup* f = Client()) {
    j["interstitial"] = RecordJson(f->configInter, false);
    j["rewarded"] = RecordJson(f->configRewarded, false);
    j["banner"] = RecordJson(f->configBanner, true);
    j["openapp"] = RecordJson(f->configOpenApp, true);
    j["counter"] = f->counter;
    // The time is given while counter is set; otherwise it is null, so a leftover time is not
    // taken for a running one.
    j["timeout"] = f->counter ? json(f->timeout.ToSortableString()) : json(nullptr);
  }
  return j;
}

}  // namespace

QM_BRIDGE_COMMANDS(ServiceCommands) {
  RegisterJournalDrain("shares", "share",
                       "Every share since the last call: the subject, the text and the screenshot file.");

  Bridge::Register(
      "app_state",
      "Sends the app to the background or brings it back to the foreground, as the window's "
      "focus does. Answers the state.",
      {BridgeArg::String("state", "\"foreground\" or \"background\"").Optional()}, [](BridgeCall& call) {
        if (call.Has("state")) {
          const std::string s = call.String("state");
          // Checked before the notification, so a misspelt state reaches no subscriber.
          if (s != "foreground" && s != "background")
            return BridgeReply::Fail(
                fmt::format("app_state: \"state\" must be \"foreground\" or \"background\", got \"{}\"", s));
          AppStateNotifier::Notify(s == "foreground" ? AppState::Foreground : AppState::Background);
        }
        // The state is read back from the notifier and not copied from the argument, so a call
        // without "state" is a plain query.
        return BridgeReply::Ok(json{
            {"state", AppStateNotifier::current() == AppState::Foreground ? "foreground" : "background"}});
      });

  Bridge::Register(
      "remote",
      "The remote-configuration service: puts values on the server instead of remote_config.json, chooses "
      "the dependency status and the next fetch's outcome, or fetches again now. Answers the service's "
      "state, "
      "the four advert settings records and the interstitial pacing mark.",
      {BridgeArg::Object("values", "name -> value; a string is the value's text, anything else its JSON")
           .Optional(),
       BridgeArg::Bool("file", "true: read remote_config.json again instead of the values set").Optional(),
       BridgeArg::String("next_fetch", "success, error, throttled or pending").Optional(),
       BridgeArg::String("dependencies", "\"Available\" or another status (unavailable)").Optional(),
       BridgeArg::Bool("fetch", "run the client's fetch now (its result arrives over the next frames)")
           .Optional()},
      [](BridgeCall& call) {
        // The arguments are applied in a fixed order: outcome, dependency status, values, file,
        // fetch. One call can thus prepare the service and then fetch under those settings.
        LocalRemoteConfig& service = LocalRemoteConfig::Get();
        if (call.Has("next_fetch")) {
          const std::string o = call.String("next_fetch");
          using O = LocalRemoteConfig::FetchOutcome;
          // An unknown name returns from here before this call has changed anything.
          if (o == "success")
            service.settings().nextFetch = O::Success;
          else if (o == "error")
            service.settings().nextFetch = O::Error;
          else if (o == "throttled")
            service.settings().nextFetch = O::Throttled;
          else if (o == "pending")
            service.settings().nextFetch = O::Pending;
          else
            return BridgeReply::Fail(fmt::format(
                "remote: \"next_fetch\" must be success, error, throttled or pending, got \"{}\"", o));
        }
        if (call.Has("dependencies")) service.settings().dependencyStatus = call.String("dependencies");
        if (call.Has("values")) {
          std::map<std::string, std::string> values;
          // A string keeps its bare text, without JSON quotes, and anything else is written out as
          // JSON: "5" and 5 both become the text 5, true becomes true, and an object becomes its
          // compact JSON.
          for (auto& [k, v] : call.Json("values").items())
            values[k] = v.is_string() ? v.get<std::string>() : v.dump();
          service.SetServerValues(std::move(values));
        }
        // Comes after `values`, so a call that gives both ends with the set values withdrawn.
        if (call.Bool("file")) service.SetServerValues(std::nullopt);
        // Comes last so that the fetch sees all the settings above. Without a client the call
        // fails here, but those settings stay applied.
        if (call.Bool("fetch")) {
          FirebaseSetup* f = Client();
          if (!f) return BridgeReply::Fail("remote: no FirebaseSetup in the loaded scenes");
          f->FetchData();
        }
        // Taken right after the call, so a fetch started above may not have brought its result
        // yet; another call without arguments reads it later.
        return BridgeReply::Ok(RemoteState());
      });
}

}  // namespace qm
