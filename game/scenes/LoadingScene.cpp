/*
 * Lays out the loading screen in code and hands its moving parts to the component that drives
 * them. The save store is created first, then the canvas with its pictures and labels, and last
 * MyLoadingScreen, which receives the progress bar and the advert overlay as plain pointers.
 * Nothing here advances the bar or loads a scene.
 */
#include "game/scenes/LoadingScene.h"

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/Startup.h"
#include "game/services/LocalAdProvider.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/MyLoadingScreen.h"

namespace qm {

using namespace ui_kit;

void BuildLoadingScene(Scene& scene) {
  Object* store = scene.CreateObject(Startup::kSaveStoreObjectName);
  store->AddComponent<DataPersistenceManager>();

  // The look: the game's name on the menu's warm backdrop, a shelf of three goods as its mark, and
  // the bar that fills while the game gets ready.
  Object* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  StretchPanel(canvas, "Background", glm::vec4(0.98f, 0.88f, 0.72f, 1.0f))->raycastTarget = false;
  Image* shelf = Panel(canvas, "Shelf", glm::vec2(0.0f, 330.0f), glm::vec2(620.0f, 60.0f), kCardEdge, 20);
  shelf->raycastTarget = false;
  const glm::vec4 goods[] = {kRed, kOrange, kBlue};
  for (int i = 0; i < 3; ++i) {
    // The x positions come out as -190, 0 and 190; with goods 150 wide, that leaves a gap of 40
    // between neighbours.
    Image* good = Panel(canvas, fmt::format("Good{}", i), glm::vec2(-190.0f + 190.0f * i, 460.0f),
                        glm::vec2(150.0f, 190.0f), goods[i], 36);
    good->raycastTarget = false;
  }
  Label(canvas, "Title", glm::vec2(0.0f, 90.0f), glm::vec2(1000.0f, 240.0f), "Quillmart", 170, kCardEdge);
  Label(canvas, "Tagline", glm::vec2(0.0f, -60.0f), glm::vec2(1000.0f, 90.0f),
        "Sort the shelves, match three", 54, kInk);
  Image* back = Panel(canvas, "ProgressBack", glm::vec2(0.0f, -520.0f), glm::vec2(760.0f, 64.0f),
                      glm::vec4(0.0f, 0.0f, 0.0f, 0.18f), 32);
  back->raycastTarget = false;
  // A child of the track with zero offset and the same size, so a full bar covers it exactly;
  // resize both together.
  Image* bar =
      Panel(back->gameObject(), "ProgressBar", glm::vec2(0.0f), glm::vec2(760.0f, 64.0f), kGreen, 32);
  bar->raycastTarget = false;
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.0f);
  Label(canvas, "LoadingText", glm::vec2(0.0f, -620.0f), glm::vec2(800.0f, 90.0f), "Loading...", 52, kInk);

  // The fields below are set only after AddComponent returns, so code that runs during that call
  // can't rely on them.
  auto* loading = scene.CreateObject("MyLoadingScreen")->AddComponent<MyLoadingScreen>();
  loading->progressBar = bar;
  // The callback captures nothing and looks the provider up when it runs.
  Object* overlay = AdvertOverlay(canvas, [] { LocalAdProvider::Get().CloseCurrent(); });
  // The app-open advert carries no reward.
  if (Transform* hint = overlay->transform().Find("Hint")) hint->gameObject()->SetActive(false);
  loading->adOverlay = overlay;
}

}  // namespace qm
