#pragma once
// A second, simpler loader: it swaps the loading scene for the main one additively behind a cover
// (`loadingObject`) and takes the cover away once every scene operation it started has finished.
// An operation that never started (the loading scene was not loaded) is not waited on.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class LoadingManager : public Component {
 public:
  static LoadingManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  Handle<Object> loadingObject;
  Handle<Object> progressBar;  // scene content; no code drives it
  std::vector<std::shared_ptr<Engine::SceneLoad>> sceneLoading;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool Loading() const { return _next < sceneLoading.size(); }

 private:
  size_t _next = 0;
};

}  // namespace qm
