/*
 * Runs the in-app review in two awaited steps, request then launch, and journals how it went.
 */
#include "game/services/GoogleReviewManager.h"

#include "engine/bridge/Journal.h"
#include "engine/platform/Log.h"

namespace qm {

Task<> GoogleReviewManager::RequestReviews() {
  // A call made while a review is under way returns at once, so each exit below must clear
  // _requesting or later calls would do nothing.
  if (_requesting) co_return;
  _requesting = true;
  LocalReviewService& service = LocalReviewService::Get();
  Journal::Write("review", {{"event", "request"}});
  LocalReviewService::Result request = co_await service.RequestReviewFlow();
  if (!request.ok) {
    Log::Warning("GoogleReviewManager: the review request failed: {}", request.error);
    Journal::Write("review", {{"event", "request_failed"}, {"error", request.error}});
    _requesting = false;
    co_return;
  }
  _playReviewInfo = request;
  LocalReviewService::Result flow = co_await service.LaunchReviewFlow();
  // Cleared before the result is checked, so success and failure both leave no stale info or
  // raised flag.
  _playReviewInfo.reset();
  _requesting = false;
  if (!flow.ok) {
    Log::Warning("GoogleReviewManager: the review flow failed: {}", flow.error);
    Journal::Write("review", {{"event", "flow_failed"}, {"error", flow.error}});
    co_return;
  }
  Log::Info("Done review");
  Journal::Write("review", {{"event", "done"}});
}

}  // namespace qm
