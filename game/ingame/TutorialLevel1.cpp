#include "game/ingame/TutorialLevel1.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/board/Shelve.h"
#include "game/ui/ScreenToCanvas.h"

namespace qm {

glm::vec2 TutorialLevel1::CanvasPos(Object* shelve) const {
  return positionHelper && shelve ? positionHelper->convertWorldToCanvasPos(shelve) : glm::vec2(0.0f);
}

// Over the good of `type` in the shelf's front row, so the hand points at the good the step waits
// for wherever the level put it; over the shelf's spot at `dx` when the row has no such good.
glm::vec2 TutorialLevel1::PointAtGood(Object* shelve, int type, float dx) const {
  glm::vec2 p = CanvasPos(shelve);
  Shelve* sh = shelve ? shelve->GetComponent<Shelve>() : nullptr;
  if (sh && positionHelper)
    for (const Handle<Goods>& g : sh->GetSurfaceGoods())
      if (g && g->type == type) return {positionHelper->convertWorldToCanvasPos(g->gameObject()).x, p.y};
  return {p.x + dx, p.y};
}

void TutorialLevel1::EnableCollider(size_t index, bool on) {
  if (index < allShelves.size())
    if (Shelve* s = allShelves[index].get()) s->EnableBoxCollider(on);
}

void TutorialLevel1::SetCaption(const char* text) {
  caption = text;
  if (tutorialTM) tutorialTM->text = text;
}

void TutorialLevel1::PlaceAndBob(glm::vec2 p) {
  if (!arrow) return;
  arrow->gameObject()->SetActive(true);
  Transform* t = arrow->transform();
  // The old endless tween must go first, or both would move the arrow.
  KillTweens(t);
  t->SetLocalPosition(glm::vec3(p.x, p.y + 220.0f, 0.0f));
  t->SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Bobs over 35 units, from 220 down to 185 above the point.
  TweenLocalMoveY(t, p.y + 185.0f, 0.6f).SetLoops(-1, LoopType::Yoyo);
}

void TutorialLevel1::SwingTo(glm::vec2 p) {
  if (!arrow) return;
  arrow->gameObject()->SetActive(true);
  Transform* t = arrow->transform();
  KillTweens(t);
  // Starts from wherever the arrow stands, so PlaceAndBob has to have put it over the good
  // beforehand. Restart jumps back to that start after each 1.2 s, which repeats the drag from the
  // good to the target shelf.
  TweenLocalMove(t, glm::vec3(p.x + 105.0f, p.y + 220.0f, 0.0f), 1.2f).SetLoops(-1, LoopType::Restart);
}

void TutorialLevel1::Init(const std::vector<Handle<Shelve>>& shelves) {
  // The events are static and Init can run again for a new board, so it subscribes once; a second
  // subscription would handle each event twice.
  if (!_listening) {
    _pickedToken = GameManager::OnGoodPicked.Subscribe([this](int, int type) { OnGoodPicked(type); });
    _movedToken = GameManager::OnGoodMoved.Subscribe([this](int, int to) { OnGoodMoved(to); });
    _listening = true;
  }
  allShelves = shelves;
  gameObject()->SetActive(true);
  if (arrow) arrow->gameObject()->SetActive(false);
  SetCaption("");
  step = 0;
  // Leaves shelf 0 alone touchable, as both goods are taken from it.
  for (size_t i = 0; i < allShelves.size(); ++i) EnableCollider(i, i == 0);
}

void TutorialLevel1::DoMove1(Object* shelve) {
  PlaceAndBob(PointAtGood(shelve, kFirstType, -105.0f));
  SetCaption(kPickCaption);
  step = 1;
}

void TutorialLevel1::DoMove2(Object* shelve, int goodType) {
  // Picking another good changes nothing: step stays 1 and the tutorial goes on waiting for type
  // 5.
  if (goodType != kFirstType) return;
  SwingTo(CanvasPos(shelve));
  if (good1GO) good1GO->SetActive(true);
  SetCaption(kDropCaption);
  step = 2;
  EnableCollider(1, true);
}

void TutorialLevel1::DoMove3(Object* shelve) {
  if (good1GO) good1GO->SetActive(false);
  PlaceAndBob(PointAtGood(shelve, kSecondType, 105.0f));
  // Shelf 1 has its good by now, so it is closed before the second move begins.
  EnableCollider(1, false);
  SetCaption(kPickCaption);
  step = 3;
}

void TutorialLevel1::DoMove4(Object* shelve, int goodType) {
  if (goodType != kSecondType) return;
  if (good2GO) good2GO->SetActive(true);
  SwingTo(CanvasPos(shelve));
  EnableCollider(2, true);
  SetCaption(kDropCaption);
  step = 4;
}

void TutorialLevel1::OnDestroy() {
  if (!_listening) return;
  // The listeners capture this, and the static events outlive the component: without this they
  // would call into a destroyed object.
  GameManager::OnGoodPicked.Unsubscribe(_pickedToken);
  GameManager::OnGoodMoved.Unsubscribe(_movedToken);
  _listening = false;
}

// Steps 1 and 3 wait for the good asked for to be picked up, steps 2 and 4 for it to land on the
// shelf asked for. Only in level 1, with the board's shelves as they stand.
void TutorialLevel1::OnGoodPicked(int goodType) {
  GameManager* gm = GameManager::Instance();
  // The subscriptions outlast the tutorial's end, so picks in later levels still arrive here and
  // are dropped.
  if (!gm || gm->CurrentLevel() != 1 || gm->tutorialLevel1.get() != this) return;
  if (step == 3 && gm->ShelfAt(2)) DoMove4(gm->ShelfAt(2)->gameObject(), goodType);
  if (step == 1 && gm->ShelfAt(1)) DoMove2(gm->ShelfAt(1)->gameObject(), goodType);
}

void TutorialLevel1::OnGoodMoved(int toShelve) {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->CurrentLevel() != 1 || gm->tutorialLevel1.get() != this) return;
  if (step == 4 && toShelve == 2)
    Finish();
  else if (step == 2 && toShelve == 1 && gm->ShelfAt(0))
    DoMove3(gm->ShelfAt(0)->gameObject());
}

void TutorialLevel1::Finish() {
  // The steps turned level 1's touch targets off and on; the rest of the level takes every shelf.
  for (size_t i = 0; i < allShelves.size(); ++i) EnableCollider(i, true);
  Disable();
}

void TutorialLevel1::Disable() {
  if (good2GO) good2GO->SetActive(false);
  gameObject()->SetActive(false);
  // With step at 0 no later pick or drop matches a step, though the listeners remain.
  step = 0;
  if (arrow) KillTweens(arrow->transform());
}

}  // namespace qm
