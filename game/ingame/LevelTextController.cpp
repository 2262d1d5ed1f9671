/*
 * Subscribes a label to the board's level-change event in Start and rewrites its text at each
 * change until OnDestroy unsubscribes.
 */
#include "game/ingame/LevelTextController.h"

#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ui/UIManager.h"

namespace qm {

void LevelTextController::Start() {
  _token = GameManager::OnCurrentLevelChange.Subscribe([this](int n) { OnLevelChange(n); });
  _subscribed = true;
}

void LevelTextController::OnDestroy() {
  // The event is class-wide: a destroyed label must not stay subscribed.
  if (_subscribed) GameManager::OnCurrentLevelChange.Unsubscribe(_token);
  _subscribed = false;
}

void LevelTextController::OnLevelChange(int level) {
  if (!levelTM) return;
  UIManager* ui = UIManager::Instance();
  // With no UIManager or no level HUD found, hud is null and the label falls back to "Challenge
  // n".
  Object* hud = ui ? ui->GetUI("IngameUI") : nullptr;
  levelTM->text = (hud && hud->activeInHierarchy() ? "Level " : "Challenge ") + std::to_string(level);
}

}  // namespace qm
