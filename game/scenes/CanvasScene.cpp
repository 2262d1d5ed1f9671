/*
 * Builds the main scene's UI in one pass and hands the board the screens and services it calls.
 * BuildCanvas creates the managers and the canvas, then passes one CanvasParts record through the
 * builders, each step reading what earlier ones stored there. Cross-links that need several
 * finished screens, such as the HUDs' dialogs and backdrops, are made after the builders have run.
 * Sibling order under the canvas decides what is drawn on top, so the order of calls matters. The
 * small Canvas helpers at the top serve the other builders.
 */
#include "game/scenes/CanvasScene.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/BuyMoreUI.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/LevelTextController.h"
#include "game/ingame/NotifyTimeUpUI.h"
#include "game/ingame/TutorialLevel1.h"
#include "game/ingame/WellDoneUI.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/progression/LifeController.h"
#include "game/scenes/CanvasPages.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/ShareScene.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseSetup.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/Notifier.h"
#include "game/ui/ScreenToCanvas.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

using namespace ui_kit;

SkeletonData::Animation CanvasAnimation(const char* name, float duration, bool loop, const char* kind,
                                        glm::vec4 tint) {
  SkeletonData::Animation a;
  a.name = name;
  a.duration = duration;
  a.loop = loop;
  a.effect.kind = kind;
  a.effect.color = tint;
  return a;
}

SkeletonGraphic* CanvasSkeleton(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                                std::vector<SkeletonData::Animation> animations) {
  // The name is used twice, for the scene object and for its skeleton data. All animations are
  // added before the data is given to the component.
  Object* o = Rect(parent, name, pos, size);
  auto* anim = o->AddComponent<SkeletonGraphic>();
  auto data = std::make_shared<SkeletonData>(name);
  for (auto& a : animations) data->AddAnimation(a.name, a.duration, a.loop, a.effect);
  anim->SetSkeletonData(data);
  return anim;
}

ParticleSystem* CanvasBurst(Object* parent, const std::string& name, glm::vec2 pos, glm::vec4 color) {
  Object* o = Rect(parent, name, pos, glm::vec2(200.0f));
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->duration = 1.2f;
  ps->burstCount = 40;
  ps->shape = "star";
  ps->colors = {color, {1, 1, 1, 1}};
  // Starts inactive, so the burst stays out of sight until something activates its object.
  o->SetActive(false);
  return ps;
}

