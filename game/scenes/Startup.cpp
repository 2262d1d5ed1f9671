#include "game/scenes/Startup.h"

#include "engine/core/Engine.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"

namespace qm {

void Startup::RegisterScenes(Engine& engine) {
  engine.RegisterScene(kLoadingSceneName, static_cast<int>(SCENE_INDEXES::LOADING), BuildLoadingScene);
  engine.RegisterScene(kMainSceneName, static_cast<int>(SCENE_INDEXES::MAIN), BuildMainScene);
}

}  // namespace qm
