/*
 * Registers the builders of both scenes with the engine; the folders are moved into the main
 * scene's callback, which keeps them until that scene is built.
 */
#include "game/scenes/Startup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"

namespace qm {

void Startup::RegisterScenes(Engine& engine, SceneFolders folders) {
  engine.RegisterScene(kLoadingSceneName, static_cast<int>(SCENE_INDEXES::LOADING), BuildLoadingScene);
  engine.RegisterScene(kMainSceneName, static_cast<int>(SCENE_INDEXES::MAIN),
                       [folders = std::move(folders)](Scene& scene) { BuildMainScene(scene, folders); });
}

}  // namespace qm
