#include "game/scenes/LevelEditor.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/Goods.h"
#include "game/board/LevelData.h"
#include "game/board/Shelve.h"
#include "game/board/ShelveRecords.h"
#include "game/board/SingleShelve.h"
#include "game/board/solver/BoardFrame.h"
#include "game/board/solver/LevelChecker.h"
#include "game/scenes/BoardScene.h"

namespace qm {

namespace {

constexpr const char* kButtonPrefix = "Button:";
const char* kTypeNames[] = {"Plain", "Counter", "Sliding"};

// The spot table of a shelf's front row (the board's own).
const std::vector<glm::vec3>& Spots() {
  static const std::vector<glm::vec3> spots{{-1.45f, -0.45f, 0}, {0, -0.45f, 0}, {1.45f, -0.45f, 0}};
  return spots;
}

Object* MakeButton(Scene& scene, const std::string& label, const glm::vec3& at) {
  static auto mat = Material::Make("EditorButton", {0.85f, 0.5f, 0.2f, 1.0f});
  Object* o = scene.CreateObject(kButtonPrefix + label);
  o->transform().SetPosition(at);
  o->AddComponent<BoxCollider>(glm::vec3(3.5f, 1.6f, 0.4f));
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(MeshBuilder::Box({3.5f, 1.6f, 0.2f}));
  r->SetSharedMaterial(mat);
  auto* t = scene.CreateObject("Label", o)->AddComponent<TextMesh>();
  t->transform()->SetLocalPosition({0, 0, -0.3f});
  t->text = label;
  t->characterSize = 0.55f;
  return o;
}

}  // namespace

void LevelEditor::Status(const std::string& text) {
  if (TextMesh* t = statusTM.get()) t->text = text;
  Log::Info("editor: {}", text);
}

Shelve* LevelEditor::Place(const glm::vec3& at) {
  Object* root = Root3D.get();
  if (!root || !builder) return nullptr;
  // Snapped to an eighth of a unit, so the recorded layout reads back exactly.
  const glm::vec3 p(std::round(at.x * 8) / 8, std::round(at.y * 8) / 8, 0);
  Object* o = scene()->Instantiate(builder->shelvePrefabs[currentType], p, glm::quat(1, 0, 0, 0), root);
  Shelve* s = o ? o->GetComponent<Shelve>() : nullptr;
  selected = s;
  Status(fmt::format("{} shelf at ({:g}, {:g})", kTypeNames[currentType], p.x, p.y));
  return s;
}

void LevelEditor::Click(const glm::vec2& screen) {
  Camera* cam = Camera::main();
  if (!cam) return;
  Ray ray = cam->ScreenPointToRay(screen);
  RaycastHit hit;
  if (Physics::Raycast(ray, hit)) {
    for (Object* o = hit.gameObject(); o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
      if (o->name().rfind(kButtonPrefix, 0) == 0) {
        Press(o->name().substr(std::string(kButtonPrefix).size()));
        return;
      }
      if (Shelve* s = o->GetComponent<Shelve>()) {
        selected = s;
        Status(fmt::format("selected a {} shelf, lock {}", kTypeNames[std::clamp(s->shelveType, 0, 2)],
                           s->maxLock));
        return;
      }
    }
  }
  // The board plane z = 0.
  if (std::fabs(ray.direction.z) < 1e-6f) return;
  const float t = -ray.origin.z / ray.direction.z;
  if (t > 0) Place(ray.origin + ray.direction * t);
}

void LevelEditor::Update() {
  if (Input::touchCount() == 0) return;
  Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) Click(touch.position);
}

bool LevelEditor::Deal(const std::string& line) {
  LevelGoods goods;
  std::string err;
  if (!LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], goods, err, "mapper.json", 1)) {
    Status(err);
    return false;
  }
  for (size_t k = 0; k < builder->shelvesList.size(); ++k) {
    Shelve* s = builder->shelvesList[k].get();
    if (!s) continue;
    for (Transform* c : std::vector<Transform*>(s->transform()->children()))
      if (c->gameObject()->GetComponent<Goods>()) scene()->Destroy(c->gameObject());
    s->goodsInLayerList.clear();
    if (k >= goods.size()) continue;
    for (size_t col = 0; col < goods[k].size(); ++col)
      for (size_t row = 0; row < goods[k][col].size() && row < 3; ++row) {
        const int v = goods[k][col][row];
        if (v == 0) continue;
        const int t = LevelData::TypeOf(v);
        if (t < 0 || t >= static_cast<int>(goodTemplates.size())) continue;
        Object* g = scene()->Instantiate(goodTemplates[t], glm::vec3(0), glm::quat(1, 0, 0, 0), Root3D.get());
        if (Goods* good = g ? g->GetComponent<Goods>() : nullptr)
          s->FillGoods(good, Spots(), static_cast<int>(row), static_cast<int>(col), t);
      }
    // As the deal does: a counter shelf counts the goods it was given.
    if (auto* single = dynamic_cast<SingleShelve*>(s)) single->SetMaxCap(static_cast<int>(goods[k].size()));
    s->UpdateLayerList();
  }
  return true;
}

