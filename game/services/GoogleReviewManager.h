#pragma once
// Asks the in-app review service for a rating prompt: request a review flow, then launch it with
// the result. A failure of either step is logged and the game goes on; this request comes on its
// own (the home page asks on every visit after the fifth launch), so it never sends the player out
// of the game. The store page opens only from the player's own rate buttons.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "game/services/LocalReviewService.h"

namespace qm {

class GoogleReviewManager : public Component {
 public:
  // One request at a time: a request while one runs is dropped.
  Task<> RequestReviews();
  bool requesting() const { return _requesting; }

 private:
  std::optional<LocalReviewService::Result> _playReviewInfo;  // kept between the two steps
  bool _requesting = false;
};

}  // namespace qm
