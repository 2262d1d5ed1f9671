/*
 * Sorts a shelf's goods into layers and plays the opening of its lock. The goods' world depth
 * decides the layers: code that moves goods changes z, then UpdateLayerList regroups the children
 * at once and slides them onto the depth grid a little later. The lock count drives the break
 * animations; at 0 the padlock starts to break, and the shelf opens once that animation completes
 * and a short wait has passed.
 */
#include "game/board/Shelve.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardEvents.h"
#include "game/board/LiveBoard.h"

namespace qm {

namespace {
const char* kBreak = "animation";
const char* kPadlockBreak = "broken";
}  // namespace

void Shelve::Awake() {
  // The callback holds `this`, so OnDestroy has to unsubscribe it, and the padlock's listener too.
  _destroyAllToken = BoardEvents::destroyAllGoods.Subscribe([this] { DestroySelf(); });
}

void Shelve::OnDestroy() {
  BoardEvents::destroyAllGoods.Unsubscribe(_destroyAllToken);
  if (_padlockListening && lockAnim) lockAnim->state().Complete.Unsubscribe(_padlockToken);
}

// ---- Layers ----

void Shelve::FillGoods(Goods* good, const std::vector<glm::vec3>& objectPosition, int row, int col,
                       int type) {
  // `row` is the spot across the shelf and `col` the layer: col 2 puts the good at local z 6, and
  // col 0 is lit. The good isn't entered in goodsInLayerList here; UpdateLayerList finds it later
  // by its depth.
  good->type = type;
  good->shelvePos = row;
  good->transform()->SetParent(transform());
  const glm::vec3& spot = objectPosition[static_cast<size_t>(std::clamp(row, 0, 2))];
  good->transform()->SetLocalPosition({spot.x, spot.y, kLayerDepth * static_cast<float>(col)});
  good->SwitchColor(col == 0, false);
}

GoodsRow& Shelve::GetSurfaceGoods() {
  // Asking for the front row of an empty shelf creates one, after which HasLayer() is true and
  // RemainLayer() is 1.
  if (goodsInLayerList.empty()) goodsInLayerList.emplace_back();
  return goodsInLayerList[0];
}

void Shelve::RemoveMatchedLayer() {
  // Drops the handles only. The goods stay children of the shelf, so a rebuild finds them again
  // unless their destruction is already pending.
  if (!goodsInLayerList.empty()) goodsInLayerList.erase(goodsInLayerList.begin());
}

std::vector<Goods*> Shelve::GoodsBelowByDepth() const {
  std::vector<Goods*> goods;
  for (Transform* child : transform()->children()) {
    Object* o = child->gameObject();
    // A good waiting to be destroyed may still hang under the shelf; counting it would keep its
    // layer alive.
    if (o->destroyPending()) continue;
    if (auto* g = o->GetComponent<Goods>()) goods.push_back(g);
  }
  std::stable_sort(goods.begin(), goods.end(), [](Goods* a, Goods* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  return goods;
}

// Walks the goods from front to back and opens a new layer whenever z grows: depths 0, 0, 3, 3, 6
// give layers of two, two and one. Goods share a layer only when their z is exactly equal.
void Shelve::RebuildLayersByDepth() {
  goodsInLayerList.clear();
  float z0 = -300.0f;
  for (Goods* g : GoodsBelowByDepth()) {
    float z = g->transform()->position().z;
    // The first good always opens a layer, wherever the shelf stands.
    if (goodsInLayerList.empty() || z > z0) {
      goodsInLayerList.emplace_back();
      z0 = z;
    }
    goodsInLayerList.back().push_back(Handle<Goods>(g));
  }
}

void Shelve::UpdateLayerList() {
  // The list is right as soon as this returns, but the goods themselves move later, in the
  // forgotten task.
  RebuildLayersByDepth();
  SortLayerList().Forget();
}

Task<> Shelve::SortLayerList() { return AlignLayers(0.1f, 2); }

Task<> Shelve::AlignLayers(float moveTime, int shownLayers) {
  co_await Wait(200);
  for (size_t i = 0; i < goodsInLayerList.size(); ++i) {
    for (Handle<Goods>& h : goodsInLayerList[i]) {
      // Goods can die during the wait, so each handle is looked up again here.
      Goods* g = h.get();
      if (!g) continue;
      const float z = kLayerDepth * static_cast<float>(i);
      if (g->transform()->position().z != z) {
        KillTweens(g->gameObject());
        TweenMoveZ(g->transform(), z, moveTime);
      }
      if (i == 0) g->SwitchColor(true, false);
      g->gameObject()->SetActive(static_cast<int>(i) < shownLayers);
    }
  }
}

// Steps every layer in the list one place forward without a wait. The cleared front row must be
// out of the list first, since index 0 is the row that gets lit.
void Shelve::ShowLayerBehind() {
  for (size_t i = 0; i < goodsInLayerList.size(); ++i) {
    for (Handle<Goods>& h : goodsInLayerList[i]) {
      Goods* g = h.get();
      if (!g) continue;
      KillTweens(g->gameObject());
      TweenMoveZ(g->transform(), g->transform()->position().z - kLayerDepth, 0.1f);
      if (i == 0) g->SwitchColor(true, true);
      g->gameObject()->SetActive(i < 2);
    }
  }
}

int Shelve::RelocateGoods() {
  if (_locked || !Kind().offersRoom) return 0;
  if (goodsInLayerList.empty()) return 0;
  GoodsRow& front = goodsInLayerList[0];
  // Dead handles go first: the size test below must count living goods, and the comparison loop
  // dereferences every entry.
  std::erase_if(front, [](const Handle<Goods>& h) { return !h; });
  if (front.size() < 3) return 0;
  // Lift the odd one out, so a pair that is building up stays together.
  size_t lift = front.size() - 1;
  for (size_t i = 0; i < front.size(); ++i) {
    int same = 0;
    for (size_t j = 0; j < front.size(); ++j) same += front[j]->type == front[i]->type ? 1 : 0;
    if (same == 1) lift = i;
  }
  Goods* g = front[lift].get();
  front.erase(front.begin() + static_cast<long>(lift));
  // Into a free spot of the layer behind, or a new layer of its own right behind the front.
  std::vector<int> free{0, 1, 2};
  bool newLayer = goodsInLayerList.size() < 2;
  if (!newLayer) {
    for (auto& h : goodsInLayerList[1])
      if (h) std::erase(free, h->shelvePos);
    newLayer = free.empty();
  }
  if (newLayer) {
    // Pushes the layers from index 1 on one step back, so z 3 becomes 6 and the lifted good has z
    // 3 to itself.
    for (size_t i = 1; i < goodsInLayerList.size(); ++i)
      for (auto& h : goodsInLayerList[i])
        if (Goods* d = h.get()) {
          glm::vec3 p = d->transform()->position();
          d->transform()->SetPosition({p.x, p.y, p.z + kLayerDepth});
        }
    free = {0, 1, 2};
  }
  // The good keeps its own spot if that is free, otherwise it takes the lowest free one.
  int spot = std::find(free.begin(), free.end(), g->shelvePos) != free.end() ? g->shelvePos : free.front();
  KillTweens(g->gameObject());
  g->shelvePos = spot;
  const glm::vec3& p = SpotPosition(spot);
  g->transform()->SetLocalPosition({p.x, p.y, g->transform()->localPosition().z});
  glm::vec3 w = g->transform()->position();
  // Exactly one layer depth in world space, so the rebuild in UpdateLayerList groups it with the
  // goods already standing there.
  g->transform()->SetPosition({w.x, w.y, kLayerDepth});
  g->transform()->SetLocalScale(glm::vec3(1.0f));
  g->SwitchColor(false, false);
  UpdateLayerList();
  return 1;
}

void Shelve::EnableBoxCollider(bool enable) {
  if (BoxCollider* c = _boxCollider.get()) c->SetEnabled(enable);
}

void Shelve::DestroySelf() {
  KillTweens(gameObject());
  KillTweens(this);
  Destroy(gameObject());
}

// ---- Locks ----

void Shelve::lockCount(int value) {
  // Counting down from 0 gives -1, which is ignored, so further matches don't break the padlock
  // again.
  if (value < 0) return;
  _lockCount = value;
  ChangeLockCountLabel(value);
  ChangeLockAppearance(value);
}

void Shelve::lockStatus(bool value) {
  _locked = value;
  EnableLockSurface(value);
}

void Shelve::EnableLockSurface(bool isLocked) {
  Object* lockObject = _lockObject.get();
  // Without a lock cover nothing below runs, and the collider stays as it was.
  if (!lockObject) return;
  lockObject->SetActive(isLocked);
  EnableBoxCollider(!isLocked);
  // OpenAfterPadlock shrinks this holder to nothing; its size is put back here for the next lock.
  if (TextMesh* tm = lockCountTM.get())
    if (Transform* holder = tm->transform()->parent()) holder->SetLocalScale({1.8f, 1.8f, 1.0f});
  if (isLocked) {
    for (auto* a : {lockAnim.get(), chain1Anim.get(), chain2Anim.get(), glassAnim.get()})
      if (a) a->ReloadSkeletonData();
    // A reload builds a fresh state; whoever listened must listen again.
    _padlockListening = false;
  }
}

void Shelve::ChangeLockCountLabel(int val) {
  if (TextMesh* tm = lockCountTM.get()) tm->text = std::to_string(val);
}

void Shelve::ChangeLockAppearance(int val) {
  // From 3 down, 2 breaks the first chain, 1 the second and 0 the padlock. A count of 3 or more
  // plays nothing.
  if (val > animCount) return;
  if (val == 2) {
    if (chain1Anim) chain1Anim->state().SetAnimation(0, kBreak, false);
  } else if (val == 1) {
    if (chain2Anim) chain2Anim->state().SetAnimation(0, kBreak, false);
  } else if (val == 0) {
    ListenForPadlockEnd();
    if (lockAnim) lockAnim->state().SetAnimation(0, kPadlockBreak, false);
  }
}

void Shelve::ListenForPadlockEnd() {
  SkeletonAnimation* a = lockAnim.get();
  // One subscription at a time, so one break of the padlock starts one opening.
  if (!a || _padlockListening) return;
  _padlockListening = true;
  _padlockToken = a->state().Complete.Subscribe([this](const TrackEntry&) { OpenAfterPadlock().Forget(); });
}

Task<> Shelve::OpenAfterPadlock() {
  if (glassAnim) glassAnim->state().SetAnimation(0, kBreak, false);
  if (TextMesh* tm = lockCountTM.get())
    if (Transform* holder = tm->transform()->parent())
      TweenScale(holder, glm::vec3(0.0f), 0.3f).SetEase(Ease::InBack);
  if (lockAnim) {
    // Unsubscribed before the wait, so another Complete in those 300 ms can't start a second
    // opening. The wait matches the label's 0.3 s shrink.
    if (_padlockListening) lockAnim->state().Complete.Unsubscribe(_padlockToken);
    _padlockListening = false;
  }
  co_await Wait(300);
  _locked = false;
  EnableLockSurface(false);
  if (lockAnim) {
    lockAnim->state().ClearTracks();
    lockAnim->state().ClearPendingEvents();
  }
}

void Shelve::OpenAllLock() {
  // Changes the label alone; _lockCount keeps its value, because PlayAllAnim reads it to tell
  // which parts are still whole. At 2 the first chain has already gone, so just the second chain
  // and the padlock break.
  ChangeLockCountLabel(0);
  PlayAllAnim();
}

void Shelve::PlayAllAnim() {
  if (lockCount() > 2 && chain1Anim) chain1Anim->state().SetAnimation(0, kBreak, false);
  if (lockCount() > 1 && chain2Anim) chain2Anim->state().SetAnimation(0, kBreak, false);
  if (lockCount() > 0) {
    ListenForPadlockEnd();
    if (lockAnim) lockAnim->state().SetAnimation(0, kPadlockBreak, false);
  }
}

void Shelve::ResetLock() {
  // Must come first: an opening still waiting from the last deal would otherwise unlock the shelf
  // again after this reset.
  _work.Renew();
  lockCount(maxLock);
  _locked = true;
  EnableLockSurface(true);
  for (auto* a : {lockAnim.get(), chain1Anim.get(), chain2Anim.get(), glassAnim.get()})
    if (a) {
      // Kept last because lockCount above may have started a break animation, as it does for a
      // maxLock of 2; clearing the tracks and restoring the setup pose undoes it.
      a->state().ClearTracks();
      a->skeleton().SetToSetupPose();
    }
}

}  // namespace qm
