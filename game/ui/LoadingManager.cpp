/*
 * Starts the unload and the load together in Start, then polls them from Update until the cover
 * can go. Only the registered instance does either, so a duplicate starts no second load.
 */
#include "game/ui/LoadingManager.h"

#include "engine/scene/Object.h"
#include "game/ui/SCENE_INDEXES.h"

namespace qm {

void LoadingManager::Awake() {
  if (_instance && _instance != this) {
    Destroy(this);
    return;
  }
  _instance = this;
}

void LoadingManager::Start() {
  if (_instance != this) return;
  if (loadingObject) loadingObject->SetActive(true);
  Engine& engine = Engine::Current();
  // Null when there is nothing to unload: such an operation never starts and is not kept.
  for (auto op : {engine.UnloadSceneAsync(static_cast<int>(SCENE_INDEXES::LOADING)),
                  engine.LoadSceneAsync(static_cast<int>(SCENE_INDEXES::MAIN), true)})
    if (op) sceneLoading.push_back(std::move(op));
  _next = 0;
}

void LoadingManager::Update() {
  if (_instance != this) return;
  while (_next < sceneLoading.size() && sceneLoading[_next]->isDone) ++_next;
  // Operations are passed in list order, so one unfinished entry holds the cover even if later
  // ones are done.
  if (_next >= sceneLoading.size() && loadingObject && loadingObject->activeSelf())
    loadingObject->SetActive(false);
}

void LoadingManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace qm
