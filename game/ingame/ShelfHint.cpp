#include "game/ingame/ShelfHint.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/board/GameManager.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/Shelve.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/ScreenToCanvas.h"
#include "game/ui/Transition.h"

namespace qm {

namespace {

bool HasMystery(const Shelve& s) {
  // Searches the layers behind the front one too, so goods that are not yet reachable count; empty
  // slots are null handles.
  for (const auto& layer : s.goodsInLayerList)
    for (const Handle<Goods>& g : layer)
      if (g && g->mystery) return true;
  return false;
}

int HintOf(const BoardSpecial& special) {
  switch (special.what) {
    case BoardSpecial::Lock:
      return ShelfHint::kLocked;
    case BoardSpecial::Mystery:
      return ShelfHint::kMystery;
    case BoardSpecial::Kind:
      break;
  }
  return special.kind->hintId;
}

const BoardSpecial* SpecialOf(int hint) {
  for (const BoardSpecial& s : BoardSpecials())
    if (HintOf(s) == hint) return &s;
  return nullptr;
}

bool Holds(const Shelve& s, int hint) {
  const BoardSpecial* special = SpecialOf(hint);
  if (!special) return false;
  switch (special->what) {
    case BoardSpecial::Lock:
      return s.lockStatus();
    case BoardSpecial::Mystery:
      return HasMystery(s);
    case BoardSpecial::Kind:
      break;
  }
  return &s.Kind() == special->kind;
}

}  // namespace

std::vector<int> ShelfHint::KindsOnBoard(const GameManager& gm) {
  std::vector<int> kinds;
  for (const BoardSpecial& special : BoardSpecials()) {
    const int kind = HintOf(special);
    if (!kind) continue;
    for (const Handle<Shelve>& s : gm.shelvesList)
      if (s && Holds(*s, kind)) {
        kinds.push_back(kind);
        break;
      }
  }
  return kinds;
}

const char* ShelfHint::CaptionOf(int kind) {
  const BoardSpecial* special = SpecialOf(kind);
  if (special && special->what == BoardSpecial::Kind && special->kind->hint) return special->kind->hint;
  if (special && special->what == BoardSpecial::Lock) return "Locked shelf: make matches to break the lock";
  return "Mystery goods: their kind is hidden until you match them";
}

void ShelfHint::Arm() {
  Hide();
  ++_armed;
  ShowAfterDeal().Forget();
}

Task<> ShelfHint::ShowAfterDeal() {
  const int armed = _armed;
  co_await Wait(GameManager::kDealDelayMs + kAfterDealMs);
  // Its seconds count from when the player can see the board: under the opening wipe it would be
  // missed while the save marks it seen.
  while (armed == _armed && transition && transition->Covers()) co_await NextFrame();
  GameManager* gm = GameManager::Instance();
  auto* store = DataPersistenceManager::Instance();
  if (armed != _armed || !gm || !store) co_return;
  std::vector<int> seen = store->Get(&GameData::shownShelfHints);
  int kind = 0;
  for (int k : KindsOnBoard(*gm))
    if (std::find(seen.begin(), seen.end(), k) == seen.end()) {
      kind = k;
      break;
    }
  if (!kind) co_return;
  // The shelf of that kind nearest the screen's middle (a sliding shelf's partner may be off screen).
  float nearest = 1e9f;
  for (const Handle<Shelve>& s : gm->shelvesList) {
    if (!s || !Holds(*s, kind)) continue;
    const float x = positionHelper ? std::abs(positionHelper->convertWorldToCanvasPos(s->gameObject()).x) : 0;
    if (x < nearest) {
      nearest = x;
      _target = s;
    }
  }
  // Remembered as soon as it shows: a player who quits now has still seen it.
  seen.push_back(kind);
  store->Set(&GameData::shownShelfHints, seen);
  _kind = kind;
  _shown = true;
  _leaving = false;
  _age = 0;
  if (Text* t = captionTM.get()) t->text = CaptionOf(kind);
  gameObject()->SetActive(true);
  if (CanvasGroup* g = group.get()) {
    g->alpha = 0;
    TweenFade(g, 1.0f, kFadeSeconds);
  }
  Place();
}

void ShelfHint::Place() {
  Shelve* shelf = _target.get();
  ScreenToCanvas* helper = positionHelper.get();
  if (!shelf || !helper) return;
  const glm::vec2 at = helper->convertWorldToCanvasPos(shelf->gameObject());
  // The arrow points down at the shelf from just above it; the caption above the arrow, kept on
  // the screen (a shelf near the top gets its caption below it, the arrow turned up).
  const bool below = at.y > 420.0f;
  const float side = below ? -1.0f : 1.0f;
  if (RectTransform* a = arrow.get()) {
    a->SetAnchoredPosition({at.x, at.y + side * 150.0f});
    if (auto* glyph = a->gameObject()->GetComponent<Text>()) glyph->text = below ? "\u25B2" : "\u25BC";
  }
  // A margin from the screen's sides too: a caption flush with the edge reads as cut off.
  constexpr float kEdgeMargin = 24.0f;
  if (RectTransform* c = caption.get()) {
    const float reach = 540.0f - kEdgeMargin - c->sizeDelta.x / 2;
    c->SetAnchoredPosition({std::clamp(at.x, -reach, reach), at.y + side * 260.0f});
  }
}

void ShelfHint::Update() {
  if (!_shown) return;
  Place();  // a sliding shelf moves
  _age += Time::deltaTime();
  // _leaving lets Dismiss run once per showing, while _shown stays true so the fading hint still
  // follows its shelf.
  if (!_leaving && (_age >= kShowSeconds || Input::touchCount() > 0)) Dismiss();
}

void ShelfHint::Dismiss() {
  _leaving = true;
  CanvasGroup* g = group.get();
  if (!g) {
    Hide();
    return;
  }
  Handle<ShelfHint> self(this);
  TweenFade(g, 0.0f, kFadeSeconds).OnComplete([self] {
    if (self) self->Hide();
  });
}

void ShelfHint::Hide() {
  _shown = false;
  _leaving = false;
  _target.Reset();
  // A fade still running would go on changing the alpha that the next showing starts from 0.
  if (CanvasGroup* g = group.get()) KillTweens(g);
  gameObject()->SetActive(false);
}

}  // namespace qm
