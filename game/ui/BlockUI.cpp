/*
 * Keeps one shared blocker, hidden from the moment it wakes; a duplicate destroys itself, and only
 * the registered instance clears the pointer.
 */
#include "game/ui/BlockUI.h"

#include "engine/core/Engine.h"

namespace qm {

void BlockUI::Awake() {
  if (_instance && _instance != this) {
    Destroy(this);
    return;
  }
  _instance = this;
  gameObject()->SetActive(false);
}

void BlockUI::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void BlockUI::SetActive(bool on) { gameObject()->SetActive(on); }

bool BlockUI::IsActive() const { return gameObject()->activeInHierarchy(); }

}  // namespace qm