std::string LevelEditor::Judge(const std::string& line) {
  std::vector<ShelveData> layout = ShelvesToRecords(builder->shelvesList, ShelveLocks::Keep);
  LevelGoods goods;
  std::string err;
  if (!LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], goods, err, "mapper.json", 1)) return err;
  LevelChecker::Options o;
  o.nodeLimit = 300'000;
  o.playouts = 150;
  o.stopAtFirstFault = true;
  LevelReport r = LevelChecker(catalogue, o).CheckLevel(goods, layout, false, 17);
  std::string verdict = r.faults.empty()
                            ? fmt::format("winnable in {} moves, difficulty {:.0f}", r.winMoves, r.difficulty)
                            : fmt::format("not shippable: {}", r.faults[0]);
  return fmt::format("{} goods, {} kinds: {}", r.goods, r.kinds, verdict);
}

void LevelEditor::Press(const std::string& button) {
  if (!builder) return;
  for (int t = 0; t < 3; ++t)
    if (button == kTypeNames[t]) {
      currentType = t;
      if (TextMesh* m = modeTM.get()) m->text = fmt::format("placing: {}", kTypeNames[t]);
      return;
    }
  if (button == "Lock") {
    if (Shelve* s = selected.get()) {
      s->maxLock = (s->maxLock + 1) % 4;
      Status(fmt::format("selected shelf: lock {}", s->maxLock));
    }
  } else if (button == "Clear") {
    if (Object* root = Root3D.get())
      for (Transform* c : std::vector<Transform*>(root->transform().children()))
        scene()->Destroy(c->gameObject());
    builder->shelvesList.clear();
    Status("board cleared");
  } else if (button == "List") {
    builder->AddShelvesToList();
    Status(fmt::format("Add shelve {}", builder->shelvesList.size()));
  } else if (button == "Save") {
    builder->AddShelvesToList();
    builder->AddShelvePosition();
    Status(fmt::format("{} written", Builder::BuilderPath()));
  } else if (button == "Rebuild") {
    Press("Clear");
    builder->RebuildShelvePosition();
    Status(fmt::format("{} shelves rebuilt", builder->shelvesList.size()));
  } else if (button == "Items" || button == "Check") {
    if (button == "Items") {
      builder->AddShelvesToList();
      builder->CreateItemsMap();
      const ReadResult mapper = ReadWholeFile(Builder::MapperPath());
      if (!mapper) {
        Status(mapper.error);
        return;
      }
      std::string why;
      if (!Builder::ReadItemsLine(*mapper.text, lastLine, why)) {
        Status(fmt::format("{}: {}", Builder::MapperPath(), why));
        return;
      }
      if (!Deal(lastLine)) return;
    }
    if (lastLine.empty()) {
      Status("no goods line yet: press Items");
      return;
    }
    Status(Judge(lastLine));
  }
}

LevelEditor* LevelEditor::Build(Scene& scene) {
  Object* camObject = scene.CreateObject("BoardCamera");
  camObject->SetTag(Camera::kMainCameraTag);
  camObject->transform().SetPosition({BoardFrame::kCameraX, BoardFrame::kCameraY, BoardFrame::kCameraZ});
  camObject->AddComponent<Camera>()->fieldOfView = 16.5f;
  Object* root = scene.CreateObject("Root3D");
  auto* builder = scene.CreateObject("Builder")->AddComponent<Builder>();
  builder->Root3D = root;
  for (int t = 0; t < 3; ++t) builder->shelvePrefabs.push_back(MakeShelfTemplate(t));
  auto* editor = scene.CreateObject("LevelEditor")->AddComponent<LevelEditor>();
  editor->builder = builder;
  editor->Root3D = root;
  std::string err;
  // Entries that do not read are skipped (and named); the others still deal.
  const ReadResult goods = ReadWholeFile(std::string(QM_ASSETS_DIR) + "/goods.json");
  if (!goods)
    Log::Error("Goods catalogue: {}", goods.error);
  else if (!GoodsCatalogue::Parse(*goods.text, "goods.json", editor->catalogue, err))
    Log::Error("{}", err);
  for (const GoodsKind& k : editor->catalogue.normal()) editor->goodTemplates.push_back(MakeGoodTemplate(k));
  // Buttons above and below the board's rows.
  const char* top[] = {"Plain", "Counter", "Sliding", "Lock", "Clear"};
  const char* bottom[] = {"List", "Save", "Rebuild", "Items", "Check"};
  for (int i = 0; i < 5; ++i) {
    MakeButton(scene, top[i], {-7.6f + 3.8f * i, 29.6f, -1.0f});
    MakeButton(scene, bottom[i], {-7.6f + 3.8f * i, -2.1f, -1.0f});
  }
  auto* status = scene.CreateObject("Status")->AddComponent<TextMesh>();
  status->transform()->SetPosition({0, 27.6f, -1.0f});
  status->characterSize = 0.35f;
  status->text = "click the board to place a shelf";
  editor->statusTM = status;
  auto* mode = scene.CreateObject("Mode")->AddComponent<TextMesh>();
  mode->transform()->SetPosition({0, 26.6f, -1.0f});
  mode->characterSize = 0.3f;
  mode->text = "placing: Plain";
  editor->modeTM = mode;
  return editor;
}

void LevelEditor::Start(Engine& engine) {
  engine.RegisterScene("Editor", 0, [](Scene& s) { Build(s); });
  engine.LoadSceneNow("Editor");
}

}  // namespace qm
