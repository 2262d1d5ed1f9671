#pragma once
// The board controller: builds a level's shelves from its layout, deals its goods, runs the touch
// step (pick, drag, drop), the match check with its timeline, the combo, locks, the level's
// completion and loss, the hammer and the board side of the rescues. One per scene (Instance).
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ray.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/Goods.h"
#include "game/board/LevelData.h"
#include "game/board/Shelve.h"
#include "game/board/TextAsset.h"

namespace qm {

class IngameUI;
class ChallengeUI;
class LevelHud;
class TutorialLevel1;
class ChestStarBtn;
class AdsManager;
class FirebaseSetup;
class LifeController;

enum class GAME_STATE { START = 0, RESET = 1, PLAY = 2, COMPLETE = 3, NEXT = 4 };

class GameManager : public Component {
 public:
  static constexpr int kDealDelayMs = 200;

  static GameManager* Instance() { return _instance; }
  static inline Event<> OnDestroyAllGoods;
  static inline Event<int> OnMoveGoodSuccessfully;
  static inline Event<int> OnCurrentLevelChange;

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
  TextAsset mapData, challMapData, shelveData, shelveChallData;

  // ---- Board state ----
  std::vector<Handle<Shelve>> shelvesList;
  std::vector<Handle<Shelve>> lockedShelveList;
  std::vector<Handle<Goods>> allGoods;
  std::vector<glm::vec3> objectPosition;
  Random& rng = Random::Shared();

  // ---- Level data ----
  std::vector<LevelPieces> _allLevelData, _allChallData;
  LayoutFile _shelveLayouts, _challLayouts;
  std::shared_ptr<LevelGoods> currentLevelData;
  Handle<Shelve> s;

  // ---- Touch ----
  Handle<Goods> _currentGood;
  Touch _inputTouch;
  Ray _ray;
  RaycastHit _hit;
  glm::vec3 _touchPos{0.0f}, _worldPosition{0.0f}, _targetPosition{0.0f};
  int _currentLockedShelve = 0;
  GoodsRow oldRow, newRow;
  std::vector<int> spots;
  int chosenSpot = 0;
  Sequence seq;

  // ---- Combo ----
  int _comboLevel = 0;
  float _comboBarProgress = 0;
  Tween timerTween;

  // ---- Lifecycle ----
  int _currentLevel = 1;
  static constexpr int _maxLevel = 100;
  bool isCompleteLevel = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int CurrentLevel() const { return _currentLevel; }
  void CurrentLevel(int value);

  // Level data and set-up.
  std::vector<LevelPieces> ReadMapData();
  std::vector<LevelPieces> ReadChallData();
  // Parsed numbered level (1-based), cached until dropped; null when it cannot be read.
  std::shared_ptr<LevelGoods> TranslateLevel(int newLevel);
  std::shared_ptr<LevelGoods> TranslateChallenge(int newChall);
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

  // Lifecycle and boosters.
  void StartGame();
  void StartChallenge();
  void ResetGame();
  void ResetChallenge();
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
  Task<> TestHammerFunc();
  void RewardTimeup();
  void RewardAddTime();
  void RewardOpenLockedShelve();
  void RewardFullSlot();

  // The shown HUD: the level HUD when it is shown, else the challenge HUD when it is, else none.
  LevelHud* ShownHud() const;
  bool IsLevelHudShown() const;
  bool IsChallengeHudShown() const;
  // True when some shelf offers a move (a front row with room on an open plain or sliding shelf).
  bool HasMove();
  Shelve* ShelfAt(int index) const;
  // Spot table position (shared by the shelves).
  static const glm::vec3& SpotPosition(int spot);
  // The number of the level the last start or reset built (after the random pick from 54 on).
  int builtLevel() const { return _builtLevel; }

 private:
  int ChooseLevel();
  // Everything a deal of this level needs, checked; logs and returns false when it cannot be built.
  bool PrepareLevel(bool challenge, int n, std::shared_ptr<LevelGoods>& data, ShelveLayout* layout);
  const Template* GoodTemplate(int type) const;
  Task<> DealAfterDelay(std::shared_ptr<LevelGoods> data);
  Task<> StartTutorialLater();
  Task<> FreezeTutorialLater();
  Task<> CheckGameOverLater();
  void TouchStep();
  void OnTouchBegan();
  void OnTouchEnded();
  void SpawnBurst(const glm::vec3& at);

  inline static GameManager* _instance = nullptr;
  EventToken _moveToken = 0;
  bool _subscribed = false;
  int _builtLevel = 0;
  int _dealsPending = 0;
};

}  // namespace qm
