/*
 * Lets a designer lay out shelves with the pointer, save and load the layout, deal goods onto it
 * and have the result checked in the background. Update collects a finished check and passes the
 * first touch to Touched, which drags, selects or places shelves, while LateUpdate fits the yellow
 * frame around the selected one. The shelves under Root3D are the working state; the builder's own
 * list is refreshed from them before a save or a random deal. Deal keeps its line in lastLine,
 * which Check needs, and Clear forgets it again.
 */
#include "game/scenes/LevelEditor.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/GameManager.h"
#include "game/board/Goods.h"
#include "game/board/LevelData.h"
#include "game/board/MovingShelve.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/Shelve.h"
#include "game/board/ShelveRecords.h"
#include "game/board/SingleShelve.h"
#include "game/board/solver/BoardFrame.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/board/solver/LevelVerdict.h"
#include "game/scenes/BoardScene.h"

namespace qm {

namespace {

// The frame around the selected shelf: four bars in front of the shelf, drawn unlit so it reads
// on any shelf colour.
constexpr float kFrameBar = 0.18f;
// Measured from the shelf's drawn box to the middle of a bar; a bar is 0.18 thick, so 0.2 - 0.09 =
// 0.11 of clear space remains.
constexpr float kFrameMargin = 0.2f;

// The shelf templates as the editor places them: a sliding shelf stands still, so it is laid out
// and saved where the designer put it (in play it drifts from there).
Template StillShelfTemplate(int type) {
  Template base = MakeShelfTemplate(type);
  // The base template is captured by value, so the new one can still build from it after this
  // function returns. The shelf is built in full first, because the component to disable exists
  // only then.
  return Template(base.name(), [base](Object& root) {
    base.Build(root);
    if (auto* moving = root.GetComponent<MovingShelve>()) moving->SetEnabled(false);
  });
}

Object* MakeSelectionMark(Scene& scene) {
  // Static, so the material and mesh are made once and shared by the four bars and by marks made
  // later. The bars are created as top, bottom, left, right, and LateUpdate places them by that
  // child order, so change both together.
  static auto mat = Material::Make("EditorSelection", {1.0f, 0.8f, 0.1f, 1.0f}, "unlit");
  static auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
  Object* mark = scene.CreateObject("Selection");
  for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
    auto* r = scene.CreateObject(side, mark)->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(mat);
  }
  mark->SetActive(false);
  return mark;
}

// The shelf's own drawn box in world space: its frame and back, not its goods or lock cover.
void AddDrawnBounds(const Transform& t, const Object* skip, Bounds& out, bool& any) {
  const Object* o = t.gameObject();
  // Returning here also prunes the children, so whatever hangs below the lock cover or a good is
  // left out of the box as well.
  if (o == skip || !o->activeInHierarchy() || o->GetComponent<Goods>()) return;
  if (const auto* r = o->GetComponent<MeshRenderer>(); r && r->mesh) {
    const Bounds b = r->mesh->GetBounds().Transformed(t.localToWorldMatrix());
    // The first box found replaces out instead of joining it; otherwise the starting value of out
    // would stretch the result.
    out.min = any ? glm::min(out.min, b.min) : b.min;
    out.max = any ? glm::max(out.max, b.max) : b.max;
    any = true;
  }
  for (const Transform* c : t.children()) AddDrawnBounds(*c, skip, out, any);
}

// Rounds x and y to the nearest multiple of kSnap, halves away from zero, and forces z to 0, the
// plane BoardPoint works on.
glm::vec3 Snapped(const glm::vec3& at) {
  auto snap = [](float v) { return std::round(v / LevelEditor::kSnap) * LevelEditor::kSnap; };
  return {snap(at.x), snap(at.y), 0.0f};
}

}  // namespace

const char* LevelEditor::TypeName(int type) { return ShelfKindOf(type).name; }
std::string LevelEditor::LayoutFile() { return Builder::BuilderPath(); }
std::string LevelEditor::GoodsFile() { return Builder::MapperPath(); }

