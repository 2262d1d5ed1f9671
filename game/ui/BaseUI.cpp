/*
 * Runs a screen's show and hide as detached coroutines that share one order: the object is active
 * before its show animation starts, stays active until its hide animation has ended, and the
 * shared state event is raised last.
 */
#include "game/ui/BaseUI.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "game/ui/UIManager.h"

namespace qm {

void BaseUI::UpdateUIState(ACTION_STATE state) {
  if (OnStateChange.Count() > 0) OnStateChange.Raise(state);
}

Task<> BaseUI::ShowAction() { co_return; }

Task<> BaseUI::HideAction() { co_return; }

void BaseUI::Show() {
  _closing = false;
  ShowSequence().Forget();
}

void BaseUI::Hide() {
  _closing = true;
  HideSequence().Forget();
}

void BaseUI::OnBack() {
  UIManager* ui = UIManager::Instance();
  // The current main screen is recognised by its object's name, so the key closes anything else.
  if (ui && ui->currentUIName() == gameObject()->name()) return;
  Hide();
}

Task<> BaseUI::CardIn(Component* board, float duration) {
  if (!board) co_return;
  Transform* t = board->transform();
  t->SetLocalScale(glm::vec3(0.0f));
  co_await TweenScale(t, 1.0f, duration).SetEase(Ease::OutBack);
}

Task<> BaseUI::CardOut(Component* board, float duration) {
  if (!board) co_return;
  Transform* t = board->transform();
  // Stops a pop-in still running, which would otherwise go on writing the same scale as the
  // shrink.
  KillTweens(t);
  co_await TweenScale(t, 0.0f, duration).SetEase(Ease::InBack);
}

Task<> BaseUI::ShowSequence() {
  gameObject()->SetActive(true);
  co_await ShowAction();
  UpdateUIState(ACTION_STATE::DONE_SHOW);
}

Task<> BaseUI::HideSequence() {
  co_await HideAction();
  gameObject()->SetActive(false);
  UpdateUIState(ACTION_STATE::DONE_HIDE);
}

}  // namespace qm
