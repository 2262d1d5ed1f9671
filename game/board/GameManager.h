#pragma once
// The board controller, one per scene (Instance): what the other screens call on the board. The
// work is done by the parts it owns, one job each: LevelSource reads the level files, BoardBuilder
// builds the shelves and deals, GoodsDrag runs the touch step, MatchResolver the matches, combo,
// locks and layers, LevelOutcome the completion and loss, BoardBoosters the hammer and rescues.
// Which mode is played (PlayMode) is told by the shown HUD.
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
#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScope.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardScreens.h"
#include "game/board/Goods.h"
#include "game/board/LevelData.h"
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
class LevelSource;
class LevelFiles;
class BoardBuilder;
class GoodsDrag;
class MatchResolver;
class LevelOutcome;
class BoardBoosters;

enum class GAME_STATE { START = 0, RESET = 1, PLAY = 2, COMPLETE = 3, NEXT = 4 };

// How the level being played ended: completed (its last good gone), replayed from the HUD, or
// left (exit, the level map, a give-up). A level ends once, one way.
enum class LevelEnd { None, Completed, Replayed, Left };

class GameManager : public Component {
 public:
  static constexpr int kDealDelayMs = 200;

  GameManager();
  ~GameManager() override;

  static GameManager* Instance() { return _instance; }
  static inline Event<> OnDestroyAllGoods;
  static inline Event<int> OnMoveGoodSuccessfully;
  static inline Event<int> OnCurrentLevelChange;
  // The drag's moments, for the tutorials and the HUD's countdown: a good picked up (shelf, type);
  // a good released over a shelf (that shelf), before it moves; a good moved (from, to shelf).
  static inline Event<int, int> OnGoodPicked;
  static inline Event<int> OnGoodReleased;
  static inline Event<int, int> OnGoodMoved;
  // A front row of this type matched (the weekly find counts its model's).
  static inline Event<int> OnGoodsMatched;

  // ---- Set with the scene ----
  Handle<IngameUI> ingameUI;
  Handle<ChallengeUI> challengeUI;
  Handle<TutorialLevel1> tutorialLevel1;
  Handle<ChestStarBtn> chestStarBtn;
  // Reached through the controller by other screens; the board itself calls none of them.
  Handle<AdsManager> Ads;
  Handle<::qm::FirebaseSetup> FirebaseSetup;
  Handle<LifeController> lifeController;
  std::vector<Template> shelvePrefabs;                 // by shelveType
  std::vector<Template> goodsCollection;               // by type
  std::vector<Template> unlockedChallGoodsCollection;  // by type - 300
  Handle<Object> Root3D;
  std::shared_ptr<Material> greenMat;
  Template questionMark;
  Template mergeParticlePrefab;
  Handle<Camera> mainCam;
  Handle<MeshRenderer> backdrop;  // scaled to each layout's zoom
  BoardScreens screens;           // the screen manager and input blocker
  // The weekly find's model type, or none without a weekly find (the deal seeds the model).
  std::function<std::optional<int>()> findModel;
  // Makes ready the look of a kind of good (by type) a deal may make: called for each when a level's
  // board is built, so the deal builds no mesh.
  std::function<void(int type)> prepareGood;
  TextAsset mapData, challMapData, shelveData, shelveChallData;
  // The same files split and parsed, shared with the screens that read them first (may be null).
  std::shared_ptr<const LevelFiles> levelFiles;

  // ---- Board state ----
  std::vector<Handle<Shelve>> shelvesList;
  std::vector<Handle<Shelve>> lockedShelveList;
  std::vector<Handle<Goods>> allGoods;
  std::vector<glm::vec3> objectPosition;
  Random& rng = Random::Shared();
  std::shared_ptr<LevelGoods> currentLevelData;
  Handle<Shelve> s;  // the shelf last built or last stepped forward

  // ---- The last move ----
  GoodsRow oldRow, newRow;
  std::vector<int> spots;
  int chosenSpot = 0;
  Sequence seq;

  // ---- Combo ----
  Tween timerTween;

  bool isCompleteLevel = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int CurrentLevel() const { return _currentLevel; }
  void CurrentLevel(int value);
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
  // The hammer booster: a random front-row kind loses three goods.
  Task<> TestHammerFunc();
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve();
  void RewardFullSlot();

  // The shown HUD and the mode it plays: the level HUD when it is shown, else the challenge HUD
  // when it is, else none. The one place that answers which mode is being played.
  BoardHud* ShownHud() const;
  const PlayMode* ShownMode() const;
  bool IsLevelHudShown() const;
  bool IsChallengeHudShown() const;
  // True when some shelf offers a move (a front row with room on an open plain or sliding shelf).
  bool HasMove();
  Shelve* ShelfAt(int index) const;
  // Spot table position (shared by the shelves).
  static const glm::vec3& SpotPosition(int spot);
  // The number of the level the last start or reset built (after the random pick past the last level).
  int builtLevel() const { return _builtLevel; }

  // The timed work of the board being played (the deal, matches and their bursts, locks counting
  // down, the hammer) is bound to this scope, renewed when a board is built, dealt again or
  // cleared: nothing started for one board reaches the next.
  const TaskScope& BoardTasks() const { return _boardTasks; }
  // Takes the level's one ending; false when it has ended already, and the caller then does
  // nothing of its own (no completion after a replay, no life lost after a completion). A new
  // deal starts a new level.
  bool EndLevel(LevelEnd how);
  LevelEnd levelEnd() const { return _levelEnd; }

 private:
  friend class LevelSource;
  friend class BoardBuilder;
  friend class GoodsDrag;
  friend class MatchResolver;
  friend class LevelOutcome;
  friend class BoardBoosters;

  int ChooseLevel();
  // The number `mode` plays now (the random pick of the numbered levels past the last one).
  int ChooseNumber(const PlayMode& mode);
  // Level 1 (re)starts its tutorial half a second in; any other level ends it.
  void TutorialForLevel();
  Task<> StartTutorialLater();

  inline static GameManager* _instance = nullptr;
  static constexpr int kFirstReplayLevel = 17;
  int LevelCount() const;
  int MaxLevel() const;
  int _currentLevel = 1;
  int _builtLevel = 0;
  TaskScope _boardTasks;
  LevelEnd _levelEnd = LevelEnd::None;
  // A board is built, dealt again or cleared: the last one's work stops, a new level begins.
  void NewBoard(LevelEnd previous);
  EventToken _moveToken = 0;
  bool _subscribed = false;
  std::unique_ptr<LevelSource> _levels;
  std::unique_ptr<BoardBuilder> _builder;
  std::unique_ptr<GoodsDrag> _drag;
  std::unique_ptr<MatchResolver> _match;
  std::unique_ptr<LevelOutcome> _outcome;
  std::unique_ptr<BoardBoosters> _boosters;
};

}  // namespace qm
