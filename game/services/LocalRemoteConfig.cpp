/*
 * Answers remote-configuration calls from a local JSON file or an in-memory override, moving
 * values through two maps. A successful fetch fills _fetched, activation copies that map to
 * _active, and GetValue reads from _active, so a new value shows after a fetch followed by an
 * activation. State changes inside the call itself, while the callback that reports it is posted
 * to the next frame.
 */
#include "game/services/LocalRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/task/Scheduler.h"
#include "engine/task/Task.h"
#include "engine/time/WallClock.h"

namespace qm {

namespace {
// Runs `fn` at the next frame, as a service thread's continuation posted to the main thread.
Task<> NextFrameThen(std::function<void()> fn) {
  co_await NextFrame();
  fn();
}
DateTime UtcNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs()); }
}  // namespace

std::map<std::string, std::string> LocalRemoteConfig::ReadServerFile(const std::string& file) {
  std::map<std::string, std::string> values;
  const ReadResult text = ReadWholeFile(file);
  if (!text) {
    if (!text.missing) Log::Error("{}; no remote values", text.error);
    return values;
  }
  JsonRead::Parsed parsed = JsonRead::Parse(*text.text);
  if (!parsed.ok()) {
    Log::Error("{}: not JSON ({}); no remote values", file, parsed.error);
    return values;
  }
  const nlohmann::json& j = parsed.value;
  if (!j.is_object()) {
    Log::Error("{}: the top level must be an object of remote values, got {}; no remote values", file,
               j.type_name());
    return values;
  }
  // Strings are kept without quotes; other members become compact JSON text, so 5 gives "5" and
  // true gives "true". The replace handler substitutes invalid UTF-8, where dump would throw by
  // default.
  for (auto& [key, value] : j.items())
    values[key] = value.is_string() ? value.get<std::string>()
                                    : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return values;
}

void LocalRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> done) {
  // Copied now, so a setting changed before the next frame does not alter this answer.
  std::string status = _settings.dependencyStatus;
  NextFrameThen([done = std::move(done), status] {
    if (done) done(status);
  }).Forget();
}

void LocalRemoteConfig::FetchAsync(std::function<void(FetchResult)> done) {
  FetchResult result;
  switch (_settings.nextFetch) {
    case FetchOutcome::Success:
      // An override wins over the file even when it is an empty map. The other outcomes leave
      // _fetched alone, so activating after them brings back the last successful values.
      _fetched = _override ? *_override : ReadServerFile(Folders::Join(Folders::Persistent(), kFileName));
      _status = LastFetchStatus::Success;
      _reason = FailureReason::None;
      _fetchTime = UtcNow();
      result.completed = true;
      break;
    case FetchOutcome::Error:
      _status = LastFetchStatus::Failure;
      _reason = FailureReason::Error;
      result.faulted = true;
      break;
    case FetchOutcome::Throttled:
      _status = LastFetchStatus::Failure;
      _reason = FailureReason::Throttled;
      _throttledEnd = UtcNow().AddSeconds(_settings.throttleSeconds);
      result.faulted = true;
      break;
    case FetchOutcome::Pending:
      _status = LastFetchStatus::Pending;
      _reason = FailureReason::None;
      // The task itself ends normally here; lastFetchStatus is what tells the caller that no
      // values came.
      result.completed = true;
      break;
  }
  NextFrameThen([done = std::move(done), result] {
    if (done) done(result);
  }).Forget();
}

void LocalRemoteConfig::ActivateAsync(std::function<void()> done) {
  // A copy, not a move: activating twice without a fetch between gives the same values.
  _active = _fetched;
  NextFrameThen([done = std::move(done)] {
    if (done) done();
  }).Forget();
}

std::string LocalRemoteConfig::GetValue(const std::string& key) const {
  auto it = _active.find(key);
  return it == _active.end() ? std::string() : it->second;
}

}  // namespace qm
