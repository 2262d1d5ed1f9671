/*
 * Turns calls on the board into calls on the five parts that do the work, and keeps for itself the
 * set-up, the choice of the level number and the order in which a board is started, reset or
 * cleared. A start renews the level latch, picks a number, loads its data, builds shelves, deals
 * goods, then handles tutorial and locks; a reset deals again on the shelves that stand. The parts
 * share the live board and the latch by reference, so what one changes the others see on their
 * next read.
 */
#include "game/board/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/board/BoardBoosters.h"
#include "game/board/BoardBuilder.h"
#include "game/board/GoodsDrag.h"
#include "game/board/LevelOutcome.h"
#include "game/board/LevelSource.h"
#include "game/board/MatchResolver.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

namespace {
DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }
// With no store, reads give 0 and writes are dropped, so callers need no null check of their own.
int GetInt(SaveKey<int> key) { return Store() ? Store()->Get(key) : 0; }
void SetInt(SaveKey<int> key, int v) {
  if (Store()) Store()->Set(key, v);
}
}  // namespace

// Members are made in the order the header declares them, not the order written here. Each
// `*_builder`, `*_outcome`, `*_match` and `*_drag` needs its pointer filled already, so reordering
// those declarations would dereference an empty pointer.
GameManager::GameManager()
    : _builder(std::make_unique<BoardBuilder>(_live, _look, _latch, rng)),
      _outcome(std::make_unique<LevelOutcome>(_live, _latch, _levels, verbs, chestStarBtn)),
      _match(std::make_unique<MatchResolver>(_live, _look, _latch, *_builder, *_outcome, timerTween)),
      _drag(std::make_unique<GoodsDrag>(_live, _look, verbs, *_match)),
      _boosters(std::make_unique<BoardBoosters>(_live, _look, _latch, rng, verbs, *_drag, *_match)) {}

// Defined here because the header only forward-declares most of the parts, and unique_ptr needs
// their full types to delete them.
GameManager::~GameManager() = default;

// ======================= Creation and start =======================

GameManager* GameManager::Instance() { return BoundManager<GameManager>(); }

void GameManager::Awake() {
  // Only the first controller gets the binding; a second one removes its whole object, not just
  // this component.
  if (!BindFirst(*this)) {
    Destroy(gameObject());
    return;
  }
}

void GameManager::OnDestroy() {
  // A duplicate turned down in Awake never subscribed and has no token to give back, hence the
  // flag.
  if (_subscribed) OnMoveGoodSuccessfully.Unsubscribe(_moveToken);
  _subscribed = false;
  scene()->ctx().Unbind(*this);
}

void GameManager::Start() {
  // A controller that does not hold the binding must not subscribe too, or one move would be
  // handled twice.
  if (Instance() != this) return;
  _levels.Load();
  // The lambda holds a raw `this` while the event is static and outlives the controller, so
  // OnDestroy has to unsubscribe.
  _moveToken = OnMoveGoodSuccessfully.Subscribe([this](int k) { GameManager_OnMoveGoodSuccessfully(k); });
  _subscribed = true;
  // `objectPosition` is a name for the live record's spots, so this fills the table for the parts
  // as well.
  objectPosition = SpotTable();
  shelvesList.clear();
  if (Object* root = Root3D.get()) root->SetActive(true);
  verbs.OpenFirstScreen(GetInt(&GameData::unlockedLevel) == 1);
}

void GameManager::Update() { _drag->TouchStep(); }

int GameManager::LevelCount() const {
  const std::vector<LevelPieces>& lines = _levels.Pieces(PlayMode::Level());
  // With 40 lines of which the last is empty, the count drops to 39. Empty lines in the middle
  // still count, so level numbers keep matching line positions.
  int n = static_cast<int>(lines.size());
  // A trailing line feed leaves an empty last line.
  while (n > 0 && (lines[n - 1].empty() || (lines[n - 1].size() == 1 && lines[n - 1][0].empty()))) --n;
  return n;
}

// Twice the set (at least 100): past it a saved level is taken as damaged.
int GameManager::MaxLevel() const { return std::max(100, 2 * LevelCount()); }

int GameManager::ComboLevel() const { return _match->comboLevel; }
void GameManager::ComboLevel(int value) { _match->comboLevel = value; }
float GameManager::ComboBarProgress() const { return _match->comboBarProgress; }
Goods* GameManager::CurrentGood() const { return _drag->CurrentGood(); }
int GameManager::CurrentLockedShelve() const { return _drag->currentLockedShelve; }
void GameManager::CurrentLockedShelve(int index) { _drag->currentLockedShelve = index; }

