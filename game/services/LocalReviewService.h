#pragma once
// The in-app review service of this build: it stands for the store's review prompt. A request
// answers after a short latency with a flow that can be launched, or fails; launching the flow
// shows the game's rating card (when the scene has one) until the player closes it, or shows
// nothing (declined, as the store does once its quota is used), or fails. The outcome is a
// setting, so tests and testers can make every step succeed or fail. Answers arrive on the main
// thread from the frame loop, never inside the call that asked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/task/Task.h"

namespace qm {

class LocalReviewService : public EngineService {
 public:
  enum class Outcome { Show, Decline, FailRequest, FailFlow };
  struct Settings {
    Outcome outcome = Outcome::Show;
    int latencyMs = 250;  // each of the two steps
    int quota = 1;        // cards shown in one run before later flows decline
  };
  // As the stores' services do across runs: a card at most once in this many days, and never again
  // once the player has rated. Kept in the data folder beside the save, as the store keeps its own.
  static constexpr int kDaysBetweenCards = 30;
  static constexpr const char* kFileName = "review_service.json";
  struct Result {
    bool ok = false;
    std::string error;
  };

  static LocalReviewService& Get() { return Engine::Current().Service<LocalReviewService>(); }
  // "show", "decline", "fail_request", "fail_flow".
  static const char* OutcomeName(Outcome o);
  static bool OutcomeFromName(const std::string& name, Outcome& out);

  Settings& settings() { return _settings; }
  int shownCount() const { return _shown; }

  // The card the flow shows: started by the call, the returned signal is set when the player has
  // closed it. The scene's rating card registers itself here; none: flows show nothing.
  using Presenter = std::function<Signal()>;
  void SetPresenter(Presenter p) { _presenter = std::move(p); }

  Task<Result> RequestReviewFlow();
  Task<Result> LaunchReviewFlow();
  // The card's rating: no card is shown after it, in this run or a later one.
  void NoteRated();

 private:
  struct Record {
    int64_t lastShownUtcMs = 0;  // 0: never
    bool rated = false;
  };
  Record& Stored();
  void Store();
  Settings _settings;
  Presenter _presenter;
  int _shown = 0;
  std::optional<Record> _record;
};

}  // namespace qm
