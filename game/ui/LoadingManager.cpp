/*
 * Starts the scene operations and then checks them in order each frame, hiding the cover once the
 * last one is done. Awake destroys a component that BindFirst refuses, and Start and Update do
 * nothing for an instance other than the bound one.
 */
#include "game/ui/LoadingManager.h"

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "game/ui/SCENE_INDEXES.h"

namespace qm {

LoadingManager* LoadingManager::Instance() { return BoundManager<LoadingManager>(); }

void LoadingManager::Awake() {
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
}

void LoadingManager::Start() {
  if (Instance() != this) return;
  if (loadingObject) loadingObject->SetActive(true);
  Engine& engine = Engine::Current();
  // Null when there is nothing to unload: such an operation never starts and is not kept.
  for (auto op : {engine.UnloadSceneAsync(static_cast<int>(SCENE_INDEXES::LOADING)),
                  engine.LoadSceneAsync(static_cast<int>(SCENE_INDEXES::MAIN), true)})
    if (op) sceneLoading.push_back(std::move(op));
  _next = 0;
}

void LoadingManager::Update() {
  if (Instance() != this) return;
  while (_next < sceneLoading.size() && sceneLoading[_next]->isDone) ++_next;
  // An empty list counts as finished too. The activeSelf test keeps the cover from being switched
  // off again every frame.
  if (_next >= sceneLoading.size() && loadingObject && loadingObject->activeSelf())
    loadingObject->SetActive(false);
}

void LoadingManager::OnDestroy() { scene()->ctx().Unbind(*this); }

}  // namespace qm