// Holds one message at a time, so in a chain of calls the last one is what stays: Load's summary
// replaces those of Clear and FrameAsInPlay, though each is logged.
void LevelEditor::Status(const std::string& text) {
  status = text;
  Log::Info("editor: {}", text);
}

// ---- The board ----

std::vector<Shelve*> LevelEditor::Shelves() const {
  // Only direct children of Root3D count, and those already marked for destruction are passed
  // over. The order is child order, which is how Deal pairs shelves with the entries of a goods
  // line.
  std::vector<Shelve*> out;
  if (Object* root = Root3D.get())
    for (Transform* c : root->transform().children())
      if (Shelve* s = c->gameObject()->GetComponent<Shelve>())
        if (!c->gameObject()->destroyPending()) out.push_back(s);
  return out;
}

// Returns null without a root or builder, or if the template yields no shelf. currentType indexes
// shelvePrefabs, which Build fills with one entry per shelf kind; ChooseType clamps to that range.
Shelve* LevelEditor::Place(const glm::vec3& at) {
  Object* root = Root3D.get();
  if (!root || !builder) return nullptr;
  // Snapped, so the recorded layout reads back exactly.
  const glm::vec3 p = Snapped(at);
  Object* o = scene()->Instantiate(builder->shelvePrefabs[currentType], p, glm::quat(1, 0, 0, 0), root);
  Shelve* s = o ? o->GetComponent<Shelve>() : nullptr;
  if (!s) return nullptr;
  // Only shelves placed here enter the undo list; those made by Load do not, so Undo cannot take
  // them back.
  _placed.push_back(s);
  selected = s;
  Status(fmt::format("Placed a {} shelf at ({:g}, {:g})", TypeName(currentType), p.x, p.y));
  return s;
}

// A null shelf clears the selection and leaves the status text as it was.
void LevelEditor::Select(Shelve* shelf) {
  selected = shelf;
  if (!shelf) return;
  const glm::vec3 p = shelf->transform()->position();
  Status(fmt::format("Selected the {} shelf at ({:g}, {:g}){}", TypeName(shelf->shelveType), p.x, p.y,
                     shelf->maxLock > 0 ? fmt::format(", locked for {} matches", shelf->maxLock) : ""));
}

void LevelEditor::ChooseType(int type) {
  currentType = std::clamp(type, 0, static_cast<int>(ShelfKinds().size()) - 1);
  Status(fmt::format("Clicks on the board place {} shelves", TypeName(currentType)));
}

Shelve* LevelEditor::ShelfAt(const glm::vec2& screen) const {
  Camera* cam = Camera::main();
  RaycastHit hit;
  if (!cam || !Physics::Raycast(cam->ScreenPointToRay(screen), hit)) return nullptr;
  // A locked shelf is hit through its glass, a child of the shelf.
  for (Object* o = hit.gameObject(); o;
       o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
    if (Shelve* s = o->GetComponent<Shelve>()) return s;
  return nullptr;
}

// Finds where the ray through a screen point meets the board. On false, at is left untouched:
// there is no camera, the ray runs parallel to the board, or the board lies behind it.
bool LevelEditor::BoardPoint(const glm::vec2& screen, glm::vec3& at) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Ray ray = cam->ScreenPointToRay(screen);
  // The board plane z = 0.
  if (std::fabs(ray.direction.z) < 1e-6f) return false;
  // Solves origin.z + t * direction.z = 0. From z = -30 with direction.z = 0.6, t is 50.
  const float t = -ray.origin.z / ray.direction.z;
  if (t <= 0) return false;
  at = ray.origin + ray.direction * t;
  return true;
}

void LevelEditor::Click(const glm::vec2& screen) {
  if (Shelve* s = ShelfAt(screen)) {
    Select(s);
    return;
  }
  glm::vec3 at;
  if (BoardPoint(screen, at)) Place(at);
}

