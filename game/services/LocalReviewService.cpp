/*
 * Acts out the two review steps, each a coroutine that waits the latency and then answers by the
 * chosen outcome. The steps share no flow object, only the settings, the presenter and the count
 * of cards shown, which is held against the quota.
 */
#include "game/services/LocalReviewService.h"

#include "engine/bridge/Journal.h"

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

bool LocalReviewService::OutcomeFromName(const std::string& name, Outcome& out) {
  for (const Named& n : kNames)
    if (name == n.name) {
      out = n.outcome;
      return true;
    }
  return false;
}

Task<LocalReviewService::Result> LocalReviewService::RequestReviewFlow() {
  // Read before the wait: a change during the latency affects the next step, not this one.
  const Outcome outcome = _settings.outcome;
  co_await Wait(_settings.latencyMs);
  if (outcome == Outcome::FailRequest) co_return Result{false, "the review service is unavailable"};
  co_return Result{true, ""};
}

Task<LocalReviewService::Result> LocalReviewService::LaunchReviewFlow() {
  const Outcome outcome = _settings.outcome;
  co_await Wait(_settings.latencyMs);
  if (outcome == Outcome::FailFlow) co_return Result{false, "the review flow could not be launched"};
  // A declined flow still returns ok, so the caller cannot tell that no card appeared. With a
  // quota of 1, the second flow ends here.
  if (outcome == Outcome::Decline || !_presenter || _shown >= _settings.quota) {
    Journal::Write("review", {{"event", "declined"}});
    co_return Result{true, ""};
  }
  // Counted before the card closes, so a flow launched meanwhile already sees the quota used.
  ++_shown;
  Journal::Write("review", {{"event", "shown"}});
  Signal closed = _presenter();
  co_await closed;
  co_return Result{true, ""};
}

}  // namespace qm
