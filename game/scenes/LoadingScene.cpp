#include "game/scenes/LoadingScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/Startup.h"

namespace qm {

void BuildLoadingScene(Scene& scene) {
  Object* store = scene.CreateObject(Startup::kSaveStoreObjectName);
  store->AddComponent<DataPersistenceManager>();

  // Until the loading screen's own component (launch count, first-login date, app-open advert)
  // takes this over, the main scene is simply loaded at the end of the first frame.
  Engine::Current().LoadSceneAsync(static_cast<int>(SCENE_INDEXES::MAIN));
}

}  // namespace qm
