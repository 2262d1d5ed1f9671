#pragma once
// The board controller, one per scene (Instance): what the other screens call on the board. The
// work is done by the parts it owns, one job each: LevelSource reads the level files, BoardBuilder
// builds the shelves and deals, GoodsDrag runs the touch step, MatchResolver the matches, combo,
// locks and layers, LevelOutcome the completion and loss, BoardBoosters the rescues and what a
// booster may touch of the board (its actions are the booster table's rows).
// What they share are plain records it owns and hands them by reference: the board as it stands
// (LiveBoard), what it is built from (BoardLook, LevelTexts), the level being played (LevelLatch)
// and what it asks of the screens (BoardVerbs). Which mode is played (PlayMode) is told by the
// shown HUD.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScope.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardBuilder.h"
#include "game/board/BoardEvents.h"
#include "game/board/BoardLook.h"
#include "game/board/BoardScreens.h"
#include "game/board/BoardVerbs.h"
#include "game/board/BoosterDef.h"
#include "game/board/Goods.h"
#include "game/board/LevelData.h"
#include "game/board/LevelLatch.h"
#include "game/board/LevelSource.h"
#include "game/board/LiveBoard.h"
#include "game/board/PlayMode.h"
#include "game/board/Shelve.h"
#include "game/board/TextAsset.h"

namespace qm {

class IngameUI;
class ChallengeUI;
class TutorialLevel1;
class ChestStarBtn;
class AdsManager;
class FirebaseSetup;
class LifeController;
class GoodsDrag;
class MatchResolver;
class LevelOutcome;
class BoardBoosters;

enum class GAME_STATE { START = 0, RESET = 1, PLAY = 2, COMPLETE = 3, NEXT = 4 };

class GameManager : public Component {
  // First, so the public names below can refer into them.
  LiveBoard _live;
  BoardLook _look;
  LevelTexts _texts;
  LevelLatch _latch;
  LevelSource _levels{_look, _texts};

 public:
  static constexpr int kDealDelayMs = BoardBuilder::kDealDelayMs;

  GameManager();
  ~GameManager() override;

  static GameManager* Instance();  // the live one of the loaded scenes, bound in its scene's context
  // The board's events by their old names (BoardEvents.h says what each tells).
  static inline Event<>& OnDestroyAllGoods = BoardEvents::destroyAllGoods;
  static inline Event<int>& OnMoveGoodSuccessfully = BoardEvents::moveGoodSuccessfully;
  static inline Event<int>& OnCurrentLevelChange = BoardEvents::currentLevelChange;
  static inline Event<int, int>& OnGoodPicked = BoardEvents::goodPicked;
  static inline Event<int>& OnGoodReleased = BoardEvents::goodReleased;
  static inline Event<int, int>& OnGoodMoved = BoardEvents::goodMoved;
  static inline Event<int>& OnGoodsMatched = BoardEvents::goodsMatched;

  // ---- Set with the scene ----
  Handle<IngameUI>& ingameUI = _latch.ingameUI;
  Handle<ChallengeUI>& challengeUI = _latch.challengeUI;
  Handle<TutorialLevel1> tutorialLevel1;
  Handle<ChestStarBtn> chestStarBtn;
  // Reached through the controller by other screens; the board itself calls none of them.
  Handle<AdsManager> Ads;
  Handle<::qm::FirebaseSetup> FirebaseSetup;
  Handle<LifeController> lifeController;
  // The board's look and level files (BoardLook.h), by their old names.
  std::vector<Template>& shelvePrefabs = _look.shelfTemplates;
  std::vector<Template>& goodsCollection = _look.goodTemplates;
  std::vector<Template>& unlockedChallGoodsCollection = _look.challengeGoodTemplates;
  Handle<Object>& Root3D = _look.root;
  std::shared_ptr<Material>& greenMat = _look.mysteryMaterial;
  Template& questionMark = _look.questionMark;
  Template& mergeParticlePrefab = _look.mergeParticle;
  Handle<Camera>& mainCam = _look.camera;
  Handle<MeshRenderer>& backdrop = _look.backdrop;
  std::function<std::optional<int>()>& findModel = _look.findModel;
  std::function<void(int type)>& prepareGood = _look.prepareGood;
  TextAsset& mapData = _texts.mapData;
  TextAsset& challMapData = _texts.challMapData;
  TextAsset& shelveData = _texts.shelveData;
  TextAsset& shelveChallData = _texts.shelveChallData;
  std::shared_ptr<const LevelFiles>& levelFiles = _texts.levelFiles;
  BoardVerbs verbs;  // what the board asks of the screens

