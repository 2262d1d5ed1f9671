#include "game/board/BoardBoosters.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/board/GoodsDrag.h"
#include "game/board/MatchResolver.h"
#include "game/services/Analytics.h"
#include "game/services/SfxManager.h"

namespace qm {

TrackRef BoardBoosters::TaskOwner() const { return _level.BoardTasks().TaskOwner(); }

Task<> BoardBoosters::TestHammerFunc() {
  co_await Wait(200);
  if (SfxManager* sm = SfxManager::Instance()) sm->PlayOneShot(SFX_NAME::HAMMER_SOUND);
  std::vector<Goods*> front;
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get())
      for (Handle<Goods>& g : sh->GetSurfaceGoods())
        if (g) front.push_back(g.get());
  if (front.empty()) co_return;
  const int t = front[static_cast<size_t>(_rng.Next(static_cast<int>(front.size())))]->type;
  std::vector<Handle<Goods>> targets;
  for (Handle<Goods>& g : _live.goods)
    if (g && g->type == t && targets.size() < 3) targets.push_back(g);
  // The struck goods leave their rows now, not when the layers close up after the flight: a good
  // dropped meanwhile must never match with one that is already on its way out.
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get())
      for (GoodsRow& layer : sh->goodsInLayerList)
        std::erase_if(layer, [&targets](const Handle<Goods>& g) {
          return std::find(targets.begin(), targets.end(), g) != targets.end();
        });
  int i = -1;
  for (Handle<Goods>& h : targets) {
    Goods* g = h.get();
    // A good the player holds belongs to the hammer now: the drag ends here, or the release would
    // send it home (or onto a shelf) from under the hammer's flight.
    if (_drag.CurrentGood() == g) _drag.LetGo();
    g->gameObject()->SetActive(true);
    g->transform()->SetParent(_look.root ? &_look.root->transform() : nullptr);
    g->SwitchColor(true, false);
    KillTweens(g->gameObject());
    std::erase(_live.goods, h);
    Transform* tr = g->transform();
    Sequence fly = NewSequence();
    fly.SetTarget(g->gameObject());
    fly.Append(TweenMove(tr, {2.0f * i, i == 0 ? 4.0f : 2.0f, -30.0f}, 0.4f));
    fly.AppendInterval(0.3f);
    fly.Append(TweenMove(tr, {0.0f, 3.0f, -30.0f}, 0.3f));
    fly.Join(TweenScale(tr, glm::vec3(0.0f), 0.3f));
    fly.OnComplete([h] {
      if (Goods* dead = h.get()) {
        KillTweens(dead->gameObject());
        Destroy(dead->gameObject());
      }
    });
    ++i;
  }
  co_await Wait(700);
  _match.SpawnBurst({0.0f, 0.0f, -6.0f});
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get()) sh->UpdateLayerList();
}

void BoardBoosters::RewardTimeup() {
  if (BoardHud* hud = _level.ShownHud()) hud->TimeRemaining(hud->TimeRemaining() + 120);
  Analytics::Instance().LogEvent("time_up_ads");
  _verbs.CloseTimeRescue();
}

void BoardBoosters::RewardAddTime() {
  if (BoardHud* hud = _level.ShownHud()) hud->AddTime();
}

void BoardBoosters::RewardOpenLockedShelve(int index) {
  if (index < 0 || index >= static_cast<int>(_live.locked.size())) {
    Log::Error("No locked shelf {} to open", index);
    return;
  }
  if (Shelve* sh = _live.locked[static_cast<size_t>(index)].get()) sh->OpenAllLock();
}

void BoardBoosters::RewardFullSlot() {
  int moved = 0;
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get()) moved += sh->RelocateGoods();
  if (moved == 0) Log::Warning("Full-board rescue: no open plain or sliding shelf has a full front row");
}

}  // namespace qm