namespace {

// The cover is four strips hung on the edges of an empty rect, so resizing that one rect opens or
// closes the view. At size zero the strips meet and hide everything within 4000 units of the
// centre.
Transition* BuildTransition(Object* canvas) {
  Object* root = Stretch(canvas, "Transition");
  auto* tr = root->AddComponent<Transition>();
  Object* hole = Rect(root, "Hole", glm::vec2(0.0f), glm::vec2(0.0f));
  const glm::vec4 cover{0.27f, 0.17f, 0.10f, 1.0f};
  struct Side {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, size;
  };
  const float far = 4000.0f;
  // Each pivot sits on the side facing the hole, so a strip grows outwards from its edge. Sizes
  // add to the anchored span: with a 400 by 600 hole, Top is 8400 by 4000 and Left is 4000 by 600.
  // Top and Bottom are the wide ones and fill the corners.
  for (const Side& s : {Side{"Top", {0, 1}, {1, 1}, {0.5f, 0}, {2 * far, far}},
                        Side{"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * far, far}},
                        Side{"Left", {0, 0}, {0, 1}, {1, 0.5f}, {far, 0}},
                        Side{"Right", {1, 0}, {1, 1}, {0, 0.5f}, {far, 0}}}) {
    // Parented to the hole rather than the root, since the anchors must follow the hole's edges.
    Object* o = canvas->scene()->CreateObject(s.name, hole);
    RectTransform* rt = RectTransform::Of(o);
    rt->anchorMin = s.anchorMin;
    rt->anchorMax = s.anchorMax;
    rt->pivot = s.pivot;
    rt->sizeDelta = s.size;
    rt->SetAnchoredPosition(glm::vec2(0.0f));
    auto* img = o->AddComponent<Image>();
    img->color = cover;
  }
  Image* icon = Panel(root, "Icon", glm::vec2(0.0f), glm::vec2(320.0f), kOrange, 160);
  icon->raycastTarget = false;
  Label(icon->gameObject(), "Text", glm::vec2(0.0f), glm::vec2(320.0f), "Q", 200, kWhite);
  tr->background = RectTransform::Of(hole);
  tr->icon = icon->rectTransform();
  return tr;
}

Object* BuildAdOverlay(Object* canvas, AdsManager* ads) {
  Handle<AdsManager> h(ads);
  return AdvertOverlay(canvas, [h] {
    if (h) h->OnCloseAdvert();
  });
}

// What the advert layer reads of the board and does on the screens, looked up when used. Each
// rewarded advert's caller passes its own grant; the rewarded interstitial has this one.
void WireAdvertHooks(AdsManager* ads) {
  // Reports level 0 while there is no GameManager.
  ads->currentLevel = [] {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentLevel() : 0;
  };
  ads->onRewardedInterstitial = [] {
    if (GameManager* gm = GameManager::Instance()) gm->RewardAddTime();
  };
  ads->toast = [](const std::string& text) { Notifier::Show(text); };
}

}  // namespace

BoardHuds BuildCanvas(Scene& scene, const BoardDef& board, const SceneFolders& folders) {
  // Lives until the function returns, so every object below is created within it.
  Scene::BuildScope scope(scene);
  const BoardView& view = board.view;
  CanvasParts parts;
  parts.scene = &scene;
  parts.board = &board;
  parts.folders = &folders;

  scene.CreateObject("UIManager")->AddComponent<UIManager>();
  auto* firebase = scene.CreateObject("FirebaseSetup")->AddComponent<FirebaseSetup>();
  auto* lives = scene.CreateObject("LifeController")->AddComponent<LifeController>();

  Object* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  parts.canvas = canvas;
  auto* helper = canvas->AddComponent<ScreenToCanvas>();
  helper->m_canvas = RectTransform::Of(canvas);
  helper->uiCam = view.camera;
  parts.positionHelper = helper;
  // Made before the screens so that the builders find it in the parts; its place in the draw order
  // is corrected once they are done.
  parts.transition = BuildTransition(canvas);
  parts.lives = lives;

  BuildMenuScreen(parts);
  // The returned HUD pointers are dropped here and in the next call. Later steps read parts.ingame
  // and parts.challenge, so the builders must fill those fields themselves.
  BuildIngameHud(parts);
  BuildChallengeHud(parts);
  BuildTutorials(parts);
  BuildDialogs(parts);
  if (parts.wellDone)
    parts.wellDone->onHomeAgain.Subscribe([] {
      // Looked up when the event fires, because the manager may not exist at that time.
      if (WeeklyFindManager* weekly = WeeklyFindManager::Instance()) weekly->InitData(true);
    });
  BuildShare(scene, canvas, folders.cache);
  BuildOverlays(parts);

  // Draw order: the wipe over every screen, the advert over everything.
  parts.transition->gameObject()->transform().SetAsLastSibling();
  Object* adsObject = scene.CreateObject("AdsManager");
  auto* ads = adsObject->AddComponent<AdsManager>();
  WireAdvertHooks(ads);
  ads->firebase = firebase;
  ads->bannerStrip = parts.bannerStrip;
  // Created after the transition was moved to the end, which is what puts it above the wipe.
  ads->adOverlay = BuildAdOverlay(canvas, ads);
  if (Transform* hint = ads->adOverlay->transform().Find("Hint")) ads->rewardHint = hint->gameObject();

  // A level label of the menu that follows the board's current level.
  if (Transform* menu = canvas->transform().Find("MenuUI")) {
    Text* label =
        Label(menu->gameObject(), "LevelText", glm::vec2(0.0f, -100.0f), glm::vec2(800.0f, 100.0f), "", 64);
    label->gameObject()->AddComponent<LevelTextController>()->levelTM = label;
  }

  // The painted backdrops the HUDs pick from at each level's show.
  for (LevelHud* hud : {static_cast<LevelHud*>(parts.ingame), static_cast<LevelHud*>(parts.challenge)}) {
    hud->buyMoreUI = parts.buyMore;
    hud->notifyTimeUpUI = parts.notify;
    hud->backgroundMesh = view.backdrop;
    hud->themeList = BackdropArt::ThemeMaterials();
  }
  parts.notify->ingameUI = parts.ingame;
  // Both screens share one stock text, the one belonging to the level HUD and not the challenge
  // HUD.
  parts.buyMore->stockTM = parts.ingame->stockTM;

  BoardHuds huds;
  huds.ingame = parts.ingame;
  huds.challenge = parts.challenge;
  huds.tutorial1 = parts.tutorial1;
  huds.chest = parts.chest;
  huds.lives = lives;
  huds.ads = ads;
  huds.firebase = firebase;
  return huds;
}

}  // namespace qm
