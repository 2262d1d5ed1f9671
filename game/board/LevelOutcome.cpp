#include "game/board/LevelOutcome.h"

#include <algorithm>
#include <memory>

#include "engine/tween/Bezier.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardRules.h"
#include "game/board/BoardScreens.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/VibrationPace.h"

namespace qm {

void LevelOutcome::CheckCompleteLevel(bool pending) {
  // A burst of the last level may end after the board was cleared or while a new deal waits its
  // 200 ms: the empty list then means "not dealt yet", not "won". A burst that ends while a later
  // match is still under way leaves the completion to that match's burst, after its stars.
  if (_live.shelves.empty() || pending) return;
  if (_live.goods.empty() && !_live.completing && _level.EndLevel(LevelEnd::Completed)) {
    _live.completing = true;
    CompleteLevel();
    _levels.ClearLevelData();
  }
}

void LevelOutcome::CompleteLevel() {
  _verbs.BlockInput(true);
  if (BoardChest* chest = ScreenAs<BoardChest>(_chest)) chest->SaveDataAfterComplete();
  DataPersistenceManager* store = DataPersistenceManager::Instance();
  auto get = [store](SaveKey<int> key) { return store ? store->Get(key) : 0; };
  if (store) store->AddInt(&GameData::clover, 1);
  BoardHud* hud = _level.ShownHud();
  const PlayMode* mode = _level.ShownMode();
  if (!hud || !mode) return;
  hud->ShowCompleteAnim();
  hud->StopCountdown();
  hud->StopCombo();
  const int n = get(mode->saveKey);
  mode->RecordCompletion(n, hud->TimeRemaining());
  if (store) store->AddInt(&GameData::gold, mode->GoldReward(n));
}

Task<> LevelOutcome::RemoveAllShelve() {
  std::vector<Shelve*> order;
  for (Handle<Shelve>& h : _live.shelves)
    if (h) order.push_back(h.get());
  std::stable_sort(order.begin(), order.end(), [](Shelve* a, Shelve* b) {
    return a->transform()->position().y > b->transform()->position().y;
  });
  // Every step of every shelf's flight asks for a light tap; the phone gets one every 50 ms.
  auto pace = std::make_shared<VibrationPace>();
  for (size_t i = 0; i < order.size(); ++i) {
    Shelve* sh = order[i];
    const glm::vec3 P = sh->transform()->position();
    const glm::vec3 E{P.x == 0 ? -4.0f : 4.0f * P.x, -25.0f, -4.0f};
    const glm::vec3 C1 = P + glm::vec3(0, 10, 0), C2{E.x, -15.0f, -4.0f};
    const float sign = P.x > 0 ? 1.0f : -1.0f;
    Handle<Shelve> hs(sh);
    Sequence sweep = NewSequence();
    sweep.SetTarget(sh->gameObject());
    sweep.AppendInterval(0.15f * static_cast<float>(i));
    sweep.Append(TweenValue(0.0f, 1.0f, 1.5f, [hs, P, C1, C2, E, sign, pace](float f) {
      if (Shelve* t = hs.get()) {
        t->transform()->SetPosition(CubicBezierPoint(P, C1, C2, E, f));
        t->transform()->SetEulerAngles({0.0f, 0.0f, sign * 30.0f * f});
        pace->LightVibrate();
      }
    }));
  }
  co_await Wait(static_cast<int>(_live.shelves.size()) * 150 + 500);
  _verbs.ShowWin();
  co_await Wait(1000);
  _live.completing = false;
  _verbs.BlockInput(false);
}

bool LevelOutcome::HasMove() const {
  for (const Handle<Shelve>& h : _live.shelves) {
    Shelve* sh = h.get();
    if (sh && BoardRules::OffersRoom(sh->Kind().offersRoom, sh->lockStatus(),
                                     static_cast<int>(sh->GetSurfaceGoods().size())))
      return true;
  }
  return false;
}

bool LevelOutcome::MatchPending() const {
  // A matched row leaves allGoods at once but stays in its shelf's front row for 200 ms; a check
  // that runs meanwhile must count the room it is about to free, or a move that both advances a
  // layer and completes a triple would lose the level.
  for (const Handle<Shelve>& h : _live.shelves) {
    Shelve* sh = h.get();
    if (!sh || sh->goodsInLayerList.empty()) continue;
    const auto& row = sh->goodsInLayerList[0];
    if (row.size() != BoardRules::kRowSize) continue;
    bool leaving = true;
    for (const Handle<Goods>& g : row)
      if (g && std::find(_live.goods.begin(), _live.goods.end(), g) != _live.goods.end()) leaving = false;
    if (leaving) return true;
  }
  return false;
}

void LevelOutcome::CheckGameOver() {
  // A level that has ended (its last match made, replayed or left) is not lost as well.
  if (_level.levelEnd() != LevelEnd::None) return;
  if (!HasMove() && !MatchPending()) {
    GameOver();
    _levels.ClearLevelData();
  }
}

void LevelOutcome::GameOver() {
  if (BoardHud* hud = _level.ShownHud()) hud->ShowGameOver();
}

void LevelOutcome::Timeup() {
  if (_level.levelEnd() != LevelEnd::None) return;
  _verbs.OfferTimeRescue();
  _levels.ClearLevelData();
}

std::string LevelOutcome::GetTitleCompleteStr() const {
  BoardHud* hud = _level.ShownHud();
  return hud ? hud->levelText() : "";
}

}  // namespace qm
