#include "game/board/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Bezier.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/board/MovingShelve.h"
#include "game/board/SingleShelve.h"
#include "game/board/Tutorial.h"
#include "game/board/TutorialLevel1.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/IngameUI.h"
#include "game/progression/WeeklyFindManager.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"
#include "game/services/SfxManager.h"
#include "game/services/Vibration.h"
#include "game/ui/BlockUI.h"
#include "game/ui/ParticleCallback.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {
const std::vector<glm::vec3> kSpots{{-1.45f, -0.45f, 0.0f}, {0.0f, -0.45f, 0.0f}, {1.45f, -0.45f, 0.0f}};

void PlaySfx(SFX_NAME name) {
  if (SfxManager* sm = SfxManager::Instance()) sm->PlayOneShot(name);
}

DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }
int GetInt(const char* key) { return Store() ? Store()->Get<int>(key) : 0; }
void SetInt(const char* key, int v) {
  if (Store()) Store()->Set<int>(key, v);
}
}  // namespace

const glm::vec3& GameManager::SpotPosition(int spot) {
  return kSpots[static_cast<size_t>(std::clamp(spot, 0, 2))];
}

// ======================= Creation and start =======================

void GameManager::Awake() {
  if (_instance && _instance != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
}

void GameManager::OnDestroy() {
  if (_subscribed) OnMoveGoodSuccessfully.Unsubscribe(_moveToken);
  _subscribed = false;
  if (_instance == this) _instance = nullptr;
}

void GameManager::Start() {
  if (_instance != this) return;
  _allLevelData = ReadMapData();
  _allChallData = ReadChallData();
  _shelveLayouts = LevelData::ParseLayouts(shelveData.text, shelveData.name);
  _challLayouts = LevelData::ParseLayouts(shelveChallData.text, shelveChallData.name);
  for (const LayoutFile* f : {&_shelveLayouts, &_challLayouts}) {
    if (!f->ok()) Log::Error("{}", f->fileError);
    for (const std::string& e : f->errors)
      if (!e.empty()) Log::Error("{}", e);
  }
  _moveToken = OnMoveGoodSuccessfully.Subscribe([this](int k) { GameManager_OnMoveGoodSuccessfully(k); });
  _subscribed = true;
  objectPosition = kSpots;
  shelvesList.clear();
  if (Object* root = Root3D.get()) root->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->Show(GetInt("unlockedLevel") == 1 ? "IngameUI" : "MenuUI");
}

void GameManager::CurrentLevel(int value) {
  if (value > _maxLevel) {
    Log::Error("Error occured when set current level out of level range");
    value = _maxLevel;
  }
  _currentLevel = value;
  OnCurrentLevelChange.Raise(_currentLevel);
}

// ======================= Level data =======================

std::vector<LevelPieces> GameManager::ReadMapData() { return LevelData::SplitMapData(mapData.text); }
std::vector<LevelPieces> GameManager::ReadChallData() { return LevelData::SplitMapData(challMapData.text); }

std::shared_ptr<LevelGoods> GameManager::TranslateLevel(int newLevel) {
  if (currentLevelData) return currentLevelData;
  if (newLevel < 1 || newLevel > static_cast<int>(_allLevelData.size())) {
    Log::Error("{}: there is no line {} (the file has {} lines)", mapData.name, newLevel,
               _allLevelData.size());
    return nullptr;
  }
  auto data = std::make_shared<LevelGoods>();
  std::string err;
  if (!LevelData::TranslatePieces(_allLevelData[newLevel - 1], *data, err, mapData.name, newLevel)) {
    Log::Error("{}", err);
    return nullptr;
  }
  currentLevelData = data;
  return data;
}

std::shared_ptr<LevelGoods> GameManager::TranslateChallenge(int newChall) {
  if (newChall < 1 || newChall > static_cast<int>(_allChallData.size())) {
    Log::Error("{}: there is no line {} (the file has {} lines)", challMapData.name, newChall,
               _allChallData.size());
    return nullptr;
  }
  auto data = std::make_shared<LevelGoods>();
  std::string err;
  if (!LevelData::TranslatePieces(_allChallData[newChall - 1], *data, err, challMapData.name, newChall)) {
    Log::Error("{}", err);
    return nullptr;
  }
  return data;
}

bool GameManager::PrepareLevel(bool challenge, int n, std::shared_ptr<LevelGoods>& data,
                               ShelveLayout* layout) {
  const LayoutFile& layouts = challenge ? _challLayouts : _shelveLayouts;
  const TextAsset& layoutAsset = challenge ? shelveChallData : shelveData;
  const TextAsset& mapAsset = challenge ? challMapData : mapData;
  data = challenge ? TranslateChallenge(n) : TranslateLevel(n);
  if (!data) return false;
  if (!layouts.ok()) {
    Log::Error("{}", layouts.fileError);
    return false;
  }
  if (n < 1 || n > static_cast<int>(layouts.levels.size())) {
    Log::Error("{}: there is no level {} (the file has {})", layoutAsset.name, n, layouts.levels.size());
    return false;
  }
  if (!layouts.errors[n - 1].empty()) {
    Log::Error("{}", layouts.errors[n - 1]);
    return false;
  }
  const ShelveLayout& l = layouts.levels[n - 1];
  std::vector<std::string> problems =
      LevelData::Check(*data, l, static_cast<int>(goodsCollection.size()),
                       static_cast<int>(unlockedChallGoodsCollection.size()), mapAsset.name, n);
  for (size_t k = 0; k < l.size(); ++k)
    if (l[k].type < 0 || l[k].type >= static_cast<int>(shelvePrefabs.size()) || !shelvePrefabs[l[k].type])
      problems.push_back(fmt::format("{}: level {}, shelf {}: no shelf template for type {}",
                                     layoutAsset.name, n, k, l[k].type));
  if (!problems.empty()) {
    for (const std::string& p : problems) Log::Error("{}", p);
    Log::Error("Level {} is not built", n);
    if (!challenge) ClearLevelData();
    return false;
  }
  if (layout) *layout = l;
  return true;
}

void GameManager::CreateShelveByData(const std::vector<ShelveData>& bigData) {
  shelvesList.clear();
  lockedShelveList.clear();
  float row = 0;
  int d = -1;
  for (size_t k = 0; k < bigData.size(); ++k) {
    const ShelveData& rec = bigData[k];
    if (rec.type < 0 || rec.type >= static_cast<int>(shelvePrefabs.size())) continue;  // checked before
    Object* o =
        Instantiate(shelvePrefabs[rec.type], rec.position.AsVector3(), glm::quat(1, 0, 0, 0), Root3D.get());
    Shelve* sh = o->GetComponent<Shelve>();
    if (!sh) {
      Log::Error("Shelf template {} has no shelf component", rec.type);
      Destroy(o);
      continue;
    }
    s = sh;
    sh->shelveIndex = static_cast<int>(shelvesList.size());
    sh->shelveType = rec.type;
    sh->lockStatus(rec.locked);
    shelvesList.push_back(sh);
    if (rec.locked) {
      lockedShelveList.push_back(sh);
      sh->maxLock = rec.lockCount;
    }
    if (Camera* cam = mainCam.get()) cam->fieldOfView = rec.zoomSize;
    LevelHud* backdropOwner = ingameUI ? static_cast<LevelHud*>(ingameUI.get()) : challengeUI.get();
    if (backdropOwner)
      if (MeshRenderer* bg = backdropOwner->backgroundMesh.get())
        bg->transform()->SetLocalScale(glm::vec3(rec.zoomSize / 4.7f));
    if (rec.type == 2) {
      float y = o->transform().position().y;
      if (y != row) {
        row = y;
        d = -d;
      }
      if (auto* m = dynamic_cast<MovingShelve*>(sh)) m->SetDirection(d == 1);
    }
  }
}

void GameManager::PopulateGoodsToShelve(std::shared_ptr<LevelGoods> data) {
  allGoods.clear();
  ClearShelves();
  ++_dealsPending;
  DealAfterDelay(std::move(data)).Forget();
}

Task<> GameManager::DealAfterDelay(std::shared_ptr<LevelGoods> data) {
  co_await Wait(kDealDelayMs);
  --_dealsPending;
  if (data) AddGoodsToShelves(*data);
}

void GameManager::ClearShelves() {
  for (Handle<Shelve>& h : shelvesList) {
    Shelve* sh = h.get();
    if (!sh) continue;
    std::vector<Object*> children;
    for (Transform* c : sh->transform()->children()) children.push_back(c->gameObject());
    for (Object* c : children) {
      if (c->CompareTag("Shelves")) continue;
      KillTweens(c);
      Destroy(c);
    }
  }
}

void GameManager::AddShelvePosition() {
  const std::string path = Folders::Data() + "/allShelvesDataOfLevel.json";
  std::vector<ShelveLayout> levels;
  const ReadResult file = ReadWholeFile(path);
  if (!file && !file.missing) {
    // A file that is there but cannot be read is kept too.
    Log::Error("{}", file.error);
    return;
  }
  if (file) {
    LayoutFile f = LevelData::ParseLayouts(*file.text, path);
    if (!f.ok()) {
      // Never overwrite a designer's file that did not read: the layouts in it would be lost.
      Log::Error("{}", f.fileError);
      return;
    }
    levels = f.levels;
  }
  ShelveLayout level;
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* sh = h.get()) {
      ShelveData d;
      d.type = sh->shelveType;
      d.position = Vector3S(sh->transform()->position());
      level.push_back(d);
    }
  levels.push_back(level);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << LevelData::LayoutsToJson(levels);
  if (!out) Log::Error("Cannot write {}", path);
}

