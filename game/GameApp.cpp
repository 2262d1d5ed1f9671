#include "game/GameApp.h"

#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "game/scenes/Startup.h"

namespace qm {
namespace {
std::string& LevelsFolderState() {
  static std::string folder = GameApp::DefaultLevelsFolder();
  return folder;
}
}  // namespace

std::string GameApp::AssetsFolder() { return QM_ASSETS_DIR; }
std::string GameApp::DefaultLevelsFolder() { return Folders::Join(AssetsFolder(), "levels"); }
const std::string& GameApp::LevelsFolder() { return LevelsFolderState(); }
void GameApp::SetLevelsFolder(std::string folder) { LevelsFolderState() = std::move(folder); }

void GameApp::Start(Engine& engine, const GameOptions& options) {
  if (!options.dataDir.empty()) Folders::SetPersistent(options.dataDir);
  Folders::SetData(AssetsFolder());
  SetLevelsFolder(options.levelsDir.empty() ? DefaultLevelsFolder() : options.levelsDir);
  if (options.seed) Random::SetSeed(*options.seed);
  Startup::RegisterScenes(engine);
  engine.LoadSceneNow(Startup::kLoadingSceneName);
}

}  // namespace qm
