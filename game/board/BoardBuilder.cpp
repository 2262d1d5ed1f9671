/*
 * Builds a level's board and deals the goods onto it, in two stages that share the live board.
 * First the layout records become shelves and the camera is framed on them; then the shelves are
 * emptied, the goods' looks prepared, and a delayed task hands out the goods. Shelves and goods
 * entries are paired by position alone, so the order of the shelf list must not change between the
 * stages. Recording goes the other way and appends the standing shelves to the layouts file.
 */
#include "game/board/BoardBuilder.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardRules.h"
#include "game/board/MovingShelve.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/ShelveRecords.h"
#include "game/board/SingleShelve.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

namespace {

// On the good's face and inside its outline: behind the front row a "?" standing above its own good
// would float over the good in front and read as that good's.
void PlaceQuestionMark(const Goods& good, Object* mark) {
  const MeshRenderer* goodRenderer = good.mRender.get();
  const MeshRenderer* markRenderer = mark->GetComponentInChildren<MeshRenderer>(true);
  if (!goodRenderer || !goodRenderer->mesh || !markRenderer || !markRenderer->mesh) return;
  const Bounds g = goodRenderer->mesh->GetBounds();
  const Bounds m = markRenderer->mesh->GetBounds();
  if (m.Size().y <= 0.0f) return;
  // The mark takes 85% of the good's height, but grows to 1.3 times its own size at most: a good
  // 1.0 high with a mark 0.5 high asks for 1.7 and gets 1.3.
  const float scale = std::min(1.3f, 0.85f * g.Size().y / m.Size().y);
  mark->transform().SetLocalScale(glm::vec3(scale));
  // The mark's scaled centre is subtracted because its mesh need not be centred on its origin. In
  // depth its far side ends 0.02 short of the good's lowest z, so the two faces do not overlap.
  mark->transform().SetLocalPosition({g.Center().x - scale * m.Center().x,
                                      g.Center().y - scale * m.Center().y,
                                      g.min.z - scale * m.max.z - 0.02f});
}

}  // namespace

void BoardBuilder::CreateShelveByData(const std::vector<ShelveData>& bigData) {
  _live.shelves.clear();
  _live.locked.clear();
  float row = 0;
  int d = -1;
  for (size_t k = 0; k < bigData.size(); ++k) {
    const ShelveData& rec = bigData[k];
    if (rec.type < 0 || rec.type >= static_cast<int>(_look.shelfTemplates.size()))
      continue;  // checked before
    Object* o = Instantiate(_look.shelfTemplates[rec.type], rec.position.AsVector3(), glm::quat(1, 0, 0, 0),
                            _look.root.get());
    Shelve* sh = o->GetComponent<Shelve>();
    if (!sh) {
      Log::Error("Shelf template {} has no shelf component", rec.type);
      Destroy(o);
      continue;
    }
    _live.last = sh;
    // Counts the shelves made so far, not the records: a skipped record leaves no gap in the
    // indices.
    sh->shelveIndex = static_cast<int>(_live.shelves.size());
    sh->shelveType = rec.type;
    sh->lockStatus(rec.locked);
    _live.shelves.push_back(sh);
    if (rec.locked) {
      _live.locked.push_back(sh);
      sh->maxLock = rec.lockCount;
    }
    // Each shelf made sets the view again, so the last one's zoomSize stands. The backdrop grows
    // with it: 4.7 gives scale 1, 9.4 gives 2.
    if (Camera* cam = _look.camera.get()) cam->fieldOfView = rec.zoomSize;
    if (MeshRenderer* bg = _look.backdrop.get())
      bg->transform()->SetLocalScale(glm::vec3(rec.zoomSize / 4.7f));
    if (ShelfKindOf(rec.type).slides) {
      float y = o->transform().position().y;
      // Sliding shelves at one height share a direction, and each change of height flips it.
      // Heights 2, 2, 0 give d = 1, 1, -1; a first row at height 0 equals the starting row and
      // keeps -1. The test is exact, so shelves of a row need identical heights, next to each
      // other in the layout.
      if (y != row) {
        row = y;
        d = -d;
      }
      if (auto* m = dynamic_cast<MovingShelve*>(sh)) m->SetDirection(d == 1);
    }
  }
  FrameCamera(bigData);
}