  // ---- Board state: names into the live record ----
  std::vector<Handle<Shelve>>& shelvesList = _live.shelves;
  std::vector<Handle<Shelve>>& lockedShelveList = _live.locked;
  std::vector<Handle<Goods>>& allGoods = _live.goods;
  std::vector<glm::vec3>& objectPosition = _live.spots;
  Random& rng = Random::Shared();
  std::shared_ptr<LevelGoods>& currentLevelData = _levels.current;
  Handle<Shelve>& s = _live.last;  // the shelf last built or last stepped forward

  // ---- The last move ----
  GoodsRow& oldRow = _live.move.oldRow;
  GoodsRow& newRow = _live.move.newRow;
  std::vector<int>& spots = _live.move.spots;
  int& chosenSpot = _live.move.chosenSpot;
  Sequence& seq = _live.move.seq;

  // ---- Combo ----
  Tween timerTween;

  bool& isCompleteLevel = _live.completing;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int CurrentLevel() const { return _latch.CurrentLevel(); }
  void CurrentLevel(int value) { _latch.CurrentLevel(value, MaxLevel()); }
  int ComboLevel() const;
  void ComboLevel(int value);
  float ComboBarProgress() const;
  // The good the player holds, or null.
  Goods* CurrentGood() const;
  // The locked shelf whose glass was touched last (index into lockedShelveList; -1 none).
  int CurrentLockedShelve() const;
  void CurrentLockedShelve(int index);

  // Level data and set-up.
  std::vector<LevelPieces> ReadMapData();
  std::vector<LevelPieces> ReadChallData();
  // Parsed level or challenge (1-based); numbered levels are cached until dropped; null when it
  // cannot be read.
  std::shared_ptr<LevelGoods> Translate(const PlayMode& mode, int number);
  std::shared_ptr<LevelGoods> TranslateLevel(int newLevel) { return Translate(PlayMode::Level(), newLevel); }
  std::shared_ptr<LevelGoods> TranslateChallenge(int newChall) {
    return Translate(PlayMode::Challenge(), newChall);
  }
  void CreateShelveByData(const std::vector<ShelveData>& bigData);
  void PopulateGoodsToShelve(std::shared_ptr<LevelGoods> data);
  void ClearShelves();
  void ClearLevelData() { currentLevelData.reset(); }
  void AddShelvePosition();

  // The deal.
  void AddGoodsToShelves(LevelGoods& data);
  std::vector<int> GetNumbersAppearingMoreThanTwelveTimes(const LevelGoods& data) const {
    return LevelData::GetNumbersAppearingMoreThanTwelveTimes(data);
  }
  void ReplaceFirstSixOccurrences(LevelGoods& data, int target, int replacement) const {
    LevelData::ReplaceFirstSixOccurrences(data, target, replacement);
  }
  void GatherAllGoods();

  // Drag and drop.
  Goods* SelectClosestGoodFromTouchPoint(const glm::vec3& touchPoint, int shelveIndex);
  std::vector<int> GetOccupiedSpotOnShelve(const GoodsRow& goodsRow) const;
  std::vector<int> GetUnoccupiedSpotOnShelve(const GoodsRow& goodsRow) const;
  int GetChosenSpotOnShelve(const std::vector<int>& spotList, const glm::vec3& newGoodPos) const;
  bool CheckForEmptySpot(int shelvePos);
  bool CheckShelveEmpty(int shelveNum);
  void SwapGoodsList(int oldShelveNum, int newShelveNum, Goods* targetGood);
  void MoveGoodsToNewLocation(int pos, Transform* goodTransform, int index);
  void ReturnGoodsToOriginPos(Transform* goodTransform, int inShelvePos, Shelve* currentShevle);

