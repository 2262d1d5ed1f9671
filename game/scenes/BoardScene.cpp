#include "game/scenes/BoardScene.h"

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <sstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "game/GameApp.h"
#include "game/board/GameManager.h"
#include "game/board/MovingShelve.h"
#include "game/board/SingleShelve.h"
#include "game/board/Tutorial.h"
#include "game/board/TutorialLevel1.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/IngameUI.h"
#include "game/progression/WeeklyFindManager.h"
#include "game/scenes/art/GoodsArt.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsLog.h"
#include "game/ui/ParticleCallback.h"

namespace qm {

namespace {

constexpr float kShelfWidth = 4.6f;
constexpr float kShelfHeight = 2.6f;
// The board camera: no rotation, looking along +z, at x = 0 and y = 13.75 (half of the drag
// mapping's 27.5). At 120 units the shipped layouts fit a portrait screen at zoomSize 16.5.
constexpr glm::vec3 kCameraPosition{0.0f, 13.75f, -120.0f};

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  if (!ok) return {};
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

TextAsset ReadAsset(const std::string& dir, const std::string& name) {
  bool ok = false;
  TextAsset a{name, ReadFile(Folders::Join(dir, name), ok)};
  if (!ok) Log::Error("Level data: cannot read {}", Folders::Join(dir, name));
  return a;
}

void TagAll(Object& o, const char* tag) {
  o.SetTag(tag);
  for (Transform* c : o.transform().children()) TagAll(*c->gameObject(), tag);
}

Object* Part(Object& parent, const char* name, const glm::vec3& at) {
  Object* o = CreateObject(name, &parent);
  o->transform().SetLocalPosition(at);
  return o;
}

MeshRenderer* Draw(Object& o, Mesh mesh, std::shared_ptr<Material> mat) {
  auto* r = o.AddComponent<MeshRenderer>();
  mesh.MarkChanged();
  r->mesh = std::make_shared<const Mesh>(std::move(mesh));
  r->SetSharedMaterial(std::move(mat));
  return r;
}

// ---- Looks (placeholders until the art replaces them) ----

void ApplyShelfLook(Object& shelf, int shelveType) {
  static auto wood = Material::Make("ShelfWood", {1, 1, 1, 1});
  const glm::vec4 tone = shelveType == 1   ? glm::vec4(0.55f, 0.62f, 0.80f, 1)
                         : shelveType == 2 ? glm::vec4(0.62f, 0.80f, 0.58f, 1)
                                           : glm::vec4(0.80f, 0.62f, 0.42f, 1);
  Draw(*Part(shelf, "Plank", {0.0f, -1.05f, 2.0f}),
       MeshBuilder::RoundedBox({kShelfWidth, 0.25f, 5.0f}, 0.08f, 3, tone), wood);
  Draw(*Part(shelf, "Back", {0.0f, 0.35f, 4.6f}), MeshBuilder::Box({kShelfWidth, 2.9f, 0.2f}, tone * 0.85f),
       wood);
  for (float x : {-kShelfWidth / 2, kShelfWidth / 2})
    Draw(*Part(shelf, "Post", {x, 0.35f, 2.0f}), MeshBuilder::Box({0.18f, 2.9f, 5.0f}, tone * 0.9f), wood);
}

// The lock's parts break with "animation" (chains, glass) and "broken" (the padlock).
void AddLockAnimation(Object& o, const char* part) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  auto& data = cache[part];
  if (!data) {
    auto d = std::make_shared<SkeletonData>(part);
    d->SetSetupEffect({"whole", {1, 1, 1, 1}, {}});
    d->AddAnimation("animation", 0.5f, false, {"break", {1, 1, 1, 1}, {}});
    d->AddAnimation("broken", 0.5f, false, {"break", {1, 0.9f, 0.4f, 1}, {}});
    data = d;
  }
  o.AddComponent<SkeletonAnimation>(data);
}

}  // namespace

// ---- Templates ----

