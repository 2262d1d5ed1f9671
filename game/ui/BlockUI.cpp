/*
 * Binds the first blocker to wake and starts it lowered; a later duplicate destroys itself and
 * leaves its object's active state alone.
 */
#include "game/ui/BlockUI.h"

#include "engine/core/Engine.h"

namespace qm {

BlockUI* BlockUI::Instance() { return BoundManager<BlockUI>(); }

void BlockUI::Awake() {
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
  gameObject()->SetActive(false);
}

void BlockUI::OnDestroy() { scene()->ctx().Unbind(*this); }

void BlockUI::SetActive(bool on) { gameObject()->SetActive(on); }

bool BlockUI::IsActive() const { return gameObject()->activeInHierarchy(); }

}  // namespace qm
