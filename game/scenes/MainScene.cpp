#include "game/scenes/MainScene.h"

#include "engine/scene/Scene.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/AudioScene.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/CanvasScene.h"
#include "game/scenes/Startup.h"

namespace qm {

void BuildMainScene(Scene& scene) {
  // The store first: every manager built below reads saved values when it wakes.
  Object* store = scene.CreateObject(Startup::kSaveStoreObjectName);
  store->AddComponent<DataPersistenceManager>();

  // The sound effects and music ("SfxManager").
  BuildAudio(scene);

  // Then, in this order:
  GameManager* gm = BuildBoard(scene);  // the board camera, GameManager, shelf and good templates
  BuildCanvas(scene, gm);               // the "Canvas" root with every screen and dialog, UIManager
}

}  // namespace qm