// ======================= The deal =======================

const Template* GameManager::GoodTemplate(int type) const {
  if (type >= 300) {
    size_t i = static_cast<size_t>(type - 300);
    return i < unlockedChallGoodsCollection.size() ? &unlockedChallGoodsCollection[i] : nullptr;
  }
  if (type < 0 || static_cast<size_t>(type) >= goodsCollection.size()) return nullptr;
  return &goodsCollection[static_cast<size_t>(type)];
}

void GameManager::AddGoodsToShelves(LevelGoods& data) {
  WeeklyFindManager* weekly = WeeklyFindManager::Instance();
  const int model = weekly ? weekly->GetCurrentModelIndex() : -1;
  bool containsFindNumber = !weekly || !GoodTemplate(model) || LevelData::ContainsValue(data, model + 1);
  if (CurrentLevel() <= 2) containsFindNumber = true;
  int addedAmount = 0, copyedIndex = 0;
  size_t count = 0;

  const int m = GetInt("unlockedChalLevel");
  if (m > 1 && IsLevelHudShown()) {
    // Only kinds the catalogue has can be drawn, however far the saved unlock count has run.
    const int mm = std::min(m, static_cast<int>(unlockedChallGoodsCollection.size()) + 1);
    std::optional<int> first;
    for (int t : GetNumbersAppearingMoreThanTwelveTimes(data)) {
      if (mm <= 1) break;
      int r = rng.Next(1, mm) + 300;
      int replacement = r;
      if (!first)
        first = r;
      else if (r == *first)
        replacement = t;
      ReplaceFirstSixOccurrences(data, t, replacement);
    }
  }

  for (Handle<Shelve>& h : shelvesList) {
    Shelve* sh = h.get();
    if (!sh) {
      ++count;
      continue;
    }
    if (count >= data.size()) {
      Log::Error("The level has no goods for shelf {}; the deal stops there", count);
      break;
    }
    const auto& entry = data[count++];
    for (size_t col = 0; col < entry.size(); ++col) {
      for (size_t row = 0; row < entry[col].size() && row < 3; ++row) {
        int v = entry[col][row];
        if (v == 0) continue;
        bool mystery = false;
        if (v >= 1001) {
          v -= 1000;
          mystery = true;
        }
        int t = v - 1;
        if (addedAmount == 0) copyedIndex = t;
        if (addedAmount <= 2 && !containsFindNumber && t == copyedIndex) {
          t = model;
          ++addedAmount;
        }
        const Template* tpl = GoodTemplate(t);
        if (!tpl) {
          Log::Error("No good template for type {} (shelf {}, layer {}); the deal stops there", t, count - 1,
                     col);
          GatherAllGoods();
          return;
        }
        Object* o = Instantiate(*tpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), Root3D.get());
        Goods* g = o->GetComponent<Goods>();
        if (!g) {
          Destroy(o);
          continue;
        }
        if (mystery) {
          if (MeshRenderer* r = g->mRender.get()) r->SetSharedMaterial(greenMat);
          if (questionMark) {
            Object* q = Instantiate(questionMark, o);
            q->transform().SetLocalPosition({0.0f, 1.6f, -2.0f});
          }
        }
        sh->FillGoods(g, objectPosition, static_cast<int>(row), static_cast<int>(col), t);
      }
    }
    if (sh->shelveType == 1)
      if (auto* single = dynamic_cast<SingleShelve*>(sh)) single->SetMaxCap(static_cast<int>(entry.size()));
    sh->UpdateLayerList();
  }
  GatherAllGoods();
}