void LevelEditor::Touched(const Touch& touch) {
  glm::vec3 at;
  switch (touch.phase) {
    case TouchPhase::Began:
      _dragMoved = false;
      // Looked up before Click, which may place a new shelf under the pointer; a shelf placed by
      // this press is therefore not dragged by it.
      _dragging = ShelfAt(touch.position);
      if (Shelve* s = _dragging.get(); s && BoardPoint(touch.position, at))
        _dragOffset = s->transform()->position() - at;
      else
        _dragging = Handle<Shelve>();
      Click(touch.position);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A shelf pressed on follows the pointer, snapped, keeping where it was taken hold of.
      if (Shelve* s = _dragging.get(); s && BoardPoint(touch.position, at)) {
        // Adding the offset stops the shelf from jumping to the pointer. A shelf at (2, 1) taken
        // hold of at (2.3, 1.1) has offset (-0.3, -0.1), so a pointer at (5.3, 1.1) asks for (5,
        // 1) before snapping.
        const glm::vec3 p = Snapped(at + _dragOffset);
        // Snapped positions change in steps, so small movements within one step neither move the
        // shelf nor count as a drag.
        if (p != s->transform()->position()) {
          s->transform()->SetPosition(p);
          _dragMoved = true;
        }
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // A cancelled touch ends like a lifted one: the shelf stays where it was dragged.
      if (Shelve* s = _dragging.get(); s && _dragMoved) {
        const glm::vec3 p = s->transform()->position();
        Status(fmt::format("Moved the shelf to ({:g}, {:g})", p.x, p.y));
      }
      _dragging = Handle<Shelve>();
      break;
  }
}

// Takes back the newest placed shelf that still exists, dropping entries whose shelf is gone or
// about to go. It reverses placing only, not moves or locks.
bool LevelEditor::Undo() {
  while (!_placed.empty()) {
    Shelve* s = _placed.back().get();
    _placed.pop_back();
    if (!s || s->gameObject()->destroyPending()) continue;
    // Position and type are read before the shelf is destroyed, since the message below needs
    // them.
    const glm::vec3 p = s->transform()->position();
    const int type = s->shelveType;
    scene()->Destroy(s->gameObject());
    selected = _placed.empty() ? Handle<Shelve>() : _placed.back();
    Status(fmt::format("Took back the {} shelf at ({:g}, {:g})", TypeName(type), p.x, p.y));
    return true;
  }
  Status("Nothing to undo: no shelf placed since the board was cleared or loaded");
  return false;
}

// Applies the same test as Undo, so the count equals the number of times Undo can still succeed.
int LevelEditor::UndoCount() const {
  return static_cast<int>(std::count_if(_placed.begin(), _placed.end(), [](const Handle<Shelve>& h) {
    return h.get() && !h->gameObject()->destroyPending();
  }));
}

void LevelEditor::Clear() {
  // Walks a copy of the child list, so destroying a child cannot disturb the loop.
  if (Object* root = Root3D.get())
    for (Transform* c : std::vector<Transform*>(root->transform().children()))
      scene()->Destroy(c->gameObject());
  // Emptied before FrameAsInPlay, which reads this list to decide whether there is a layout to
  // frame.
  if (builder) builder->shelvesList.clear();
  _placed.clear();
  selected = Handle<Shelve>();
  // Without a line Check refuses to start, so goods from the old board are not checked against a
  // new layout.
  lastLine.clear();
  FrameAsInPlay();
  Status("Cleared the board");
}

void LevelEditor::FrameAsInPlay() {
  Camera* cam = Camera::main();
  if (!cam) return;
  // The shelves being destroyed by a clear still stand until the frame ends: none counts then.
  const std::vector<ShelveData> layout =
      builder && !builder->shelvesList.empty() ? Layout() : std::vector<ShelveData>{};
  // The builder's list only decides whether a layout is passed; the records themselves come from
  // the shelves under Root3D. With an empty list the camera is framed for no shelves.
  const LayoutGeometry::Camera c = LayoutGeometry::Frame(layout);
  cam->transform()->SetPosition({c.x, c.y, c.z});
  Status(fmt::format("Framed as in play: the camera at ({:g}, {:g}, {:g})", c.x, c.y, c.z));
}

// ---- The selected shelf ----

void LevelEditor::ShowLock(Shelve& shelf) {
  // Brings the shelf's lock display in line with maxLock, so callers set maxLock first. The reset
  // is done only for a shelf that has a lock.
  shelf.lockStatus(shelf.maxLock > 0);
  if (shelf.maxLock > 0) shelf.ResetLock();
}

bool LevelEditor::SetLock(int count) {
  Shelve* s = selected.get();
  if (!s) {
    Status("Select a shelf first: click it on the board");
    return false;
  }
  // Zero means unlocked, and a negative count becomes zero; counts above kMaxLock are cut to it.
  s->maxLock = std::clamp(count, 0, kMaxLock);
  ShowLock(*s);
  Status(s->maxLock ? fmt::format("The shelf opens after {} matches", s->maxLock) : "The shelf is unlocked");
  return true;
}

bool LevelEditor::MoveSelected(const glm::vec2& position) {
  Shelve* s = selected.get();
  if (!s) {
    Status("Select a shelf first: click it on the board");
    return false;
  }
  // Snapped like a dragged shelf, so a typed position may end up slightly off the numbers given.
  const glm::vec3 p = Snapped({position, 0.0f});
  s->transform()->SetPosition(p);
  Status(fmt::format("Moved the shelf to ({:g}, {:g})", p.x, p.y));
  return true;
}

// ---- The builder's files ----

bool LevelEditor::Save() {
  if (!builder) return false;
  // Gathers the shelves afresh, because Place and Undo do not update the builder's list
  // themselves.
  builder->AddShelvesToList();
  std::string error;
  if (!builder->AddShelvePosition(&error)) {
    Status("Not saved: " + error);
    return false;
  }
  Status(fmt::format("Saved {} shelves to {}", builder->shelvesList.size(), LayoutFile()));
  return true;
}

bool LevelEditor::Load() {
  if (!builder) return false;
  // Clearing comes before reading, so a failed load leaves an empty board, not the previous one.
  Clear();
  std::string error;
  std::vector<ShelveData> records;
  if (!Builder::ReadShelvePosition(records, &error)) {
    Status("Not loaded: " + error);
    return false;
  }
  builder->CreateShelveByData(records);
  // The builder leaves locks to the game's build; here they come back with their shelves, so a
  // loaded layout saves again as it was read.
  for (const Handle<Shelve>& h : builder->shelvesList)
    if (Shelve* s = h.get()) {
      const ShelveData& d = records[static_cast<size_t>(s->shelveIndex)];  // the record it was made from
      // The locked flag decides: a record that is not locked gets 0 whatever its lockCount says.
      s->maxLock = d.locked ? d.lockCount : 0;
      ShowLock(*s);
    }
  // Clear framed the empty board, so the camera is set again now that the shelves exist.
  FrameAsInPlay();
  Status(fmt::format("Loaded {} shelves from {}", builder->shelvesList.size(), LayoutFile()));
  return true;
}

// ---- Goods and the check ----

std::vector<ShelveData> LevelEditor::Layout() const {
  std::vector<Handle<Shelve>> shelves;
  for (Shelve* s : Shelves()) shelves.push_back(s);
  return ShelvesToRecords(shelves, ShelveLocks::Keep);
}

bool LevelEditor::DealRandom() {
  if (!builder) return false;
  builder->AddShelvesToList();
  if (builder->shelvesList.empty()) {
    Status("Place shelves first: click the board");
    return false;
  }
  std::string error;
  if (!builder->CreateItemsMap(&error)) {
    Status("No goods written: " + error);
    return false;
  }
  // The goods are read back from the file just written, so what is dealt is what the file holds.
  const ReadResult mapper = ReadWholeFile(GoodsFile());
  if (!mapper) {
    Status(mapper.error);
    return false;
  }
  std::string line, why;
  if (!Builder::ReadItemsLine(*mapper.text, line, why)) {
    Status(fmt::format("{}: {}", GoodsFile(), why));
    return false;
  }
  // Check runs only if the deal succeeded. The result is also false when an earlier check is still
  // running, although the new goods are then already on the board.
  return Deal(line) && Check();
}

bool LevelEditor::Deal(const std::string& line) {
  LevelGoods goods;
  std::string err;
  // Only the first part of the split line is used. It is parsed before anything on the board
  // changes, so an unreadable line leaves the goods and lastLine as they were.
  if (!LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], goods, err, "goods line", 1)) {
    Status("The goods line does not read: " + err);
    return false;
  }
  const std::vector<glm::vec3> spots{GameManager::SpotPosition(0), GameManager::SpotPosition(1),
                                     GameManager::SpotPosition(2)};
  const std::vector<Shelve*> shelves = Shelves();
  for (size_t k = 0; k < shelves.size(); ++k) {
    Shelve* s = shelves[k];
    for (Transform* c : std::vector<Transform*>(s->transform()->children()))
      if (c->gameObject()->GetComponent<Goods>()) scene()->Destroy(c->gameObject());
    s->goodsInLayerList.clear();
    // The shelf has been emptied by now, so shelves beyond the end of the line stay empty; entries
    // beyond the last shelf are ignored.
    if (k >= goods.size()) continue;
    for (size_t col = 0; col < goods[k].size(); ++col)
      for (size_t row = 0; row < goods[k][col].size() && row < LevelData::kSpotsPerLayer; ++row) {
        const int v = goods[k][col][row];
        if (v == 0) continue;
        const int t = LevelData::TypeOf(v);
        // The type indexes goodTemplates, which Build fills in catalogue order; a type without a
        // template leaves its spot empty.
        if (t < 0 || t >= static_cast<int>(goodTemplates.size())) continue;
        Object* g = scene()->Instantiate(goodTemplates[t], glm::vec3(0), glm::quat(1, 0, 0, 0), Root3D.get());
        if (Goods* good = g ? g->GetComponent<Goods>() : nullptr)
          s->FillGoods(good, spots, static_cast<int>(row), static_cast<int>(col), t);
      }
    // As the deal does: a counter shelf counts the goods it was given.
    if (auto* single = dynamic_cast<SingleShelve*>(s)) single->SetMaxCap(static_cast<int>(goods[k].size()));
    // Called once the whole shelf is filled, so it works from the complete set of goods.
    s->UpdateLayerList();
  }
  lastLine = line;
  // With 5 shelves and 3 entries this reports 3, the pairs actually dealt.
  Status(fmt::format("Dealt the goods line onto {} shelves", std::min(shelves.size(), goods.size())));
  return true;
}

