/*
 * Carries a match from a full front row to its consequences. CheckFilledShelve starts two strands
 * that run side by side: MatchRowItems clears the goods, spawns the burst and raises the combo,
 * while AdvanceAfterMatch takes the row off the shelf 200 ms later and brings up the next layer.
 * Both work on the shared live board, and `_matching` counts the clearing strands of the current
 * board. The end of a burst leads to the check for a win, and the change of layer to the check for
 * a loss.
 */
#include "game/board/MatchResolver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardBuilder.h"
#include "game/board/BoardEvents.h"
#include "game/board/BoardRules.h"
#include "game/board/LevelOutcome.h"
#include "game/board/ParticleCallback.h"
#include "game/services/SfxManager.h"
#include "game/services/Vibration.h"

namespace qm {

void MatchResolver::OnMoveGoodSuccessfully(int k) {
  Shelve* sh = _live.ShelfAt(k);
  if (!sh) return;
  // A front row that takes no more drops may be a match.
  if (!BoardRules::TakesDrop(sh->Kind().takesDrops, static_cast<int>(sh->GetSurfaceGoods().size())))
    CheckFilledShelve(k).Forget();
}

Task<> MatchResolver::CheckFilledShelve(int k) {
  Shelve* sh = _live.ShelfAt(k);
  if (!sh) co_return;
  // A copy, because the shelf's layers can change during the wait below and AdvanceAfterMatch
  // still has to know which goods were matched.
  GoodsRow row = sh->GetSurfaceGoods();
  if (row.size() != BoardRules::kRowSize) co_return;
  // A row of the right size can still hold an empty handle, and the types read next need three
  // live goods.
  for (const Handle<Goods>& h : row)
    if (!h) co_return;
  if (!BoardRules::IsMatch(static_cast<int>(row.size()), row[0]->type, row[1]->type, row[2]->type)) co_return;
  const int t = row[0]->type;
  MatchRowItems(row).Forget();
  BoardEvents::goodsMatched.Raise(t);
  co_await Wait(200);
  AdvanceAfterMatch(k, row);
}

void MatchResolver::AdvanceAfterMatch(int k, const GoodsRow& matched) {
  Shelve* sh = _live.ShelfAt(k);
  if (!sh) return;
  // The shelf's layers may have been rebuilt meanwhile (the hammer's close-up lists the goods by
  // depth): the matched row is gone from them and the front is the next layer already, which must
  // not be taken for the matched one and dropped.
  const bool listed =
      sh->HasLayer() && std::any_of(matched.begin(), matched.end(), [sh](const Handle<Goods>& g) {
        const GoodsRow& front = sh->goodsInLayerList[0];
        return std::find(front.begin(), front.end(), g) != front.end();
      });
  // The empty row stands in for the matched one, so the steps that follow are the same in both
  // cases.
  if (!listed) sh->goodsInLayerList.insert(sh->goodsInLayerList.begin(), GoodsRow{});
  CheckShelveHasAnotherLayer(k);
}

TrackRef MatchResolver::TaskOwner() const { return _level.BoardTasks().TaskOwner(); }

// A count left over from an earlier board reads as no match, since its owner differs from the
// present one.
bool MatchResolver::Matching() const { return _matching > 0 && _matchingRun == TaskOwner(); }

Task<> MatchResolver::MatchRowItems(GoodsRow row) {
  const TrackRef run = TaskOwner();
  // The first match on a new board starts the count afresh. A strand of the old board that ends
  // later finds another `_matchingRun` and leaves the new count alone.
  if (_matchingRun != run) {
    _matchingRun = run;
    _matching = 0;
  }
  // Raised before the steps start, so the decrement in OnDone cannot come first.
  ++_matching;
  Task<> steps = MatchSteps(std::move(row));
  // The callback may outlive the resolver, so it asks this reference before touching any member.
  const TrackRef self(this);
  steps.OnDone([this, self, run](bool) {
    if (self.Alive() && _matchingRun == run) --_matching;
  });
  return steps;
}

// The goods leave the live list at once, the burst and stars come at 100 ms, and the combo rises
// at 200 ms.
Task<> MatchResolver::MatchSteps(GoodsRow row) {
  if (BoardHud* hud = _level.ShownHud()) hud->StopEnableOtherButtonInUI(1400);
  for (Handle<Goods>& h : row) {
    Goods* g = h.get();
    if (!g) continue;
    std::erase(_live.goods, h);
    // Ends any flight still running on the good, which would otherwise pull against the slide to
    // the middle.
    KillTweens(g->gameObject());
    Handle<Object> go(g->gameObject());
    TweenLocalMoveX(g->transform(), 0.0f, 0.1f).SetTarget(g->gameObject()).OnComplete([go] {
      if (Object* o = go.get()) o->SetActive(false);
    });
  }
  // The shelf and its position are taken before the wait, while the middle good is still there to
  // lead to them.
  Handle<Object> shelfObject;
  glm::vec3 p(0.0f);
  if (row.size() > 1 && row[1] && row[1]->transform()->parent()) {
    shelfObject = row[1]->transform()->parent()->gameObject();
    p = shelfObject->transform().position();
  }
  co_await Wait(100);
  SpawnBurst({p.x, p.y + 1.2f, -6.0f});
  if (SfxManager* sm = SfxManager::Instance()) sm->PlayOneShot(SFX_NAME::GOODS_MERGE);
  // The stars use the combo level from before this match, as MakeComboStack runs later: the first
  // match of a streak passes 0.
  if (BoardHud* hud = _level.ShownHud()) {
    hud->CreateStarFromShelve(shelfObject.get(), comboLevel);
    hud->CreateStyleFromShelve(shelfObject.get(), comboLevel);
  }
  for (Handle<Goods>& h : row)
    if (Goods* g = h.get()) {
      KillTweens(g->gameObject());
      g->transform()->SetParent(_look.root ? &_look.root->transform() : nullptr);
      Destroy(g->gameObject());
    }
  co_await Wait(100);
  MakeComboStack();
  FreeLockedShelve().Forget();
  Vibration::MediumVibrate();
}

// The callback set up here is what reports the burst's end to BurstStopped, and so leads to the
// check for a won level.
void MatchResolver::SpawnBurst(const glm::vec3& at) {
  if (!_look.mergeParticle) return;
  Object* burst = Instantiate(_look.mergeParticle, at, glm::quat(1, 0, 0, 0), _look.root.get());
  ParticleCallback* cb = burst->GetComponent<ParticleCallback>();
  if (!cb) cb = burst->AddComponent<ParticleCallback>();
  cb->Init(this);
}

void MatchResolver::CheckCompleteLevel() {
  _outcome.CheckCompleteLevel(_builder.DealPending() || Matching());
}

void MatchResolver::CheckShelveHasAnotherLayer(int k) {
  Shelve* sh = _live.ShelfAt(k);
  if (!sh) return;
  _live.last = sh;
  sh->RemoveMatchedLayer();
  // A shelf with nothing behind may still leave the board without a move: a counter shelf that
  // handed out its last good takes no drop, so the check runs for it too.
  if (sh->HasLayer()) sh->ShowLayerBehind();
  CheckGameOverLater().Forget();
}

// After a match this adds to the 200 ms already waited, so the loss is judged about 550 ms after
// the row was found.
Task<> MatchResolver::CheckGameOverLater() {
  co_await Wait(350);
  _outcome.CheckGameOver();
}

void MatchResolver::MakeComboStack() {
  ++comboLevel;
  if (BoardHud* hud = _level.ShownHud()) hud->UpdateComboStackText(comboLevel);
  // The old run-down must go first, or its completion would end the combo that has just been
  // raised.
  _comboTimer.Kill();
  // The time shrinks as the combo grows: level 1 gets 15 seconds, level 5 gets 11, and from level
  // 13 on it stays at 3.
  float duration = static_cast<float>(std::max(16 - comboLevel, 3));
  // Bound to the resolver, which lives and goes with the controller.
  _comboTimer = TweenValue(1.0f, 0.0f, duration,
                           [this](float v) {
                             comboBarProgress = v;
                             if (BoardHud* hud = _level.ShownHud()) hud->DisplayComboBar(v);
                           })
                    .SetEase(Ease::Linear)
                    .SetTarget(this)
                    .OnComplete([this] { EndCombo(); });
}

void MatchResolver::EndCombo() {
  comboLevel = 0;
  if (BoardHud* hud = _level.ShownHud()) {
    hud->UpdateComboStackText(0);
    hud->DisplayComboBar(0);
  }
}

// Works on a copy of the list, as the original may change during the waits. The waits add up, so
// four shelves count down at 0, 150, 450 and 900 ms.
Task<> MatchResolver::FreeLockedShelve() {
  if (_live.locked.empty()) co_return;
  std::vector<Handle<Shelve>> locked = _live.locked;
  for (size_t k = 0; k < locked.size(); ++k) {
    co_await Wait(150 * static_cast<int>(k));
    if (Shelve* sh = locked[k].get()) sh->CountDownLock();
  }
}

}  // namespace qm