  // Matching and combo.
  void GameManager_OnMoveGoodSuccessfully(int shelveIndex);
  Task<> CheckFilledShelve(int shelveIndex);
  Task<> MatchRowItems(GoodsRow goodsRow);
  void CheckShelveHasAnotherLayer(int shelveIndex);
  void MakeComboStack();
  void EndCombo();
  Task<> FreeLockedShelve();

  // Lifecycle and boosters. Each mode's start and reset are one body; the named ones forward.
  void StartMode(const PlayMode& mode);
  void ResetMode(const PlayMode& mode);
  void StartGame() { StartMode(PlayMode::Level()); }
  void StartChallenge() { StartMode(PlayMode::Challenge()); }
  void ResetGame() { ResetMode(PlayMode::Level()); }
  void ResetChallenge() { ResetMode(PlayMode::Challenge()); }
  void ClearAll3DObject();
  void CheckCompleteLevel();
  void CompleteLevel();
  // True while some front row is a triple on its way out (its room is about to free up).
  bool MatchPending() const;
  void CheckGameOver();
  void GameOver();
  void Timeup();
  Task<> RemoveAllShelve();
  std::string GetTitleCompleteStr() const;
  // The hammer booster: a random front-row kind loses three goods (the hammer row's action).
  Task<> TestHammerFunc();
  // A use of `def` on this board, its task owned by `owner` (the HUD's level).
  BoosterUse BoosterUseOn(const BoosterDef& def, BoosterHud* hud, TrackRef owner) const;
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve();
  void RewardFullSlot();

  // The shown HUD and the mode it plays: the level HUD when it is shown, else the challenge HUD
  // when it is, else none. The one place that answers which mode is being played.
  BoardHud* ShownHud() const { return _latch.ShownHud(); }
  const PlayMode* ShownMode() const { return _latch.ShownMode(); }
  bool IsLevelHudShown() const { return _latch.IsLevelHudShown(); }
  bool IsChallengeHudShown() const { return _latch.IsChallengeHudShown(); }
  // True when some shelf offers a move (a front row with room on an open plain or sliding shelf).
  bool HasMove();
  Shelve* ShelfAt(int index) const { return _live.ShelfAt(index); }
  // Spot table position (shared by the shelves).
  static const glm::vec3& SpotPosition(int spot) { return ::qm::SpotPosition(spot); }
  // The number of the level the last start or reset built (after the random pick past the last level).
  int builtLevel() const { return _builtLevel; }

  // The timed work of the board being played (the deal, matches and their bursts, locks counting
  // down, the hammer) is bound to this scope, renewed when a board is built, dealt again or
  // cleared: nothing started for one board reaches the next.
  const TaskScope& BoardTasks() const { return _latch.BoardTasks(); }
  // Takes the level's one ending; false when it has ended already, and the caller then does
  // nothing of its own (no completion after a replay, no life lost after a completion). A new
  // deal starts a new level.
  bool EndLevel(LevelEnd how) { return _latch.EndLevel(how); }
  LevelEnd levelEnd() const { return _latch.levelEnd(); }

 private:
  int ChooseLevel();
  // The number `mode` plays now (the random pick of the numbered levels past the last one).
  int ChooseNumber(const PlayMode& mode);
  // Level 1 (re)starts its tutorial half a second in; any other level ends it.
  void TutorialForLevel();
  // Bound to the board it is started for: a level started within the half second is not tutored.
  static Task<> StartTutorialLater(const TaskScope& board, GameManager* gm);

  static constexpr int kFirstReplayLevel = 17;
  int LevelCount() const;
  int MaxLevel() const;
  int _builtLevel = 0;
  // A board is built, dealt again or cleared: the last one's work stops, a new level begins.
  void NewBoard(LevelEnd previous) { _latch.NewBoard(previous); }
  EventToken _moveToken = 0;
  bool _subscribed = false;
  // In the order they are made: each part is handed the ones before it.
  std::unique_ptr<BoardBuilder> _builder;
  std::unique_ptr<LevelOutcome> _outcome;
  std::unique_ptr<MatchResolver> _match;
  std::unique_ptr<GoodsDrag> _drag;
  std::unique_ptr<BoardBoosters> _boosters;
};

}  // namespace qm
