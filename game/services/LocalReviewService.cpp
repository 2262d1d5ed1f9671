/*
 * Simulates a store's review prompt in two awaited steps, a request and a launch, which both sleep
 * for the configured latency before answering. The launch weighs the outcome setting, this run's
 * card count, the presenter and a small persisted record, then either declines or shows the card
 * and waits for it to close. The record is loaded on first use through Stored and written back
 * after a card is shown or a rating is noted.
 */
#include "game/services/LocalReviewService.h"

#include "engine/bridge/Journal.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/time/WallClock.h"

namespace qm {

namespace {
struct Named {
  LocalReviewService::Outcome outcome;
  const char* name;
};
constexpr Named kNames[] = {{LocalReviewService::Outcome::Show, "show"},
                            {LocalReviewService::Outcome::Decline, "decline"},
                            {LocalReviewService::Outcome::FailRequest, "fail_request"},
                            {LocalReviewService::Outcome::FailFlow, "fail_flow"}};
}  // namespace

const char* LocalReviewService::OutcomeName(Outcome o) {
  for (const Named& n : kNames)
    if (n.outcome == o) return n.name;
  return "show";
}

// An unknown name returns false and leaves `out` as it was.
bool LocalReviewService::OutcomeFromName(const std::string& name, Outcome& out) {
  for (const Named& n : kNames)
    if (name == n.name) {
      out = n.outcome;
      return true;
    }
  return false;
}

Task<LocalReviewService::Result> LocalReviewService::RequestReviewFlow() {
  // Read before the wait, so a setting changed during the latency applies to the next call.
  const Outcome outcome = _settings.outcome;
  co_await Wait(_settings.latencyMs);
  if (outcome == Outcome::FailRequest) co_return Result{false, "the review service is unavailable"};
  co_return Result{true, ""};
}

Task<LocalReviewService::Result> LocalReviewService::LaunchReviewFlow() {
  const Outcome outcome = _settings.outcome;
  co_await Wait(_settings.latencyMs);
  if (outcome == Outcome::FailFlow) co_return Result{false, "the review flow could not be launched"};
  const int64_t now = WallClock::Current().UtcNowMs();
  // The product starts from int64_t because 30 days is 2,592,000,000 ms, more than a 32-bit int
  // holds. A stored time of 0 means no card yet and skips the interval test.
  const Record& record = Stored();
  const bool tooSoon = record.lastShownUtcMs != 0 &&
                       now - record.lastShownUtcMs < int64_t{kDaysBetweenCards} * 24 * 3600 * 1000 &&
                       now >= record.lastShownUtcMs;  // a clock set back does not hold it off
  if (outcome == Outcome::Decline || !_presenter || _shown >= _settings.quota || record.rated || tooSoon) {
    Journal::Write("review", {{"event", "declined"}});
    // A declined flow still answers ok, so the caller cannot tell from the result whether a card
    // appeared; the journal entry records it.
    co_return Result{true, ""};
  }
  // Counted and saved before the card opens, so a run that ends with the card still up has used
  // its turn.
  ++_shown;
  Stored().lastShownUtcMs = now;
  Store();
  Journal::Write("review", {{"event", "shown"}});
  Signal closed = _presenter();
  co_await closed;
  co_return Result{true, ""};
}

LocalReviewService::Record& LocalReviewService::Stored() {
  if (_record) return *_record;
  // Set before the file is read: the early returns below then hand out the defaults, and later
  // calls do not read the file again.
  _record = Record{};
  const std::string path = Folders::Join(Folders::Persistent(), kFileName);
  ReadResult file = ReadWholeFile(path);
  if (!file) {
    if (!file.missing) Log::Warning("review service: {}; read as never shown", file.error);
    return *_record;
  }
  JsonRead::Parsed parsed = JsonRead::Parse(*file.text);
  if (!parsed.ok() || !parsed.value.is_object()) {
    Log::Warning("{}: not a review record ({}); read as never shown", path,
                 parsed.ok() ? "not an object" : parsed.error);
    return *_record;
  }
  const nlohmann::json& j = parsed.value;
  // A member that is absent or of another type keeps its default without spoiling the other one.
  if (auto it = j.find("lastShownUtcMs"); it != j.end() && it->is_number_integer())
    _record->lastShownUtcMs = it->get<int64_t>();
  if (auto it = j.find("rated"); it != j.end() && it->is_boolean()) _record->rated = it->get<bool>();
  return *_record;
}

void LocalReviewService::Store() {
  const Record& r = Stored();
  const std::string path = Folders::Join(Folders::Persistent(), kFileName);
  const nlohmann::json j{{"lastShownUtcMs", r.lastShownUtcMs}, {"rated", r.rated}};
  // A failed write is logged and the record in memory stays, so the limits still hold for this
  // run.
  if (WriteResult w = AtomicFile::Write(path, j.dump()); !w) Log::Error("review service: {}", w.error);
}

void LocalReviewService::NoteRated() {
  Stored().rated = true;
  Store();
}

}  // namespace qm
