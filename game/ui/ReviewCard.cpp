/*
 * Presents the review card and gives the caller a Signal that is set when the player rates or
 * closes it. The _presenting flag guards each entry: a repeated Present returns the same signal,
 * and input outside a showing is ignored.
 */
#include "game/ui/ReviewCard.h"

#include "engine/bridge/Journal.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LocalReviewService.h"
#include "game/ui/UiFeedback.h"

namespace qm {

Task<> ReviewCard::ShowAction() { return CardIn(board.get()); }

Task<> ReviewCard::HideAction() { return CardOut(board.get(), 0.3f); }

Signal ReviewCard::Present() {
  if (_presenting) return _closed;
  _closed = Signal();
  _presenting = true;
  Show();
  return _closed;
}

void ReviewCard::Close() {
  if (!_presenting) return;
  // Cleared first, so another tap while the card hides is ignored.
  _presenting = false;
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
  Hide();
  _closed.Set();
}

void ReviewCard::OnStar(int stars) {
  if (!_presenting) return;
  Journal::Write("review", {{"event", "rated"}, {"stars", stars}});
  LocalReviewService::Get().NoteRated();
  Close();
}

void ReviewCard::OnClose() {
  if (!_presenting) return;
  Journal::Write("review", {{"event", "closed"}});
  Close();
}

}  // namespace qm