bool LevelEditor::Check() {
  if (Checking()) return false;
  if (lastLine.empty()) {
    Status("No goods dealt yet: deal random goods or type a goods line");
    return false;
  }
  LevelGoods goods;
  std::string err;
  if (!LevelData::TranslatePieces(LevelData::SplitMapData(lastLine)[0], goods, err, "goods line", 1)) {
    Status("The goods line does not read: " + err);
    return false;
  }
  // Kept after the check starts, so ReportIsStale can tell whether the board has changed since.
  _checkedLayout = Layout();
  LevelChecker::Options o;
  o.nodeLimit = 300'000;
  o.playouts = 150;
  // Every board the deal can make, so the verdict names each weekly good that fails.
  o.stopAtFirstFault = false;
  // On a worker, so the window stays live; the copies keep it independent of the scene.
  _check = std::async(std::launch::async,
                      [checker = LevelChecker(catalogue, o), goods, layout = _checkedLayout, n = checkLevel] {
                        return checker.CheckLevel(goods, layout, false, n);
                      });
  Status(fmt::format("Checking the goods on {} shelves as level {} ...", _checkedLayout.size(), checkLevel));
  return true;
}

// Compares layouts by value, so moving a shelf and putting it back makes the report current again.
// Goods are not compared: a new deal on the same layout does not make it stale.
bool LevelEditor::ReportIsStale() const { return hasReport && Layout() != _checkedLayout; }

