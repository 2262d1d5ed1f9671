/*
 * Turns two saved numbers, unlockedLevel and unlockedChalLevel, into the look and tap behaviour of
 * the cards, and runs the dialog that announces them. StateOf decides; ChallengeContent recomputes
 * the states on a refresh, and a tap then acts on the state the card was last given, not on the
 * save. A tap that starts a challenge writes challengeLevel before "ChallengeUI" is shown. The
 * announcement can come up again until its close button saves isUnlockChallenge.
 */
#include "game/pages/ChallengeContent.h"

#include <fmt/format.h>

#include "engine/core/Saturate.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/pages/MenuUI.h"
#include "game/pages/PageServices.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/BlockUI.h"
#include "game/ui/PlayGate.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiFeedback.h"

namespace qm {

const char* ItemStateName(ITEM_STATE s) {
  switch (s) {
    case ITEM_STATE::ITEM_DONE:
      return "ITEM_DONE";
    case ITEM_STATE::ITEM_READY:
      return "ITEM_READY";
    default:
      return "ITEM_LOCK";
  }
}

namespace challenge_rules {

// The done test comes first and ignores the level. The ready test needs unlockedChal to equal k,
// so at most one card is ready at a time. With unlockedLevel 11 and unlockedChal 2, card 1 is
// done, card 2 is ready because 11 > 10, and card 3 is locked.
ITEM_STATE StateOf(int k, int unlockedLevel, int unlockedChal) {
  if (k < unlockedChal) return ITEM_STATE::ITEM_DONE;
  if (unlockedLevel > 5 * k && unlockedChal == k) return ITEM_STATE::ITEM_READY;
  return ITEM_STATE::ITEM_LOCK;
}

bool AnyReady(int unlockedLevel, int unlockedChal) {
  for (int k = 1; k <= kCount; ++k)
    if (StateOf(k, unlockedLevel, unlockedChal) == ITEM_STATE::ITEM_READY) return true;
  return false;
}

// Indexes 0 to 7 fill two columns with rows 558 apart: index 3 is row 1, right column, at (246,
// 558). The ninth card is alone in row 4, so it is centred at 1116 - 4 * 558 = -1116.
glm::vec2 CardPosition(int index) {
  if (index >= 8) return {0.0f, -1116.0f};
  const int row = index / 2;  // two cards a row
  return {index % 2 == 0 ? -246.0f : 246.0f, 1116.0f - 558.0f * float(row)};
}

// Indexes 0 to 6 use their own frame and 7 wraps to 1, so seven border sprites are enough. Index 8
// would give 2 here, but BuildCards overrides it with 1.
int FrameOf(int index) { return index <= 6 ? index : index % 6; }

}  // namespace challenge_rules

// ---- One card ----

void ItemChallenge::CurrentState(ITEM_STATE state) {
  _currentState = state;
  // The group list follows the enum's values (0 done, 1 ready, 2 locked); reordering either one
  // would show the wrong object.
  for (size_t i = 0; i < group.size(); ++i)
    if (Object* o = group[i].get()) o->SetActive(static_cast<int>(i) == static_cast<int>(state));
}

void ItemChallenge::Init(int index, Transition* t, std::shared_ptr<const Sprite> border,
                         std::shared_ptr<const Sprite> item) {
  level = index;
  transition = t;
  if (goldTM) goldTM->text = fmt::format("{}", 50 * index + 100);
  if (lockedTM) lockedTM->text = fmt::format("Level {}", 5 * index + 5);
  if (Image* frame = borderImg.get()) frame->SetSprite(border);
  if (Image* img = itemImg.get()) {
    img->SetSprite(item);
    img->SetNativeSize();
  }
  itemName = item ? item->name : "";
}

void ItemChallenge::UpdateStatus(ITEM_STATE state, std::shared_ptr<const Sprite>) {
  CurrentState(state);
  // A card stays locked after its level until the challenge before it is won: say which gate is
  // the one still closed, not a level the player passed long ago.
  if (!lockedTM || state != ITEM_STATE::ITEM_LOCK) return;
  // The 0-based level is also the number of the challenge before this one. The second card (level
  // 1) has gate 10: at unlockedLevel 10 it reads "Level 10", at 11 with challenge 1 not yet won it
  // reads "Win Challenge 1". The first card has no earlier challenge, hence the test for level >
  // 0.
  const int gateLevel = 5 * level + 5;
  lockedTM->text = pages::SavedInt(&GameData::unlockedLevel) > gateLevel && level > 0
                       ? fmt::format("Win Challenge {}", level)
                       : fmt::format("Level {}", gateLevel);
}

void ItemChallenge::OnClick() {
  ScaleBtn().Forget();
  auto* store = DataPersistenceManager::Instance();
  switch (_currentState) {
    case ITEM_STATE::ITEM_LOCK:
      PlaySfx(SFX_NAME::WRONG);
      pages::Toast("Requirement not fulfilled");
      return;
    case ITEM_STATE::ITEM_READY:
      PlaySfx(SFX_NAME::CLICK);
      // An unlimited-lives period plays at 0 lives, as the home page's play button does.
      if (!PlayerCanPlay()) {
        pages::Toast("No life left");
        return;
      }
      // The save counts challenges from 1, so the card with level 0 stores 1.
      if (store) store->Set(&GameData::challengeLevel, SaturatingAdd(level, 1));
      StartChallenge().Forget();
      return;
    case ITEM_STATE::ITEM_DONE:
      PlaySfx(SFX_NAME::CLICK);
      {
        // The card may be gone when the advert ends, so the callback holds a handle and checks it
        // first.
        Handle<ItemChallenge> self(this);
        pages::ShowRewardedAd("play_challenge", [self] {
          if (self) self->ReplayChallenge().Forget();
        });
      }
      // Saved before the advert's result: the replay starts whatever challenge is saved.
      if (store) store->Set(&GameData::challengeLevel, SaturatingAdd(level, 1));
      return;
  }
}

Task<> ItemChallenge::StartChallenge() {
  pages::Block(true);
  if (transition) transition->RollIn();
  co_await Wait(1500);
  if (UIManager* ui = UIManager::Instance()) ui->Show("ChallengeUI");
  pages::Block(false);
  co_await Wait(1500);
  if (transition) transition->RollOut();
}

// Unlike the ready card's start, the blocker stays up until the wipe starts opening again.
Task<> ItemChallenge::ReplayChallenge() {
  pages::Block(true);
  if (transition) transition->RollIn();
  co_await Wait(1500);
  if (UIManager* ui = UIManager::Instance()) ui->Show("ChallengeUI");
  co_await Wait(1500);
  if (transition) transition->RollOut();
  pages::Block(false);
}

// ---- The list ----

void ChallengeContent::BuildCards() {
  // Each refresh calls this, so without the test for existing cards every refresh would add
  // another nine.
  if (!cards.empty() || !contentRectTrans) return;
  Object* parent = contentRectTrans->gameObject();
  for (int index = 0; index < challenge_rules::kCount; ++index) {
    Object* o = scene()->Instantiate(itemChal, parent);
    o->SetName(fmt::format("Card{}", index + 1));
    const glm::vec2 p = challenge_rules::CardPosition(index);
    o->transform().SetLocalPosition(glm::vec3(p, 0.0f));
    auto* card = o->GetComponent<ItemChallenge>();
    if (!card) continue;
    const int b = index == 8 ? 1 : challenge_rules::FrameOf(index);
    auto pick = [](const std::vector<std::shared_ptr<const Sprite>>& list, int i) {
      return i < static_cast<int>(list.size()) ? list[i] : nullptr;
    };
    card->Init(index, transition.get(), pick(borders, b), pick(items, index));
    cards.push_back(card);
  }
}

void ChallengeContent::RefreshContentStatus() {
  BuildCards();
  const int c = pages::SavedInt(&GameData::unlockedChalLevel), u = pages::SavedInt(&GameData::unlockedLevel);
  for (size_t i = 0; i < cards.size(); ++i)
    if (ItemChallenge* card = cards[i].get())
      card->UpdateStatus(challenge_rules::StateOf(static_cast<int>(i) + 1, u, c), nullptr);
}

void ChallengeContent::CheckForNewChallenge() {
  const int c = pages::SavedInt(&GameData::unlockedChalLevel), u = pages::SavedInt(&GameData::unlockedLevel);
  // 6 is the first unlockedLevel that passes StateOf's test for challenge 1 (more than 5). While
  // the announcement is due, the menu is not told about ready cards.
  if (u == 6 && !pages::SavedBool(&GameData::isUnlockChallenge)) {
    AnnounceLater().Forget();
    return;
  }
  if (MenuUI* menu = menuUI.get()) menu->NotifyNewChallenge(challenge_rules::AnyReady(u, c));
}

Task<> ChallengeContent::AnnounceLater() {
  co_await Wait(1200);
  // The menu left meanwhile (Play pressed at once): the next visit announces instead.
  MenuUI* menu = menuUI.get();
  if (menu && !menu->gameObject()->activeInHierarchy()) co_return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("UnlockChallengeUI");
}

// ---- The announcement ----

void UnlockChallengeUI::Awake() {
  if (board) _boardHome = board->transform()->localPosition();
}

// Switches the object off directly instead of through HideDialog, so no flight to the dot is
// played and the endless ray spin has to be killed here.
void UnlockChallengeUI::Update() {
  Object* menu = menuRoot.get();
  if (!menu || menu->activeInHierarchy()) return;
  if (RectTransform* rays = lighter.get()) KillTweens(rays->transform());
  if (RectTransform* b = board.get()) KillTweens(b->transform());
  gameObject()->SetActive(false);
}

Task<> UnlockChallengeUI::ShowAction() {
  PlaySfx(SFX_NAME::UNLOCK_CHALL);
  if (RectTransform* rays = lighter.get()) {
    KillTweens(rays->transform());
    // Each 0.1 s loop adds 3 degrees to the last, about 30 degrees a second, and never ends by
    // itself.
    TweenLocalRotate(rays->transform(), glm::vec3(0, 0, 3), 0.1f)
        .SetEase(Ease::Linear)
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental);
  }
  RectTransform* b = board.get();
  if (!b) co_return;
  Transform* t = b->transform();
  KillTweens(t);
  t->SetLocalPosition(_boardHome);  // the last hide left it at the dot
  t->SetLocalScale(glm::vec3(0.0f));
  co_await TweenScale(t, 1.0f, 0.5f).SetEase(Ease::OutBack);
}

Task<> UnlockChallengeUI::HideAction() {
  if (RectTransform* rays = lighter.get()) KillTweens(rays->transform());
  RectTransform* b = board.get();
  if (!b) co_return;
  Transform* t = b->transform();
  KillTweens(t);
  Handle<Object> dot = dotTrans;
  const glm::vec3 to = dot ? dot->transform().position() : t->position();
  // Scale and move start together. The move ends at 0.3 s and the scale at 0.5 s; only then is the
  // dot switched on, once the board has shrunk into it.
  co_await NewSequence()
      .Append(TweenScale(t, 0.0f, 0.5f))
      .Join(TweenMove(t, to, 0.3f))
      .AppendCallback([dot] {
        if (dot) dot->SetActive(true);
      })
      .SetTarget(t);
}

void UnlockChallengeUI::OnClose() {
  PlaySfx(SFX_NAME::CLICK);
  ScaleBtn().Forget();
  LightHaptic();
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("UnlockChallengeUI");
  if (auto* store = DataPersistenceManager::Instance()) store->Set(&GameData::isUnlockChallenge, true);
}

}  // namespace qm