void GameManager::GatherAllGoods() {
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* sh = h.get())
      for (GoodsRow& layer : sh->goodsInLayerList)
        for (Handle<Goods>& g : layer)
          if (g) allGoods.push_back(g);
}

// ======================= Touch step =======================

Shelve* GameManager::ShelfAt(int index) const {
  if (index < 0 || index >= static_cast<int>(shelvesList.size())) return nullptr;
  return shelvesList[static_cast<size_t>(index)].get();
}

void GameManager::Update() { TouchStep(); }

void GameManager::TouchStep() {
  if (Input::touchCount() == 0) return;
  _inputTouch = Input::GetTouch(0);
  if (EventSystem::current().IsPointerOverGameObject(_inputTouch.position)) return;
  Camera* cam = mainCam.get();
  if (!cam) return;
  _touchPos = {_inputTouch.position.x, _inputTouch.position.y, cam->transform()->position().z};
  switch (_inputTouch.phase) {
    case TouchPhase::Began:
      OnTouchBegan();
      break;
    case TouchPhase::Moved:
      if (Goods* g = _currentGood.get()) {
        glm::vec3 w = cam->ScreenToWorldPoint(_touchPos);
        _worldPosition = -w;
        _targetPosition = {-w.x, 27.5f - w.y, -5.0f};
        g->transform()->SetPosition(_targetPosition);
      }
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (_currentGood) OnTouchEnded();
      _currentGood.Reset();
      break;
  }
}

