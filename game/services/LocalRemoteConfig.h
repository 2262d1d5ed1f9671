#pragma once
// The remote-configuration service of this build. The "server" is remote_config.json in the data
// folder (the --data-dir folder, beside the save): one JSON object whose members are the remote
// values ("admob_config" ...); a string member is the value's text, any other member its JSON text.
// A missing file means no values. What the service answers (its dependency status, the outcome of
// the next fetch) is a setting, so tests can walk every path. Completions arrive on the main
// thread at the next frame, never inside the call that started them.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/time/DateTime.h"

namespace qm {

class LocalRemoteConfig : public EngineService {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  enum class FetchOutcome { Success, Error, Throttled, Pending };
  enum class LastFetchStatus { None, Success, Failure, Pending };
  enum class FailureReason { None, Error, Throttled };
  struct FetchResult {
    bool canceled = false;
    bool faulted = false;
    bool completed = false;
  };
  struct Settings {
    std::string dependencyStatus = "Available";  // anything else: the dependencies are unavailable
    FetchOutcome nextFetch = FetchOutcome::Success;
    int throttleSeconds = 3600;  // how long a throttled fetch holds off
  };

  static LocalRemoteConfig& Get() { return Engine::Current().Service<LocalRemoteConfig>(); }

  Settings& settings() { return _settings; }
  // Values a test or tester put on the server instead of the file (none: read the file).
  void SetServerValues(std::optional<std::map<std::string, std::string>> values) {
    _override = std::move(values);
  }

  void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> done);
  // Fetches the server's values (cache expiration zero: always asks); `done` gets the task's end.
  void FetchAsync(std::function<void(FetchResult)> done);
  // Makes the last fetched values the active ones.
  void ActivateAsync(std::function<void()> done);

  LastFetchStatus lastFetchStatus() const { return _status; }
  FailureReason lastFetchFailureReason() const { return _reason; }
  DateTime fetchTime() const { return _fetchTime; }
  DateTime throttledEndTime() const { return _throttledEnd; }
  // The active value's text; empty when there is none.
  std::string GetValue(const std::string& key) const;
  const std::map<std::string, std::string>& activeValues() const { return _active; }

  // The server's values from `file`: none when it is missing; an unreadable file is logged with its
  // name and the place and gives none.
  static std::map<std::string, std::string> ReadServerFile(const std::string& file);

 private:
  Settings _settings;
  std::optional<std::map<std::string, std::string>> _override;
  std::map<std::string, std::string> _fetched;
  std::map<std::string, std::string> _active;
  LastFetchStatus _status = LastFetchStatus::None;
  FailureReason _reason = FailureReason::None;
  DateTime _fetchTime;
  DateTime _throttledEnd;
};

}  // namespace qm
