#pragma once
// The game's two scenes and their build indexes: the loading scene opens first and loads the main
// scene.
#include "game/scenes/SceneFolders.h"
#include "game/ui/SCENE_INDEXES.h"

namespace qm {

class Engine;

class Startup {
 public:
  static constexpr const char* kLoadingSceneName = qm::kLoadingSceneName;
  static constexpr const char* kMainSceneName = qm::kMainSceneName;
  // The object that carries each scene's save store (named, so the store saves when it goes).
  static constexpr const char* kSaveStoreObjectName = "DataPersistenceManager";

  // Registers "Loading" (index 0) and "Main" (index 1) with their builders; the main scene reads
  // and writes in `folders`.
  static void RegisterScenes(Engine& engine, SceneFolders folders);
};

}  // namespace qm