void LevelEditor::Update() {
  // The valid test must come first, since waiting on an empty future is undefined. The zero wait
  // polls without blocking, and get empties the future, so each report is taken once.
  if (_check.valid() && _check.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    report = _check.get();
    hasReport = true;
    verdict = LevelVerdict::Describe(report, catalogue);
    Status(verdict);
  }
  if (Input::touchCount() > 0) Touched(Input::GetTouch(0));
}

void LevelEditor::LateUpdate() {
  Object* mark = selectionMark.get();
  if (!mark) return;
  Shelve* s = selected.get();
  const bool show = s && !s->gameObject()->destroyPending();
  mark->SetActive(show);
  if (!show) return;
  // Sized from what the shelf draws, so it follows the shelf's look.
  Bounds b;
  bool any = false;
  AddDrawnBounds(*s->transform(), s->lockObject(), b, any);
  // With nothing drawn, a box of 4.6 x 2.6 x 1 around the shelf's position stands in, which gives
  // a frame of 5.0 x 3.0.
  if (!any)
    b = {s->transform()->position() - glm::vec3(2.3f, 1.3f, 0.5f),
         s->transform()->position() + glm::vec3(2.3f, 1.3f, 0.5f)};
  const glm::vec3 centre = b.Center();
  const float w = b.Size().x + 2 * kFrameMargin, h = b.Size().y + 2 * kFrameMargin;
  mark->transform().SetPosition({centre.x, centre.y, b.min.z - kFrameBar});
  const std::vector<Transform*>& bars = mark->transform().children();
  // Rows follow the bars' creation order. The horizontal bars are one bar thickness longer than
  // the frame's width, which fills the corners where they meet the vertical ones.
  const glm::vec3 place[4][2] = {{{0, h / 2, 0}, {w + kFrameBar, kFrameBar, kFrameBar}},
                                 {{0, -h / 2, 0}, {w + kFrameBar, kFrameBar, kFrameBar}},
                                 {{-w / 2, 0, 0}, {kFrameBar, h, kFrameBar}},
                                 {{w / 2, 0, 0}, {kFrameBar, h, kFrameBar}}};
  for (size_t i = 0; i < bars.size() && i < 4; ++i) {
    bars[i]->SetLocalPosition(place[i][0]);
    bars[i]->SetLocalScale(place[i][1]);
  }
}

