/*
 * Builds the play field: templates for shelves, goods and effects, the camera, the backdrop and
 * the GameManager that runs them. Data flows from LoadBoardAssets into DefaultBoardDef, which
 * gathers texts, templates and screen actions in a BoardDef. The caller then adds the view from
 * BuildBoardView and its HUDs, and BuildBoard copies it all onto the GameManager. The view must be
 * filled in first, since BuildBoard takes the GameManager from it. The overload that takes assets
 * does all these steps with bare HUD objects.
 */
#include "game/scenes/BoardScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "game/board/GameManager.h"
#include "game/board/MovingShelve.h"
#include "game/board/ParticleCallback.h"
#include "game/board/SingleShelve.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/Tutorial.h"
#include "game/ingame/TutorialLevel1.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/progression/LifeController.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/EffectsArt.h"
#include "game/scenes/art/GoodsArt.h"
#include "game/scenes/art/LockArt.h"
#include "game/scenes/art/ShelfArt.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseSetup.h"
#include "game/ui/BlockUI.h"
#include "game/ui/UIManager.h"

namespace qm {

namespace {

constexpr float kShelfWidth = 4.6f;
// The touch target covers the shelf from under its board to its top bar.
constexpr float kTouchBottom = -1.15f;
// The height runs from kTouchBottom to the shelf's top, so the collider's centre lies at half
// their sum; change one bound and both follow.
constexpr float kShelfHeight = ShelfArt::kTop - kTouchBottom;
// The board camera before a level frames it (BoardBuilder moves it per layout): no rotation,
// looking along +z.
constexpr glm::vec3 kCameraPosition{0.0f, 13.75f, -120.0f};

// A file that cannot be read is logged and gives an asset with its name and an empty text, so
// loading goes on.
TextAsset ReadAsset(const std::string& dir, const std::string& name) {
  ReadResult file = ReadWholeFile(Folders::Join(dir, name));
  if (!file) Log::Error("Level data: cannot read {} ({})", Folders::Join(dir, name), file.error);
  return TextAsset{name, file ? std::move(*file.text) : std::string()};
}

// Tags the object and, by recursion, everything below it.
void TagAll(Object& o, const char* tag) {
  o.SetTag(tag);
  for (Transform* c : o.transform().children()) TagAll(*c->gameObject(), tag);
}

Object* Part(Object& parent, const char* name, const glm::vec3& at) {
  Object* o = CreateObject(name, &parent);
  o->transform().SetLocalPosition(at);
  return o;
}

}  // namespace

// ---- Templates ----

Template MakeShelfTemplate(int shelveType) {
  // The builder runs later, once per copy, so it captures the type by value.
  return Template(fmt::format("Shelve{}", shelveType), [shelveType](Object& root) {
    root.SetName("Shelve");
    // The kind decides which Shelve class is added. It comes first because the collider and the
    // lock cover below are handed to it.
    Shelve* sh = ShelfKindOf(shelveType).addComponent(root);
    sh->shelveType = shelveType;
    sh->boxCollider(root.AddComponent<BoxCollider>(glm::vec3(kShelfWidth, kShelfHeight, 1.0f),
                                                   glm::vec3(0, (ShelfArt::kTop + kTouchBottom) * 0.5f, 0)));
    ShelfArt::BuildShelfLook(root, shelveType);
    // Lock cover: Lock / Cover / Glass, the glass three levels below the shelf with its own collider.
    LockArt::BuildLockCover(root, *sh, ShelfArt::kOpening, ShelfArt::kOpeningCentreY);

    // Null for the other shelf classes, which then get no counter.
    if (auto* single = dynamic_cast<SingleShelve*>(sh)) {
      auto* counter = Part(root, "Counter", {0.0f, ShelfArt::kBadgeY, -0.6f})->AddComponent<TextMesh>();
      ShelfArt::StyleCounterLabel(*counter);
      counter->text = "0/0";
      single->tmCounter = counter;
    }
    // Done last, when all parts exist: a part added after this loop would keep its own tag.
    for (Transform* c : root.transform().children()) TagAll(*c->gameObject(), "Shelves");
    root.SetTag("Shelves");
  });
}

// `look` may be shared with a caller that wants to prepare it ahead of time; without one the
// template makes its own. All copies from one template use the same look.
Template MakeGoodTemplate(const GoodsKind& kind, std::shared_ptr<GoodsArt::LookOnce> look) {
  if (!look) look = std::make_shared<GoodsArt::LookOnce>(kind);
  // Captures the type and the shared look rather than `kind`, a reference that may be gone when
  // the builder runs. The look is fetched only when a good is built.
  return Template(kind.name, [type = kind.type, look](Object& root) {
    root.SetName(fmt::format("Good{}", type));
    Goods* g = root.AddComponent<Goods>();
    g->type = type;
    GoodsArt::ApplyGoodLook(root, *g, look->Get());
  });
}

Template MakeQuestionMarkTemplate() {
  return Template("QuestionMark", [](Object& root) {
    root.SetName("QuestionMark");
    EffectsArt::BuildQuestionMark(root);
  });
}

Template MakeMergeParticleTemplate() {
  return Template("MergeParticle", [](Object& root) {
    root.SetName("MergeParticle");
    // The right side of the assignment is evaluated first, so the burst is built on the root
    // before the callback component is added.
    root.AddComponent<ParticleCallback>()->system = EffectsArt::BuildMergeBurst(root);
  });
}

// ---- Assets and scene ----

bool ParseGoodsCatalogue(const std::string& text, GoodsCatalogue& out, std::string& error) {
  // The last text read and what it gave.
  static std::mutex lock;
  // Optional, so that an empty text on the very first call still counts as new and is parsed.
  static std::optional<std::string> lastText;
  static GoodsCatalogue last;
  static std::string lastError;
  std::lock_guard<std::mutex> guard(lock);
  // The same text is not parsed twice, and this holds for failures too: a bad text gives its
  // stored error again.
  if (lastText != text) {
    last = GoodsCatalogue();
    lastError.clear();
    // Success is judged below by an empty error, so a failed parse that left no message must be
    // given one.
    if (!GoodsCatalogue::Parse(text, "goods.json", last, lastError) && lastError.empty())
      lastError = "goods.json: not read";
    lastText = text;
  }
  // The caller gets a copy of its own, made under the lock; on failure it holds whatever the parse
  // left.
  out = last;
  error = lastError;
  return lastError.empty();
}

// The goods catalogue comes from the data folder, the four level files from `levelsFolder`. A file
// that cannot be read is logged and its part stays empty, so the caller gets a BoardAssets either
// way.
BoardAssets LoadBoardAssets(const std::string& levelsFolder) {
  BoardAssets a;
  const std::string goodsPath = Folders::Join(Folders::Data(), "goods.json");
  const ReadResult goods = ReadWholeFile(goodsPath);
  std::string err;
  if (!goods)
    Log::Error("Goods catalogue: cannot read {} ({})", goodsPath, goods.error);
  else if (!ParseGoodsCatalogue(*goods.text, a.catalogue, err))
    Log::Error("{}", err);
  const std::string& dir = levelsFolder;
  a.mapData = ReadAsset(dir, "map.txt");
  a.challMapData = ReadAsset(dir, "chall_map.txt");
  a.shelveData = ReadAsset(dir, "shelves.json");
  a.shelveChallData = ReadAsset(dir, "chall_shelves.json");
  return a;
}

// Makes the objects but leaves the GameManager without its templates and data; BuildBoard supplies
// those.
BoardView BuildBoardView(Scene& scene) {
  Scene::BuildScope scope(scene);
  BoardView view;
  Object* camObject = scene.CreateObject("BoardCamera");
  camObject->SetTag(Camera::kMainCameraTag);
  camObject->transform().SetPosition(kCameraPosition);
  view.camera = camObject->AddComponent<Camera>();
  view.camera->fieldOfView = 16.5f;
  view.camera->farClipPlane = 400.0f;

  Object* backdrop = scene.CreateObject("Backdrop");
  // At the camera's height, so it is centred in the view, and 132 units ahead of it (from z -120
  // to z 12), well inside the far plane at 400.
  backdrop->transform().SetPosition({0.0f, 13.75f, 12.0f});
  backdrop->transform().SetLocalScale(glm::vec3(16.5f / 4.7f));
  view.backdrop = backdrop->AddComponent<MeshRenderer>();
  view.backdrop->mesh = BackdropArt::BackdropMesh();
  view.backdrop->SetSharedMaterial(BackdropArt::ThemeMaterials()[0]);
  view.backdrop->shadowCastingMode = ShadowCastingMode::Off;

  view.root = scene.CreateObject("Root3D");
  // One may be alive already; then it is kept and no second one is made.
  if (!WeeklyFindManager::Instance())
    scene.CreateObject("WeeklyFindManager")->AddComponent<WeeklyFindManager>();
  view.controller = scene.CreateObject("GameManager")->AddComponent<GameManager>();
  return view;
}

BoardVerbs SceneVerbs() {
  // Looked up at each call: the screen manager and the blocker may come and go with the scene.
  auto dialog = [](const char* name, bool show) {
    // The closure keeps the bare `name` pointer, so only text that outlives it, such as a string
    // literal, may be passed. Without a UIManager the call does nothing.
    return [name, show] {
      UIManager* ui = UIManager::Instance();
      if (!ui) return;
      if (show)
        ui->ShowDialog(name);
      else
        ui->HideDialog(name);
    };
  };
  BoardVerbs v;
  v.openFirstScreen = [](bool firstLevel) {
    if (UIManager* ui = UIManager::Instance()) ui->Show(firstLevel ? "IngameUI" : "MenuUI");
  };
  v.askToUnlock = dialog("WatchAdsUI", true);
  v.offerTimeRescue = dialog("TimeUpUI", true);
  v.closeTimeRescue = dialog("TimeUpUI", false);
  v.showWin = dialog("WellDoneUI", true);
  v.blockInput = [](bool on) {
    if (BlockUI* block = BlockUI::Instance()) block->SetActive(on);
  };
  return v;
}

// Fills in everything that does not depend on a scene's objects. `view` and `huds` are left for
// the caller.
BoardDef DefaultBoardDef(const BoardAssets& assets) {
  BoardDef def;
  def.verbs = SceneVerbs();
  // The templates stand in the order of ShelfKinds().
  for (const ShelfKindDef& kind : ShelfKinds()) def.shelfTemplates.push_back(MakeShelfTemplate(kind.Value()));
  // The kinds' looks are made when a level that deals them builds its board (prepareGood), so a
  // start builds no mesh its first level does not show and a deal builds none.
  auto normal = std::make_shared<std::vector<std::shared_ptr<GoodsArt::LookOnce>>>();
  // Kept apart from the normal looks because the two lists are indexed separately; prepareGood
  // shares ownership of both and so keeps them alive after this function returns.
  auto challenge = std::make_shared<std::vector<std::shared_ptr<GoodsArt::LookOnce>>>();
  for (auto [kinds, looks, templates] :
       {std::tuple(&assets.catalogue.normal(), normal.get(), &def.goodTemplates),
        std::tuple(&assets.catalogue.challenge(), challenge.get(), &def.challengeGoodTemplates)}) {
    for (const GoodsKind& k : *kinds) {
      // The list and the template share one look, so what prepareGood prepares is what the
      // template then uses.
      looks->push_back(std::make_shared<GoodsArt::LookOnce>(k));
      templates->push_back(MakeGoodTemplate(k, looks->back()));
    }
  }
  def.prepareGood = [normal, challenge](int type) {
    // By type as the deal reads it: challenge kinds from 300.
    const auto& looks = type >= 300 ? *challenge : *normal;
    // Type 7 is entry 7 of the normal looks, type 302 entry 2 of the challenge looks. This relies
    // on the catalogue listing its kinds in type order without gaps.
    const size_t i = static_cast<size_t>(type >= 300 ? type - 300 : type);
    // The sign is tested on `type` itself, because a negative number cast to size_t becomes a huge
    // index. A type without an entry is ignored.
    if (type >= 0 && i < looks.size()) looks[i]->Prepare();
  };
  def.mysteryMaterial = EffectsArt::GreenMat();
  def.questionMark = MakeQuestionMarkTemplate();
  def.mergeParticle = MakeMergeParticleTemplate();
  def.mapData = assets.mapData;
  def.challMapData = assets.challMapData;
  def.shelveData = assets.shelveData;
  def.shelveChallData = assets.shelveChallData;
  // Built from the four texts just set above, so it has to follow them.
  def.levelFiles =
      std::make_shared<const LevelFiles>(def.mapData, def.challMapData, def.shelveData, def.shelveChallData);
  def.catalogue = assets.catalogue;
  return def;
}

// Only hands things over and creates no objects. The view's controller must not be null.
GameManager* BuildBoard(Scene& scene, const BoardDef& def) {
  Scene::BuildScope scope(scene);
  GameManager* gm = def.view.controller;
  gm->Root3D = def.view.root;
  gm->mainCam = def.view.camera;
  gm->backdrop = def.view.backdrop;
  gm->verbs = def.verbs;
  gm->prepareGood = def.prepareGood;
  // Asked afresh at each call, so it follows the weekly manager's current choice; without a
  // manager it gives no model.
  gm->findModel = [] {
    WeeklyFindManager* weekly = WeeklyFindManager::Instance();
    return weekly ? std::optional<int>(weekly->GetCurrentModelIndex()) : std::nullopt;
  };
  gm->ingameUI = def.huds.ingame;
  gm->challengeUI = def.huds.challenge;
  gm->tutorialLevel1 = def.huds.tutorial1;
  gm->chestStarBtn = def.huds.chest;
  gm->Ads = def.huds.ads;
  gm->FirebaseSetup = def.huds.firebase;
  gm->lifeController = def.huds.lives;
  gm->shelvePrefabs = def.shelfTemplates;
  gm->goodsCollection = def.goodTemplates;
  gm->unlockedChallGoodsCollection = def.challengeGoodTemplates;
  gm->greenMat = def.mysteryMaterial;
  gm->questionMark = def.questionMark;
  gm->mergeParticlePrefab = def.mergeParticle;
  gm->mapData = def.mapData;
  gm->challMapData = def.challMapData;
  gm->shelveData = def.shelveData;
  gm->shelveChallData = def.shelveChallData;
  gm->levelFiles = def.levelFiles;
  return gm;
}

// Builds a board that runs without the real screens. The ads, firebase and lives entries stay as
// DefaultBoardDef left them.
GameManager* BuildBoard(Scene& scene, const BoardAssets& assets) {
  Scene::BuildScope scope(scene);
  BoardDef def = DefaultBoardDef(assets);
  def.view = BuildBoardView(scene);
  // Bare HUD objects: the board reads their timer and shown state; there is no canvas to draw them.
  Object* huds = scene.CreateObject("BoardHuds");
  Object* ingameObject = scene.CreateObject("IngameUI", huds);
  def.huds.ingame = ingameObject->AddComponent<IngameUI>();
  // The board and both HUDs are given the same backdrop renderer, so a change made through one
  // shows for all.
  def.huds.ingame->backgroundMesh = def.view.backdrop;
  Object* tutorialObject = scene.CreateObject("Tutorial", ingameObject);
  def.huds.ingame->tutorial = tutorialObject->AddComponent<Tutorial>();
  // Switched off by itself as well as through its parent, so showing IngameUI does not bring up
  // the tutorial.
  tutorialObject->SetActive(false);
  ingameObject->SetActive(false);
  Object* challObject = scene.CreateObject("ChallengeUI", huds);
  def.huds.challenge = challObject->AddComponent<ChallengeUI>();
  def.huds.challenge->backgroundMesh = def.view.backdrop;
  challObject->SetActive(false);
  Object* tut1 = scene.CreateObject("TutorialLevel1", huds);
  def.huds.tutorial1 = tut1->AddComponent<TutorialLevel1>();
  tut1->SetActive(false);
  // Unlike the HUDs above, this one is not switched off.
  def.huds.chest = scene.CreateObject("ChestStarBtn", huds)->AddComponent<ChestStarBtn>();
  return BuildBoard(scene, def);
}

}  // namespace qm