// ======================= Level data and the board =======================

std::vector<LevelPieces> GameManager::ReadMapData() { return _levels.Pieces(PlayMode::Level()); }
std::vector<LevelPieces> GameManager::ReadChallData() { return _levels.Pieces(PlayMode::Challenge()); }

std::shared_ptr<LevelGoods> GameManager::Translate(const PlayMode& mode, int number) {
  return _levels.Translate(mode, number);
}

void GameManager::CreateShelveByData(const std::vector<ShelveData>& d) { _builder->CreateShelveByData(d); }
void GameManager::PopulateGoodsToShelve(std::shared_ptr<LevelGoods> d) { _builder->PopulateGoodsToShelve(d); }
void GameManager::ClearShelves() { _builder->ClearShelves(); }
void GameManager::AddShelvePosition() { _builder->AddShelvePosition(); }
void GameManager::AddGoodsToShelves(LevelGoods& data) { _builder->AddGoodsToShelves(data); }
void GameManager::GatherAllGoods() { _builder->GatherAllGoods(); }

// ======================= Drag and drop =======================

Goods* GameManager::SelectClosestGoodFromTouchPoint(const glm::vec3& p, int k) {
  return _drag->SelectClosestGoodFromTouchPoint(p, k);
}
// This and the next two helpers are static in GoodsDrag: the answer depends on the arguments
// alone, not on the current drag.
std::vector<int> GameManager::GetOccupiedSpotOnShelve(const GoodsRow& row) const {
  return GoodsDrag::GetOccupiedSpotOnShelve(row);
}
std::vector<int> GameManager::GetUnoccupiedSpotOnShelve(const GoodsRow& row) const {
  return GoodsDrag::GetUnoccupiedSpotOnShelve(row);
}
int GameManager::GetChosenSpotOnShelve(const std::vector<int>& spotList, const glm::vec3& p) const {
  return GoodsDrag::GetChosenSpotOnShelve(spotList, p);
}
bool GameManager::CheckForEmptySpot(int k) { return _drag->CheckForEmptySpot(k); }
bool GameManager::CheckShelveEmpty(int k) { return _drag->CheckShelveEmpty(k); }
void GameManager::SwapGoodsList(int from, int to, Goods* good) { _drag->SwapGoodsList(from, to, good); }
void GameManager::MoveGoodsToNewLocation(int pos, Transform* t, int index) {
  _drag->MoveGoodsToNewLocation(pos, t, index);
}
void GameManager::ReturnGoodsToOriginPos(Transform* t, int pos, Shelve* target) {
  _drag->ReturnGoodsToOriginPos(t, pos, target);
}

// ======================= Matching =======================

void GameManager::GameManager_OnMoveGoodSuccessfully(int k) { _match->OnMoveGoodSuccessfully(k); }
Task<> GameManager::CheckFilledShelve(int k) { return _match->CheckFilledShelve(k); }
Task<> GameManager::MatchRowItems(GoodsRow row) { return _match->MatchRowItems(std::move(row)); }
void GameManager::CheckShelveHasAnotherLayer(int k) { _match->CheckShelveHasAnotherLayer(k); }
void GameManager::MakeComboStack() { _match->MakeComboStack(); }
void GameManager::EndCombo() { _match->EndCombo(); }
Task<> GameManager::FreeLockedShelve() { return _match->FreeLockedShelve(); }

// ======================= Lifecycle =======================

int GameManager::ChooseLevel() {
  // The setter is also given MaxLevel(), so the number is read back from the latch below instead
  // of using the saved value directly.
  CurrentLevel(GetInt(&GameData::unlockedLevel));
  // 0 means no replay level has been picked yet. A stored pick is reused, so the player gets the
  // same level again until the saved value returns to 0.
  int r = GetInt(&GameData::randomCurrentLevel);
  // Past the last level the player replays one from level 17 to the one before the last (a set
  // too small for that pool replays any of its levels).
  const int last = LevelCount();
  if (r == 0 && CurrentLevel() > last) {
    // The upper bound is exclusive: 50 levels give 17 to 49, 10 levels give 1 to 10. The max keeps
    // the range from being empty when there are no levels at all.
    r = last > kFirstReplayLevel ? rng.Next(kFirstReplayLevel, last) : rng.Next(1, std::max(2, last + 1));
    SetInt(&GameData::randomCurrentLevel, r);
    return r;
  }
  // With 50 levels, unlocked level 60 and stored pick 23, this returns 23 while CurrentLevel()
  // stays 60. At unlocked level 30 the stored pick is ignored.
  return CurrentLevel() <= last ? CurrentLevel() : r;
}