void LevelEditor::OnDestroy() {
  // A check still running finishes before the scene goes (the future's wait); its report is dropped.
  if (_check.valid()) _check.wait();
}

LevelEditor* LevelEditor::Build(Scene& scene) {
  Object* camObject = scene.CreateObject("BoardCamera");
  // The tag is what lets Camera::main() find this camera for picking and framing.
  camObject->SetTag(Camera::kMainCameraTag);
  camObject->transform().SetPosition({BoardFrame::kCameraX, BoardFrame::kCameraY, BoardFrame::kCameraZ});
  camObject->AddComponent<Camera>()->fieldOfView = 16.5f;
  Object* root = scene.CreateObject("Root3D");
  auto* builder = scene.CreateObject("Builder")->AddComponent<Builder>();
  builder->Root3D = root;
  for (const ShelfKindDef& kind : ShelfKinds())
    builder->shelvePrefabs.push_back(StillShelfTemplate(kind.Value()));
  auto* editor = scene.CreateObject("LevelEditor")->AddComponent<LevelEditor>();
  editor->builder = builder;
  editor->Root3D = root;
  editor->selectionMark = MakeSelectionMark(scene);
  std::string err;
  // Entries that do not read are skipped (and named); the others still deal.
  const ReadResult goods = ReadWholeFile(Folders::Join(Folders::Data(), "goods.json"));
  if (!goods)
    Log::Error("Goods catalogue: {}", goods.error);
  else if (!GoodsCatalogue::Parse(*goods.text, "goods.json", editor->catalogue, err))
    Log::Error("{}", err);
  // Runs even after a catalogue error: the editor still opens, and goods without a template are
  // skipped when dealing.
  for (const GoodsKind& k : editor->catalogue.normal()) editor->goodTemplates.push_back(MakeGoodTemplate(k));
  editor->status = "Click the board to place a shelf";
  return editor;
}

void LevelEditor::Start(Engine& engine) {
  // The scene must be registered before it can be loaded by name, so these two calls keep this
  // order.
  engine.RegisterScene("Editor", 0, [](Scene& s) { Build(s); });
  engine.LoadSceneNow("Editor");
}

}  // namespace qm
