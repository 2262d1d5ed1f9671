#include "game/scenes/MainScene.h"

#include <memory>

#include "engine/platform/Folders.h"
#include "engine/scene/Scene.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/AudioScene.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasScene.h"
#include "game/scenes/Startup.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsLog.h"

namespace qm {

void BuildMainScene(Scene& scene, const SceneFolders& folders) {
  // The store first: every manager built below reads saved values when it wakes.
  Object* store = scene.CreateObject(Startup::kSaveStoreObjectName);
  store->AddComponent<DataPersistenceManager>();

  // The sound effects and music ("SfxManager").
  BuildAudio(scene);

  // Analytics as the player meets it here: JSON lines in the persistent folder.
  Analytics::SetInstance(
      std::make_unique<AnalyticsLog>(Folders::Join(Folders::Persistent(), AnalyticsLog::kFileName)));

  // Then, in one pass: the board's camera, backdrop, root and controller object; the screens on
  // them; the controller filled from one record.
  BoardView view = BuildBoardView(scene);
  BoardDef def = DefaultBoardDef(LoadBoardAssets(folders.levels));
  def.view = view;
  def.huds = BuildCanvas(scene, def, folders);
  BuildBoard(scene, def);
}

}  // namespace qm