void GameManager::OnTouchBegan() {
  _ray = mainCam->ScreenPointToRay(glm::vec2(_touchPos));
  if (!Physics::Raycast(_ray, _hit)) return;
  Object* hitObject = _hit.gameObject();
  if (!hitObject) return;
  if (hitObject->name() == "Glass") {
    PlaySfx(SFX_NAME::CLICK);
    Transform* p = hitObject->transform().parent();
    p = p ? p->parent() : nullptr;
    p = p ? p->parent() : nullptr;
    Shelve* locked = p ? p->gameObject()->GetComponent<Shelve>() : nullptr;
    _currentLockedShelve = -1;
    for (size_t i = 0; i < lockedShelveList.size(); ++i)
      if (lockedShelveList[i].get() == locked && locked) _currentLockedShelve = static_cast<int>(i);
    if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("WatchAdsUI");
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
  _currentGood = g;
  if (!g) return;
  KillTweens(g->gameObject());
  if (CurrentLevel() == 1)
    if (TutorialLevel1* tut = tutorialLevel1.get()) {
      if (tut->step == 3 && ShelfAt(2)) tut->DoMove4(ShelfAt(2)->gameObject(), g->type);
      if (tut->step == 1 && ShelfAt(1)) tut->DoMove2(ShelfAt(1)->gameObject(), g->type);
    }
  g->transform()->SetLocalScale(glm::vec3(1.2f));
  glm::vec3 p = g->transform()->position();
  g->transform()->SetPosition({p.x, p.y, -5.0f});
  Vibration::LightVibrate();
  PlaySfx(SFX_NAME::TOUCH_GOOD);
}

void GameManager::OnTouchEnded() {
  Goods* g = _currentGood.get();
  _ray = mainCam->ScreenPointToRay(glm::vec2(_touchPos));
  bool hit = Physics::Raycast(_ray, _hit);
  Object* hitObject = hit ? _hit.gameObject() : nullptr;
  // Only a shelf itself is a target: the glass of a locked shelf shares the shelves' tag but is no
  // place to drop on.
  Shelve* target =
      hitObject && hitObject->CompareTag("Shelves") ? hitObject->GetComponent<Shelve>() : nullptr;
  if (!target) {
    ReturnGoodsToOriginPos(g->transform(), g->shelvePos, nullptr);
    PlaySfx(SFX_NAME::WRONG);
    return;
  }
  if (IngameUI* hud = ingameUI.get(); hud && !hud->timerIsRunning && IsLevelHudShown()) {
    if (!hud->isFreeze) hud->timerIsRunning = true;
    if (CurrentLevel() == 7 && Store() && !Store()->Get<bool>("isTutFreeze")) {
      FreezeTutorialLater().Forget();
      Store()->Set<bool>("isTutFreeze", true);
    }
  }
  if (ChallengeUI* hud = challengeUI.get(); hud && !hud->timerIsRunning && IsChallengeHudShown())
    hud->timerIsRunning = true;
  if (CheckForEmptySpot(target->shelveIndex)) {
    Shelve* from =
        g->transform()->parent() ? g->transform()->parent()->gameObject()->GetComponent<Shelve>() : nullptr;
    if (!from) return;  // no longer on a shelf (lifted off meanwhile): nothing to move
    SwapGoodsList(from->shelveIndex, target->shelveIndex, g);
    if (from->shelveType == 1)
      if (auto* single = dynamic_cast<SingleShelve*>(from)) single->ReduceGoodsCounter();
    if (CurrentLevel() == 1)
      if (TutorialLevel1* tut = tutorialLevel1.get()) {
        if (tut->step == 4 && target->shelveIndex == 2)
          tut->Disable();
        else if (tut->step == 2 && target->shelveIndex == 1 && ShelfAt(0))
          tut->DoMove3(ShelfAt(0)->gameObject());
      }
  } else {
    ReturnGoodsToOriginPos(g->transform(), g->shelvePos, target);
    PlaySfx(SFX_NAME::WRONG);
  }
}

Task<> GameManager::FreezeTutorialLater() {
  co_await Wait(10000);
  if (IngameUI* hud = ingameUI.get())
    if (Tutorial* tut = hud->tutorial.get()) {
      tut->Init();
      tut->DoTutorialFreeze();
    }
}

Goods* GameManager::SelectClosestGoodFromTouchPoint(const glm::vec3& p, int k) {
  Shelve* sh = ShelfAt(k);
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

std::vector<int> GameManager::GetOccupiedSpotOnShelve(const GoodsRow& row) const {
  std::vector<int> out;
  for (const Handle<Goods>& h : row)
    if (h) out.push_back(h->shelvePos);
  return out;
}

std::vector<int> GameManager::GetUnoccupiedSpotOnShelve(const GoodsRow& row) const {
  std::vector<int> out{0, 1, 2};
  for (const Handle<Goods>& h : row) {
    if (!h) continue;
    auto it = std::find(out.begin(), out.end(), h->shelvePos);
    if (it != out.end()) out.erase(it);
  }
  return out;
}

int GameManager::GetChosenSpotOnShelve(const std::vector<int>& spotList, const glm::vec3& p) const {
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

bool GameManager::CheckForEmptySpot(int k) {
  Shelve* sh = ShelfAt(k);
  return sh && sh->shelveType != 1 && sh->GetSurfaceGoods().size() < 3;
}

bool GameManager::CheckShelveEmpty(int k) {
  Shelve* sh = ShelfAt(k);
  return sh && sh->GetSurfaceGoods().empty();
}

void GameManager::SwapGoodsList(int oldShelveNum, int newShelveNum, Goods* good) {
  Shelve* from = ShelfAt(oldShelveNum);
  Shelve* to = ShelfAt(newShelveNum);
  if (!from || !to || !good) return;
  oldRow = from->GetSurfaceGoods();
  GoodsRow& oldList = from->GetSurfaceGoods();
  GoodsRow& newList = to->GetSurfaceGoods();
  good->transform()->SetParent(to->transform(), true);
  spots = GetUnoccupiedSpotOnShelve(newList);
  chosenSpot = GetChosenSpotOnShelve(spots, good->transform()->localPosition());
  auto it = std::find(oldList.begin(), oldList.end(), Handle<Goods>(good));
  if (it != oldList.end()) oldList.erase(it);
  // Both may be the same list; take the new one again after the erase.
  GoodsRow& target = to->GetSurfaceGoods();
  target.push_back(Handle<Goods>(good));
  newRow = target;
  oldRow = from->GetSurfaceGoods();
  good->shelvePos = chosenSpot;
  MoveGoodsToNewLocation(chosenSpot, good->transform(), to->shelveIndex);
  if (CheckShelveEmpty(oldShelveNum)) CheckShelveHasAnotherLayer(oldShelveNum);
}

void GameManager::MoveGoodsToNewLocation(int pos, Transform* goodTransform, int index) {
  Object* o = goodTransform->gameObject();
  KillTweens(o);
  seq = NewSequence();
  seq.SetTarget(o);
  seq.Append(TweenScale(goodTransform, glm::vec3(1.0f), 0.1f));
  seq.Join(TweenLocalMove(goodTransform, SpotPosition(pos), 0.25f));
  seq.SetEase(Ease::InCubic);
  seq.OnComplete([index] { OnMoveGoodSuccessfully.Raise(index); });
}

void GameManager::ReturnGoodsToOriginPos(Transform* goodTransform, int pos, Shelve* target) {
  Object* o = goodTransform->gameObject();
  const glm::vec3& spot = SpotPosition(pos);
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
    seq.OnComplete([index] { OnMoveGoodSuccessfully.Raise(index); });
  }
}

// ======================= Matching =======================

void GameManager::GameManager_OnMoveGoodSuccessfully(int k) {
  if (!ShelfAt(k)) return;
  if (!CheckForEmptySpot(k)) CheckFilledShelve(k).Forget();
}

Task<> GameManager::CheckFilledShelve(int k) {
  Shelve* sh = ShelfAt(k);
  if (!sh) co_return;
  GoodsRow row = sh->GetSurfaceGoods();
  if (row.size() != 3) co_return;
  for (const Handle<Goods>& h : row)
    if (!h) co_return;
  const int t = row[0]->type;
  for (const Handle<Goods>& h : row)
    if (h->type != t) co_return;
  MatchRowItems(row).Forget();
  if (WeeklyFindManager* w = WeeklyFindManager::Instance()) w->CheckFoundedGoods(t);
  co_await Wait(200);
  CheckShelveHasAnotherLayer(k);
}

Task<> GameManager::MatchRowItems(GoodsRow row) {
  if (LevelHud* hud = ShownHud()) hud->StopEnableOtherButtonInUI(1400);
  for (Handle<Goods>& h : row) {
    Goods* g = h.get();
    if (!g) continue;
    std::erase(allGoods, h);
    KillTweens(g->gameObject());
    Handle<Object> go(g->gameObject());
    TweenLocalMoveX(g->transform(), 0.0f, 0.1f).SetTarget(g->gameObject()).OnComplete([go] {
      if (Object* o = go.get()) o->SetActive(false);
    });
  }
  Handle<Object> shelfObject;
  glm::vec3 p(0.0f);
  if (row.size() > 1 && row[1] && row[1]->transform()->parent()) {
    shelfObject = row[1]->transform()->parent()->gameObject();
    p = shelfObject->transform().position();
  }
  co_await Wait(100);
  SpawnBurst({p.x, p.y + 1.2f, -6.0f});
  PlaySfx(SFX_NAME::GOODS_MERGE);
  if (LevelHud* hud = ShownHud()) {
    hud->CreateStarFromShelve(shelfObject.get(), _comboLevel);
    hud->CreateStyleFromShelve(shelfObject.get(), _comboLevel);
  }
  for (Handle<Goods>& h : row)
    if (Goods* g = h.get()) {
      KillTweens(g->gameObject());
      g->transform()->SetParent(Root3D ? &Root3D->transform() : nullptr);
      Destroy(g->gameObject());
    }
  co_await Wait(100);
  MakeComboStack();
  FreeLockedShelve().Forget();
  Vibration::MediumVibrate();
}

void GameManager::SpawnBurst(const glm::vec3& at) {
  if (!mergeParticlePrefab) return;
  Object* burst = Instantiate(mergeParticlePrefab, at, glm::quat(1, 0, 0, 0), Root3D.get());
  ParticleCallback* cb = burst->GetComponent<ParticleCallback>();
  if (!cb) cb = burst->AddComponent<ParticleCallback>();
  cb->Init(this);
}

void GameManager::CheckShelveHasAnotherLayer(int k) {
  Shelve* sh = ShelfAt(k);
  if (!sh) return;
  s = sh;
  sh->RemoveMatchedLayer();
  if (!sh->HasLayer()) return;
  sh->ShowLayerBehind();
  CheckGameOverLater().Forget();
}

Task<> GameManager::CheckGameOverLater() {
  co_await Wait(350);
  CheckGameOver();
}

void GameManager::MakeComboStack() {
  ++_comboLevel;
  if (LevelHud* hud = ShownHud()) hud->UpdateComboStackText(_comboLevel);
  timerTween.Kill();
  float duration = static_cast<float>(std::max(16 - _comboLevel, 3));
  timerTween = TweenValue(1.0f, 0.0f, duration,
                          [this](float v) {
                            _comboBarProgress = v;
                            if (LevelHud* hud = ShownHud()) hud->DisplayComboBar(v);
                          })
                   .SetEase(Ease::Linear)
                   .SetTarget(this)
                   .OnComplete([this] { EndCombo(); });
}

void GameManager::EndCombo() {
  _comboLevel = 0;
  if (LevelHud* hud = ShownHud()) {
    hud->UpdateComboStackText(0);
    hud->DisplayComboBar(0);
  }
}

Task<> GameManager::FreeLockedShelve() {
  if (lockedShelveList.empty()) co_return;
  std::vector<Handle<Shelve>> locked = lockedShelveList;
  for (size_t k = 0; k < locked.size(); ++k) {
    co_await Wait(150 * static_cast<int>(k));
    if (Shelve* sh = locked[k].get()) sh->CountDownLock();
  }
}

// ======================= Lifecycle =======================

LevelHud* GameManager::ShownHud() const {
  if (IsLevelHudShown()) return ingameUI.get();
  if (IsChallengeHudShown()) return challengeUI.get();
  return nullptr;
}
bool GameManager::IsLevelHudShown() const { return ingameUI && ingameUI->gameObject()->activeInHierarchy(); }
bool GameManager::IsChallengeHudShown() const {
  return challengeUI && challengeUI->gameObject()->activeInHierarchy();
}

int GameManager::ChooseLevel() {
  CurrentLevel(GetInt("unlockedLevel"));
  int r = GetInt("randomCurrentLevel");
  if (r == 0 && CurrentLevel() >= 54) {
    r = rng.Next(17, 53);
    SetInt("randomCurrentLevel", r);
    return r;
  }
  return CurrentLevel() <= 53 ? CurrentLevel() : r;
}

void GameManager::StartGame() {
  ClearLevelData();
  int n = ChooseLevel();
  _builtLevel = n;
  std::shared_ptr<LevelGoods> data;
  ShelveLayout layout;
  if (!PrepareLevel(false, n, data, &layout)) return;
  CreateShelveByData(layout);
  PopulateGoodsToShelve(data);
  if (CurrentLevel() == 1) {
    StartTutorialLater().Forget();
  } else if (TutorialLevel1* tut = tutorialLevel1.get()) {
    tut->Disable();
  }
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

Task<> GameManager::StartTutorialLater() {
  co_await Wait(500);
  if (TutorialLevel1* tut = tutorialLevel1.get()) {
    tut->Init(shelvesList);
    tut->DoMove1(ShelfAt(0) ? ShelfAt(0)->gameObject() : nullptr);
  }
}

void GameManager::StartChallenge() {
  ClearLevelData();
  int c = GetInt("challengeLevel");
  CurrentLevel(c);
  _builtLevel = c;
  std::shared_ptr<LevelGoods> data;
  ShelveLayout layout;
  if (!PrepareLevel(true, c, data, &layout)) return;
  CreateShelveByData(layout);
  PopulateGoodsToShelve(data);
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

void GameManager::ResetGame() {
  int n = ChooseLevel();
  _builtLevel = n;
  std::shared_ptr<LevelGoods> data;
  if (!PrepareLevel(false, n, data, nullptr)) return;
  PopulateGoodsToShelve(data);
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

void GameManager::ResetChallenge() {
  int c = GetInt("challengeLevel");
  CurrentLevel(c);
  _builtLevel = c;
  std::shared_ptr<LevelGoods> data;
  if (!PrepareLevel(true, c, data, nullptr)) return;
  PopulateGoodsToShelve(data);
  for (Handle<Shelve>& h : lockedShelveList)
    if (h) h->ResetLock();
}

void GameManager::ClearAll3DObject() {
  OnDestroyAllGoods.Raise();
  allGoods.clear();
  shelvesList.clear();
  lockedShelveList.clear();
}

void GameManager::CheckCompleteLevel() {
  // A burst of the last level may end after the board was cleared or while a new deal waits its
  // 200 ms: the empty list then means "not dealt yet", not "won".
  if (shelvesList.empty() || _dealsPending > 0) return;
  if (allGoods.empty() && !isCompleteLevel) {
    isCompleteLevel = true;
    CompleteLevel();
    ClearLevelData();
  }
}

void GameManager::CompleteLevel() {
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(true);
  if (ChestStarBtn* chest = chestStarBtn.get()) chest->SaveDataAfterComplete();
  SetInt("clover", GetInt("clover") + 1);
  if (IsLevelHudShown()) {
    IngameUI* hud = ingameUI.get();
    hud->ShowCompleteAnim();
    hud->timerIsRunning = false;
    hud->StopCombo();
    int u = GetInt("unlockedLevel");
    SetInt("unlockedLevel", u + 1);
    SetInt("randomCurrentLevel", 0);
    Analytics::Instance().LogEvent(fmt::format("complete_level_{}", u));
    SetInt("gold", GetInt("gold") + 10);
  } else if (IsChallengeHudShown()) {
    ChallengeUI* hud = challengeUI.get();
    hud->ShowCompleteAnim();
    hud->timerIsRunning = false;
    hud->StopCombo();
    int c = GetInt("challengeLevel");
    Analytics::Instance().LogEvent(fmt::format("complete_chall_{}", c));
    if (c == GetInt("unlockedChalLevel")) SetInt("unlockedChalLevel", c + 1);
    if (Store() && c >= 1) {
      float T = hud->TimeRemaining();
      std::vector<float>& list = Store()->Get<std::vector<float>>("challengeCompleteTimes");
      if (static_cast<int>(list.size()) < c)
        list.push_back(T);
      else if (list[c - 1] == 0 || list[c - 1] < T)
        list[c - 1] = T;
    }
    SetInt("gold", GetInt("gold") + 50 * c + 50);
  }
}

Task<> GameManager::RemoveAllShelve() {
  std::vector<Shelve*> order;
  for (Handle<Shelve>& h : shelvesList)
    if (h) order.push_back(h.get());
  std::stable_sort(order.begin(), order.end(), [](Shelve* a, Shelve* b) {
    return a->transform()->position().y > b->transform()->position().y;
  });
  for (size_t i = 0; i < order.size(); ++i) {
    Shelve* sh = order[i];
    const glm::vec3 P = sh->transform()->position();
    const glm::vec3 E{P.x == 0 ? -4.0f : 4.0f * P.x, -25.0f, -4.0f};
    const glm::vec3 C1 = P + glm::vec3(0, 10, 0), C2{E.x, -15.0f, -4.0f};
    const float sign = P.x > 0 ? 1.0f : -1.0f;
    Handle<Shelve> hs(sh);
    Sequence sweep = NewSequence();
    sweep.SetTarget(sh->gameObject());
    sweep.AppendInterval(0.15f * static_cast<float>(i));
    sweep.Append(TweenValue(0.0f, 1.0f, 1.5f, [hs, P, C1, C2, E, sign](float f) {
      if (Shelve* t = hs.get()) {
        t->transform()->SetPosition(CubicBezierPoint(P, C1, C2, E, f));
        t->transform()->SetEulerAngles({0.0f, 0.0f, sign * 30.0f * f});
        Vibration::LightVibrate();
      }
    }));
  }
  co_await Wait(static_cast<int>(shelvesList.size()) * 150 + 500);
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("WellDoneUI");
  co_await Wait(1000);
  isCompleteLevel = false;
  if (BlockUI* block = BlockUI::Instance()) block->SetActive(false);
}

bool GameManager::HasMove() {
  for (Handle<Shelve>& h : shelvesList) {
    Shelve* sh = h.get();
    if (sh && sh->GetSurfaceGoods().size() <= 2 && !sh->lockStatus() && sh->shelveType != 1) return true;
  }
  return false;
}

bool GameManager::MatchPending() const {
  // A matched row leaves allGoods at once but stays in its shelf's front row for 200 ms; a check
  // that runs meanwhile must count the room it is about to free, or a move that both advances a
  // layer and completes a triple would lose the level.
  for (const Handle<Shelve>& h : shelvesList) {
    Shelve* sh = h.get();
    if (!sh || sh->goodsInLayerList.empty()) continue;
    const auto& row = sh->goodsInLayerList[0];
    if (row.size() != 3) continue;
    bool leaving = true;
    for (const Handle<Goods>& g : row)
      if (g && std::find(allGoods.begin(), allGoods.end(), g) != allGoods.end()) leaving = false;
    if (leaving) return true;
  }
  return false;
}

void GameManager::CheckGameOver() {
  if (!HasMove() && !MatchPending()) {
    GameOver();
    ClearLevelData();
  }
}

void GameManager::GameOver() {
  if (LevelHud* hud = ShownHud()) hud->ShowGameOver();
}

void GameManager::Timeup() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("TimeUpUI");
  ClearLevelData();
}

std::string GameManager::GetTitleCompleteStr() const {
  LevelHud* hud = ShownHud();
  return hud ? hud->levelText() : "";
}

Task<> GameManager::TestHammerFunc() {
  co_await Wait(200);
  PlaySfx(SFX_NAME::HAMMER_SOUND);
  std::vector<Goods*> front;
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* sh = h.get())
      for (Handle<Goods>& g : sh->GetSurfaceGoods())
        if (g) front.push_back(g.get());
  if (front.empty()) co_return;
  const int t = front[static_cast<size_t>(rng.Next(static_cast<int>(front.size())))]->type;
  std::vector<Handle<Goods>> targets;
  for (Handle<Goods>& g : allGoods)
    if (g && g->type == t && targets.size() < 3) targets.push_back(g);
  int i = -1;
  for (Handle<Goods>& h : targets) {
    Goods* g = h.get();
    // A good the player holds belongs to the hammer now: the drag ends here, or the release would
    // send it home (or onto a shelf) from under the hammer's flight.
    if (_currentGood == h) _currentGood.Reset();
    g->gameObject()->SetActive(true);
    g->transform()->SetParent(Root3D ? &Root3D->transform() : nullptr);
    g->SwitchColor(true, false);
    KillTweens(g->gameObject());
    std::erase(allGoods, h);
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
  SpawnBurst({0.0f, 0.0f, -6.0f});
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* sh = h.get()) sh->UpdateLayerList();
}

void GameManager::RewardTimeup() {
  if (LevelHud* hud = ShownHud()) hud->TimeRemaining(hud->TimeRemaining() + 120);
  Analytics::Instance().LogEvent("time_up_ads");
  if (UIManager* ui = UIManager::Instance()) ui->HideDialog("TimeUpUI");
}

void GameManager::RewardAddTime() {
  if (LevelHud* hud = ShownHud()) hud->AddTime();
}

void GameManager::RewardOpenLockedShelve() {
  if (_currentLockedShelve < 0 || _currentLockedShelve >= static_cast<int>(lockedShelveList.size())) {
    Log::Error("No locked shelf {} to open", _currentLockedShelve);
    return;
  }
  if (Shelve* sh = lockedShelveList[static_cast<size_t>(_currentLockedShelve)].get()) sh->OpenAllLock();
}

void GameManager::RewardFullSlot() {
  int moved = 0;
  for (Handle<Shelve>& h : shelvesList)
    if (Shelve* sh = h.get()) moved += sh->RelocateGoods();
  if (moved == 0) Log::Warning("Full-board rescue: no open plain or sliding shelf has a full front row");
}

}  // namespace qm