Template MakeShelfTemplate(int shelveType) {
  return Template(fmt::format("Shelve{}", shelveType), [shelveType](Object& root) {
    root.SetName("Shelve");
    Shelve* sh = shelveType == 1   ? root.AddComponent<SingleShelve>()
                 : shelveType == 2 ? static_cast<Shelve*>(root.AddComponent<MovingShelve>())
                                   : root.AddComponent<Shelve>();
    sh->shelveType = shelveType;
    sh->_boxCollider =
        root.AddComponent<BoxCollider>(glm::vec3(kShelfWidth, kShelfHeight, 1.0f), glm::vec3(0, 0.15f, 0));
    ApplyShelfLook(root, shelveType);

    // Lock cover: Lock / Cover / Glass, the glass three levels below the shelf with its own collider.
    Object* lock = Part(root, "Lock", {0.0f, 0.0f, -1.2f});
    Object* cover = Part(*lock, "Cover", {0.0f, 0.0f, 0.0f});
    Object* glass = Part(*cover, "Glass", {0.0f, 0.15f, 0.0f});
    glass->AddComponent<BoxCollider>(glm::vec3(kShelfWidth, kShelfHeight, 0.2f));
    static auto glassMat = Material::Make("Glass", {0.75f, 0.9f, 1.0f, 0.45f}, "glass");
    static auto chainMat = Material::Make("Chain", {0.55f, 0.55f, 0.6f, 1.0f});
    static auto padlockMat = Material::Make("Padlock", {0.95f, 0.75f, 0.2f, 1.0f});
    Draw(*glass, MeshBuilder::Box({kShelfWidth, kShelfHeight, 0.05f}), glassMat);
    Object* chain1 = Part(*cover, "Chain1", {0.0f, 0.15f, -0.15f});
    chain1->transform().SetLocalEulerAngles({0, 0, 28});
    Draw(*chain1, MeshBuilder::Box({5.2f, 0.22f, 0.1f}), chainMat);
    Object* chain2 = Part(*cover, "Chain2", {0.0f, 0.15f, -0.15f});
    chain2->transform().SetLocalEulerAngles({0, 0, -28});
    Draw(*chain2, MeshBuilder::Box({5.2f, 0.22f, 0.1f}), chainMat);
    Object* padlock = Part(*cover, "Padlock", {0.0f, 0.0f, -0.3f});
    Draw(*padlock, MeshBuilder::RoundedBox({0.9f, 0.8f, 0.3f}, 0.1f, 2), padlockMat);
    AddLockAnimation(*chain1, "Chain");
    AddLockAnimation(*chain2, "Chain");
    AddLockAnimation(*padlock, "Padlock");
    AddLockAnimation(*glass, "Glass");
    sh->_lockObject = lock;
    sh->chain1Anim = chain1->GetComponent<SkeletonAnimation>();
    sh->chain2Anim = chain2->GetComponent<SkeletonAnimation>();
    sh->lockAnim = padlock->GetComponent<SkeletonAnimation>();
    sh->glassAnim = glass->GetComponent<SkeletonAnimation>();
    Object* holder = Part(*lock, "LockCountHolder", {0.0f, -0.05f, -0.5f});
    holder->transform().SetLocalScale({1.8f, 1.8f, 1.0f});
    auto* count = Part(*holder, "LockCount", {0, 0, 0})->AddComponent<TextMesh>();
    count->characterSize = 0.3f;
    sh->lockCountTM = count;
    lock->SetActive(false);

    if (auto* single = dynamic_cast<SingleShelve*>(sh)) {
      auto* counter = Part(root, "Counter", {0.0f, 1.35f, -0.6f})->AddComponent<TextMesh>();
      counter->characterSize = 0.45f;
      counter->text = "0/0";
      single->tmCounter = counter;
    }
    for (Transform* c : root.transform().children()) TagAll(*c->gameObject(), "Shelves");
    root.SetTag("Shelves");
  });
}

Template MakeGoodTemplate(const GoodsKind& kind) {
  // The look is made once, with the templates, never during a deal.
  const GoodsArt::Look look = GoodsArt::LookFor(kind);
  return Template(kind.name, [kind, look](Object& root) {
    root.SetName(fmt::format("Good{}", kind.type));
    Goods* g = root.AddComponent<Goods>();
    g->type = kind.type;
    GoodsArt::ApplyGoodLook(root, *g, look);
  });
}

Template MakeQuestionMarkTemplate() {
  return Template("QuestionMark", [](Object& root) {
    root.SetName("QuestionMark");
    auto* t = root.AddComponent<TextMesh>();
    t->text = "?";
    t->characterSize = 0.8f;
    t->color = {1, 1, 1, 1};
  });
}

Template MakeMergeParticleTemplate() {
  return Template("MergeParticle", [](Object& root) {
    root.SetName("MergeParticle");
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->duration = 0.8f;
    ps->burstCount = 28;
    ps->shape = "star";
    ps->colors = {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.5f, 0.9f, 1.0f, 1.0f}};
    root.AddComponent<ParticleCallback>()->system = ps;
  });
}

// ---- Assets and scene ----