int GameManager::ChooseNumber(const PlayMode& mode) {
  if (!mode.challenge) return ChooseLevel();
  CurrentLevel(GetInt(mode.saveKey));
  return CurrentLevel();
}

void GameManager::StartMode(const PlayMode& mode) {
  // Comes first so that timed work of the previous board has stopped before anything new is built.
  NewBoard(LevelEnd::None);
  ClearLevelData();
  const int n = ChooseNumber(mode);
  _builtLevel = n;
  std::shared_ptr<LevelGoods> data;
  ShelveLayout layout;
  // On failure the start ends here, with no shelves built and nothing dealt, though the latch is
  // already renewed and `_builtLevel` holds the new number.
  if (!_levels.Prepare(mode, n, data, &layout)) return;
  CreateShelveByData(layout);
  PopulateGoodsToShelve(data);
  // Challenge 1 sets CurrentLevel() to 1 as well, so without this check it would start the level
  // tutorial.
  if (!mode.challenge) TutorialForLevel();
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

void GameManager::ResetMode(const PlayMode& mode) {
  NewBoard(LevelEnd::None);
  const int n = ChooseNumber(mode);
  _builtLevel = n;
  std::shared_ptr<LevelGoods> data;
  // The null layout asks for goods only: the shelves stay, and the cached level data is not
  // dropped as it is in StartMode.
  if (!_levels.Prepare(mode, n, data, nullptr)) return;
  PopulateGoodsToShelve(data);
  // A replay of level 1 deals the tutorial's board again: the tutorial starts over with it (the
  // shelves it had switched off would leave the new deal unwinnable).
  if (!mode.challenge) TutorialForLevel();
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

void GameManager::TutorialForLevel() {
  BoardTutorial* tut = ScreenAs<BoardTutorial>(tutorialLevel1);
  if (tut) tut->Disable();
  // The task is bound to the current board's scope, so NewBoard must have run before this, as it
  // has in both callers.
  if (CurrentLevel() == 1) StartTutorialLater(BoardTasks(), this).Forget();
}

Task<> GameManager::StartTutorialLater(const TaskScope&, GameManager* gm) {
  co_await Wait(500);
  // Looked up after the wait, since the screen may have changed or gone during the half second.
  if (BoardTutorial* tut = ScreenAs<BoardTutorial>(gm->tutorialLevel1)) {
    tut->Init(gm->shelvesList);
    tut->DoMove1(gm->ShelfAt(0) ? gm->ShelfAt(0)->gameObject() : nullptr);
  }
}

// An ending already taken is kept, so a completed level stays completed; only a level still
// running becomes Left. The event then makes each subscribed good destroy itself, and the lists
// drop their handles.
void GameManager::ClearAll3DObject() {
  // Without a board there is nothing left to complete.
  NewBoard(levelEnd() == LevelEnd::None ? LevelEnd::Left : levelEnd());
  OnDestroyAllGoods.Raise();
  allGoods.clear();
  shelvesList.clear();
  lockedShelveList.clear();
}

void GameManager::CheckCompleteLevel() { _match->CheckCompleteLevel(); }
void GameManager::CompleteLevel() { _outcome->CompleteLevel(); }
Task<> GameManager::RemoveAllShelve() { return _outcome->RemoveAllShelve(); }
bool GameManager::HasMove() { return _outcome->HasMove(); }
bool GameManager::MatchPending() const { return _outcome->MatchPending(); }
void GameManager::CheckGameOver() { _outcome->CheckGameOver(); }
void GameManager::GameOver() { _outcome->GameOver(); }
void GameManager::Timeup() { _outcome->Timeup(); }
std::string GameManager::GetTitleCompleteStr() const { return _outcome->GetTitleCompleteStr(); }

// ======================= Boosters =======================

Task<> GameManager::TestHammerFunc() { return _boosters->Run(*BoosterOf(&GameData::hammer)); }
BoosterUse GameManager::BoosterUseOn(const BoosterDef& def, BoosterHud* hud, TrackRef owner) const {
  return _boosters->Use(def, hud, owner);
}
void GameManager::RewardTimeup() { _boosters->RewardTimeup(); }
void GameManager::RewardAddTime() { _boosters->RewardAddTime(); }
// The drag part keeps which locked shelf was touched, so its index is passed along here; it is -1
// when there is none.
void GameManager::RewardOpenLockedShelve() { _boosters->RewardOpenLockedShelve(_drag->currentLockedShelve); }
void GameManager::RewardFullSlot() { _boosters->RewardFullSlot(); }

}  // namespace qm