void BoardBuilder::FrameCamera(const std::vector<ShelveData>& layout) {
  // The camera moves so the shelves fill the screen between the HUD bars; the backdrop keeps its
  // distance in front of the camera, so it covers the screen as it did.
  const LayoutGeometry::Camera c = LayoutGeometry::Frame(layout);
  if (Camera* cam = _look.camera.get()) cam->transform()->SetPosition({c.x, c.y, c.z});
  if (MeshRenderer* bg = _look.backdrop.get())
    bg->transform()->SetPosition({c.x, c.y, c.z + kBackdropDistance});
}

void BoardBuilder::PopulateGoodsToShelve(std::shared_ptr<LevelGoods> data) {
  _live.goods.clear();
  ClearShelves();
  // The looks are made now, with the board: the deal runs in the middle of the level's opening.
  if (data && _look.prepareGood)
    for (int type : KindsOfDeal(*data)) _look.prepareGood(type);
  _dealRun = TaskOwner();
  _deal = DealAfterDelay(std::move(data));
}

TrackRef BoardBuilder::TaskOwner() const { return _level.BoardTasks().TaskOwner(); }

// The pointer is taken by value so that the coroutine's own frame keeps the goods alive across the
// wait. Null data leaves the shelves empty.
Task<> BoardBuilder::DealAfterDelay(std::shared_ptr<LevelGoods> data) {
  co_await Wait(kDealDelayMs);
  if (data) AddGoodsToShelves(*data);
}

void BoardBuilder::ClearShelves() {
  for (Handle<Shelve>& h : _live.shelves) {
    Shelve* sh = h.get();
    if (!sh) continue;
    // The children are copied first, so that destroying them cannot disturb the list being walked.
    std::vector<Object*> children;
    for (Transform* c : sh->transform()->children()) children.push_back(c->gameObject());
    for (Object* c : children) {
      // Children tagged Shelves stay; the rest go, their tweens stopped first so that none runs on
      // a destroyed object.
      if (c->CompareTag("Shelves")) continue;
      KillTweens(c);
      Destroy(c);
    }
  }
}

void BoardBuilder::AddShelvePosition() {
  const std::string path = Folders::Data() + "/allShelvesDataOfLevel.json";
  std::vector<ShelveLayout> levels;
  const ReadResult file = ReadWholeFile(path);
  // A missing file is no error: the recording then starts a new list.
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
  levels.push_back(ShelvesToRecords(_live.shelves, ShelveLocks::Omit));
  // Replaced whole, so a failed write leaves the designer's previous file as it was.
  if (WriteResult w = AtomicFile::Write(path, LevelData::LayoutsToJson(levels)); !w)
    Log::Error("{}", w.error);
}

// ---- The deal ----

const Template* BoardBuilder::GoodTemplate(int type) const {
  // Types from 300 up index the challenge templates, so 305 is challenge template 5. An index past
  // either list gives null, which callers must check.
  if (type >= 300) {
    size_t i = static_cast<size_t>(type - 300);
    return i < _look.challengeGoodTemplates.size() ? &_look.challengeGoodTemplates[i] : nullptr;
  }
  if (type < 0 || static_cast<size_t>(type) >= _look.goodTemplates.size()) return nullptr;
  return &_look.goodTemplates[static_cast<size_t>(type)];
}

// The upper bound passed to the challenge draw, not a plain count: with 10 challenge templates and
// a saved unlock of 25 it is 11. Without a store it is 0 and nothing is mixed in.
int BoardBuilder::ChallengeMixKinds() const {
  DataPersistenceManager* store = DataPersistenceManager::Instance();
  const int m = store ? store->Get(&GameData::unlockedChalLevel) : 0;
  // Only kinds the catalogue has can be drawn, however far the saved unlock count has run.
  return std::min(m, static_cast<int>(_look.challengeGoodTemplates.size()) + 1);
}

