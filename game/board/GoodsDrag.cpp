#include "game/board/GoodsDrag.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardEvents.h"
#include "game/board/BoardRules.h"
#include "game/board/MatchResolver.h"
#include "game/board/ShelfGlass.h"
#include "game/board/SingleShelve.h"
#include "game/services/Analytics.h"
#include "game/services/SfxManager.h"
#include "game/services/Vibration.h"

namespace qm {

namespace {
void PlaySfx(SFX_NAME name) {
  if (SfxManager* sm = SfxManager::Instance()) sm->PlayOneShot(name);
}
}  // namespace

void GoodsDrag::TouchStep() {
  if (Input::touchCount() == 0) return;
  _inputTouch = Input::GetTouch(0);
  // A touch that starts on the screen's UI is the UI's; a drag that crosses it goes on, and one
  // released over it ends there with the good flying home.
  const bool overUi = EventSystem::current().IsPointerOverGameObject(_inputTouch.position);
  if (overUi && !_currentGood) return;
  Camera* cam = _look.camera.get();
  if (!cam) return;
  _touchPos = {_inputTouch.position.x, _inputTouch.position.y, cam->transform()->position().z};
  switch (_inputTouch.phase) {
    case TouchPhase::Began:
      if (!overUi) OnTouchBegan();
      break;
    case TouchPhase::Moved:
      if (Goods* g = _currentGood.get()) {
        // w lies as far behind the camera as the board lies in front of it: mirrored through the
        // camera it is the board point under the finger (at x = 0, y = 13.75 that is -w.x, 27.5 - w.y).
        glm::vec3 w = cam->ScreenToWorldPoint(_touchPos);
        const glm::vec3 c = cam->transform()->position();
        _worldPosition = -w;
        _targetPosition = {2 * c.x - w.x, 2 * c.y - w.y, -5.0f};
        g->transform()->SetPosition(_targetPosition);
      }
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (_currentGood) OnTouchEnded(overUi);
      _currentGood.Reset();
      break;
  }
}

void GoodsDrag::OnTouchBegan() {
  _ray = _look.camera->ScreenPointToRay(glm::vec2(_touchPos));
  if (!Physics::Raycast(_ray, _hit)) return;
  Object* hitObject = _hit.gameObject();
  if (!hitObject) return;
  if (const ShelfGlass* glass = hitObject->GetComponent<ShelfGlass>()) {
    PlaySfx(SFX_NAME::CLICK);
    Shelve* locked = glass->shelf.get();
    currentLockedShelve = -1;
    for (size_t i = 0; i < _live.locked.size(); ++i)
      if (_live.locked[i].get() == locked && locked) currentLockedShelve = static_cast<int>(i);
    _verbs.AskToUnlock();
    Analytics::Instance().LogEvent("locked_shelve_ads");
    return;
  }
  Shelve* shelf = hitObject->GetComponent<Shelve>();
  if (!shelf) return;
  glm::vec3 local = hitObject->transform().InverseTransformPoint(_hit.point);
  Goods* g = SelectClosestGoodFromTouchPoint(local, shelf->shelveIndex);
  // A good the hammer has just lifted off this shelf is still listed in its row for a moment;
  // it belongs to its flight now, not to the player.
  if (g && g->transform()->parent() != shelf->transform()) g = nullptr;
  // Nor is a good of a row that has just matched: it stays in its row while it vanishes.
  if (g && std::find(_live.goods.begin(), _live.goods.end(), Handle<Goods>(g)) == _live.goods.end())
    g = nullptr;
  _currentGood = g;
  if (!g) return;
  KillTweens(g->gameObject());
  BoardEvents::goodPicked.Raise(shelf->shelveIndex, g->type);
  g->transform()->SetLocalScale(glm::vec3(1.2f));
  glm::vec3 p = g->transform()->position();
  g->transform()->SetPosition({p.x, p.y, -5.0f});
  Vibration::LightVibrate();
  PlaySfx(SFX_NAME::TOUCH_GOOD);
}

void GoodsDrag::OnTouchEnded(bool overUi) {
  Goods* g = _currentGood.get();
  _ray = _look.camera->ScreenPointToRay(glm::vec2(_touchPos));
  bool hit = !overUi && Physics::Raycast(_ray, _hit);
  Object* hitObject = hit ? _hit.gameObject() : nullptr;
  // Only a shelf itself is a target: the glass of a locked shelf has its own touch target but is no
  // place to drop on.
  Shelve* target = hitObject ? hitObject->GetComponent<Shelve>() : nullptr;
  if (!target) {
    ReturnGoodsToOriginPos(g->transform(), g->shelvePos, nullptr);
    PlaySfx(SFX_NAME::WRONG);
    return;
  }
  BoardEvents::goodReleased.Raise(target->shelveIndex);
  if (CheckForEmptySpot(target->shelveIndex)) {
    Shelve* from =
        g->transform()->parent() ? g->transform()->parent()->gameObject()->GetComponent<Shelve>() : nullptr;
    if (!from) return;  // no longer on a shelf (lifted off meanwhile): nothing to move
    SwapGoodsList(from->shelveIndex, target->shelveIndex, g);
    if (from->Kind().oneTokenPerLayer)
      if (auto* single = dynamic_cast<SingleShelve*>(from)) single->ReduceGoodsCounter();
    BoardEvents::goodMoved.Raise(from->shelveIndex, target->shelveIndex);
  } else {
    ReturnGoodsToOriginPos(g->transform(), g->shelvePos, target);
    PlaySfx(SFX_NAME::WRONG);
  }
}

Goods* GoodsDrag::SelectClosestGoodFromTouchPoint(const glm::vec3& p, int k) {
  Shelve* sh = _live.ShelfAt(k);
  if (!sh) return nullptr;
  GoodsRow& row = sh->GetSurfaceGoods();
  std::vector<int> occupied = GetOccupiedSpotOnShelve(row);
  if (occupied.empty()) return nullptr;
  int c = GetChosenSpotOnShelve(occupied, p);
  for (Handle<Goods>& h : row)
    if (h && h->shelvePos == c) return h.get();
  for (Handle<Goods>& h : row)
    if (h) return h.get();
  return nullptr;
}

std::vector<int> GoodsDrag::GetOccupiedSpotOnShelve(const GoodsRow& row) {
  std::vector<int> out;
  for (const Handle<Goods>& h : row)
    if (h) out.push_back(h->shelvePos);
  return out;
}

std::vector<int> GoodsDrag::GetUnoccupiedSpotOnShelve(const GoodsRow& row) {
  std::vector<int> out{0, 1, 2};
  for (const Handle<Goods>& h : row) {
    if (!h) continue;
    auto it = std::find(out.begin(), out.end(), h->shelvePos);
    if (it != out.end()) out.erase(it);
  }
  return out;
}

int GoodsDrag::GetChosenSpotOnShelve(const std::vector<int>& spotList, const glm::vec3& p) {
  int best = 0;
  float bestDistance = 100.0f;
  for (int spot : spotList) {
    float d = glm::distance(p, SpotPosition(spot));
    if (d < bestDistance) {
      best = spot;
      bestDistance = d;
    }
  }
  return best;
}

bool GoodsDrag::CheckForEmptySpot(int k) {
  Shelve* sh = _live.ShelfAt(k);
  return sh && BoardRules::TakesDrop(sh->Kind().takesDrops, static_cast<int>(sh->GetSurfaceGoods().size()));
}

bool GoodsDrag::CheckShelveEmpty(int k) {
  Shelve* sh = _live.ShelfAt(k);
  return sh && sh->GetSurfaceGoods().empty();
}

void GoodsDrag::SwapGoodsList(int oldShelveNum, int newShelveNum, Goods* good) {
  Shelve* from = _live.ShelfAt(oldShelveNum);
  Shelve* to = _live.ShelfAt(newShelveNum);
  if (!from || !to || !good) return;
  _live.move.oldRow = from->GetSurfaceGoods();
  GoodsRow& oldList = from->GetSurfaceGoods();
  GoodsRow& newList = to->GetSurfaceGoods();
  good->transform()->SetParent(to->transform(), true);
  _live.move.spots = GetUnoccupiedSpotOnShelve(newList);
  _live.move.chosenSpot = GetChosenSpotOnShelve(_live.move.spots, good->transform()->localPosition());
  auto it = std::find(oldList.begin(), oldList.end(), Handle<Goods>(good));
  if (it != oldList.end()) oldList.erase(it);
  // Both may be the same list; take the new one again after the erase.
  GoodsRow& target = to->GetSurfaceGoods();
  target.push_back(Handle<Goods>(good));
  _live.move.newRow = target;
  _live.move.oldRow = from->GetSurfaceGoods();
  good->shelvePos = _live.move.chosenSpot;
  MoveGoodsToNewLocation(_live.move.chosenSpot, good->transform(), to->shelveIndex);
  if (CheckShelveEmpty(oldShelveNum)) _match.CheckShelveHasAnotherLayer(oldShelveNum);
}

void GoodsDrag::MoveGoodsToNewLocation(int pos, Transform* goodTransform, int index) {
  Object* o = goodTransform->gameObject();
  KillTweens(o);
  Sequence& seq = _live.move.seq;
  seq = NewSequence();
  seq.SetTarget(o);
  seq.Append(TweenScale(goodTransform, glm::vec3(1.0f), 0.1f));
  seq.Join(TweenLocalMove(goodTransform, SpotPosition(pos), 0.25f));
  seq.SetEase(Ease::InCubic);
  seq.OnComplete([index] { BoardEvents::moveGoodSuccessfully.Raise(index); });
}

void GoodsDrag::ReturnGoodsToOriginPos(Transform* goodTransform, int pos, Shelve* target) {
  Object* o = goodTransform->gameObject();
  const glm::vec3& spot = SpotPosition(pos);
  Sequence& seq = _live.move.seq;
  seq = NewSequence();
  seq.SetTarget(o);
  seq.Append(TweenScale(goodTransform, glm::vec3(1.0f), 0.15f));
  seq.Join(TweenLocalMove(goodTransform, {spot.x, 0.0f, -2.0f}, 0.25f));
  seq.Append(TweenLocalMove(goodTransform, spot, 0.2f));
  seq.SetEase(Ease::InCubic);
  Transform* parent = goodTransform->parent();
  Shelve* own = parent ? parent->gameObject()->GetComponent<Shelve>() : nullptr;
  if (target && target == own) {
    int index = own->shelveIndex;
    seq.OnComplete([index] { BoardEvents::moveGoodSuccessfully.Raise(index); });
  }
}

}  // namespace qm