BoardAssets LoadBoardAssets() {
  BoardAssets a;
  bool ok = false;
  const std::string goodsPath = Folders::Join(Folders::Data(), "goods.json");
  std::string text = ReadFile(goodsPath, ok);
  std::string err;
  if (!ok)
    Log::Error("Goods catalogue: cannot read {}", goodsPath);
  else if (!GoodsCatalogue::Parse(text, "goods.json", a.catalogue, err))
    Log::Error("{}", err);
  const std::string dir = GameApp::LevelsFolder();
  a.mapData = ReadAsset(dir, "map.txt");
  a.challMapData = ReadAsset(dir, "chall_map.txt");
  a.shelveData = ReadAsset(dir, "shelves.json");
  a.shelveChallData = ReadAsset(dir, "chall_shelves.json");
  return a;
}

GameManager* BuildBoard(Scene& scene) {
  // Analytics as the player meets it here: JSON lines in the persistent folder.
  Analytics::SetInstance(
      std::make_unique<AnalyticsLog>(Folders::Join(Folders::Persistent(), AnalyticsLog::kFileName)));
  return BuildBoard(scene, LoadBoardAssets());
}

GameManager* BuildBoard(Scene& scene, const BoardAssets& assets) {
  Scene::BuildScope scope(scene);
  Object* camObject = scene.CreateObject("BoardCamera");
  camObject->SetTag(Camera::kMainCameraTag);
  camObject->transform().SetPosition(kCameraPosition);
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 16.5f;
  cam->farClipPlane = 400.0f;

  Object* backdrop = scene.CreateObject("Backdrop");
  backdrop->transform().SetPosition({0.0f, 13.75f, 12.0f});
  backdrop->transform().SetLocalScale(glm::vec3(16.5f / 4.7f));
  auto* bg =
      Draw(*backdrop,
           MeshBuilder::GradientQuad({12.0f, 21.0f}, {0.98f, 0.93f, 0.82f, 1}, {0.93f, 0.80f, 0.66f, 1}),
           Material::Make("Backdrop", {1, 1, 1, 1}, "backdrop"));
  bg->shadowCastingMode = ShadowCastingMode::Off;

  Object* root3D = scene.CreateObject("Root3D");

  // The HUD states the board reads until the HUD screens take them over.
  Object* huds = scene.CreateObject("BoardHuds");
  Object* ingameObject = scene.CreateObject("IngameUI", huds);
  auto* ingame = ingameObject->AddComponent<IngameUI>();
  ingame->backgroundMesh = bg;
  Object* tutorialObject = scene.CreateObject("Tutorial", ingameObject);
  ingame->tutorial = tutorialObject->AddComponent<Tutorial>();
  tutorialObject->SetActive(false);
  ingameObject->SetActive(false);
  Object* challObject = scene.CreateObject("ChallengeUI", huds);
  auto* chall = challObject->AddComponent<ChallengeUI>();
  chall->backgroundMesh = bg;
  challObject->SetActive(false);
  Object* tut1 = scene.CreateObject("TutorialLevel1", huds);
  auto* tutorial1 = tut1->AddComponent<TutorialLevel1>();
  tut1->SetActive(false);
  auto* chest = scene.CreateObject("ChestStarBtn", huds)->AddComponent<ChestStarBtn>();

  if (!WeeklyFindManager::Instance())
    scene.CreateObject("WeeklyFindManager")->AddComponent<WeeklyFindManager>();

  Object* gmObject = scene.CreateObject("GameManager");
  auto* gm = gmObject->AddComponent<GameManager>();
  gm->Root3D = root3D;
  gm->mainCam = cam;
  gm->ingameUI = ingame;
  gm->challengeUI = chall;
  gm->tutorialLevel1 = tutorial1;
  gm->chestStarBtn = chest;
  for (int t = 0; t < 3; ++t) gm->shelvePrefabs.push_back(MakeShelfTemplate(t));
  for (const GoodsKind& k : assets.catalogue.normal()) gm->goodsCollection.push_back(MakeGoodTemplate(k));
  for (const GoodsKind& k : assets.catalogue.challenge())
    gm->unlockedChallGoodsCollection.push_back(MakeGoodTemplate(k));
  gm->greenMat = Material::Make("greenMat", {0.35f, 0.85f, 0.45f, 1.0f}, "mystery");
  gm->questionMark = MakeQuestionMarkTemplate();
  gm->mergeParticlePrefab = MakeMergeParticleTemplate();
  gm->mapData = assets.mapData;
  gm->challMapData = assets.challMapData;
  gm->shelveData = assets.shelveData;
  gm->shelveChallData = assets.shelveChallData;
  return gm;
}

}  // namespace qm