// The set drops repeats, so a kind is prepared once. The weekly model is included even when the
// data lacks it, since the deal may swap it in.
std::vector<int> BoardBuilder::KindsOfDeal(const LevelGoods& data) const {
  std::set<int> kinds;
  for (const auto& shelf : data)
    for (const auto& layer : shelf)
      for (int value : layer)
        if (const BoardRules::Token token = BoardRules::ReadToken(value); !token.empty)
          kinds.insert(token.type);
  if (_look.findModel)
    if (const std::optional<int> model = _look.findModel()) kinds.insert(*model);
  for (int i = 1; i < ChallengeMixKinds(); ++i) kinds.insert(300 + i);
  return {kinds.begin(), kinds.end()};
}

void BoardBuilder::AddGoodsToShelves(LevelGoods& data) {
  const std::optional<int> weekly = _look.findModel ? _look.findModel() : std::nullopt;
  const int model = weekly.value_or(-1);
  bool containsFindNumber = !weekly || !GoodTemplate(model) || LevelData::ContainsValue(data, model + 1);
  if (_level.CurrentLevel() <= 2) containsFindNumber = true;
  int addedAmount = 0, copyedIndex = 0;
  size_t count = 0;

  DataPersistenceManager* store = DataPersistenceManager::Instance();
  const int m = store ? store->Get(&GameData::unlockedChalLevel) : 0;
  if (m > 1 && _level.IsLevelHudShown()) {
    const int mm = ChallengeMixKinds();
    std::optional<int> first;
    for (int t : LevelData::GetNumbersAppearingMoreThanTwelveTimes(data)) {
      if (mm <= 1) break;
      // A later draw equal to the first one replaces the value with itself, leaving it alone.
      // Values 5, 8, 12 with draws 302, 304, 302 turn 5 into 302 and 8 into 304, while 12 stays.
      int r = _rng.Next(1, mm) + 300;
      int replacement = r;
      if (!first)
        first = r;
      else if (r == *first)
        replacement = t;
      LevelData::ReplaceFirstSixOccurrences(data, t, replacement);
    }
  }

  for (Handle<Shelve>& h : _live.shelves) {
    Shelve* sh = h.get();
    // A shelf that is gone still uses up its entry, so the shelves after it keep their own goods.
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
        const BoardRules::Token token = BoardRules::ReadToken(entry[col][row]);
        if (token.empty) continue;
        int t = token.type;
        // The first good dealt fixes the kind to swap; it and the next two of that kind become the
        // weekly model. With model 9, types 4, 7, 4, 4, 4 are dealt as 9, 7, 9, 9, 4.
        if (addedAmount == 0) copyedIndex = t;
        if (addedAmount <= 2 && !containsFindNumber && t == copyedIndex) {
          t = model;
          ++addedAmount;
        }
        const Template* tpl = GoodTemplate(t);
        if (!tpl) {
          Log::Error("No good template for type {} (shelf {}, layer {}); the deal stops there", t, count - 1,
                     col);
          // Goods already placed must still reach the live list when the deal stops early.
          GatherAllGoods();
          return;
        }
        Object* o = Instantiate(*tpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), _look.root.get());
        Goods* g = o->GetComponent<Goods>();
        if (!g) {
          Destroy(o);
          continue;
        }
        if (token.mystery) {
          g->mystery = true;
          if (MeshRenderer* r = g->mRender.get()) r->SetSharedMaterial(_look.mysteryMaterial);
          if (_look.questionMark) PlaceQuestionMark(*g, Instantiate(_look.questionMark, o));
        }
        sh->FillGoods(g, _live.spots, static_cast<int>(row), static_cast<int>(col), t);
      }
    }
    if (sh->Kind().oneTokenPerLayer)
      if (auto* single = dynamic_cast<SingleShelve*>(sh)) single->SetMaxCap(static_cast<int>(entry.size()));
    sh->UpdateLayerList();
  }
  GatherAllGoods();
}

// Only appends, so the list has to be emptied before a deal, as PopulateGoodsToShelve does. Empty
// slots are left out.
void BoardBuilder::GatherAllGoods() {
  for (Handle<Shelve>& h : _live.shelves)
    if (Shelve* sh = h.get())
      for (GoodsRow& layer : sh->goodsInLayerList)
        for (Handle<Goods>& g : layer)
          if (g) _live.goods.push_back(g);
}

}  // namespace qm
