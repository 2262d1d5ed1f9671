/*
 * Sets up the process-wide folders and random seed, then the engine's services and scenes, and
 * loads the first scene. The folders come first because RegisterScenes is handed their paths, and
 * the scenes are registered before one is loaded by name. The levels folder outlives a single
 * Start, until the next Start or SetLevelsFolder replaces it.
 */
#include "game/GameApp.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/Startup.h"

namespace qm {
namespace {
// A function-local static, so the default path is worked out on first use.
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
  // Tests whether a seed was given, not its value: a seed of 0 is still applied.
  if (options.seed) Random::SetSeed(*options.seed);
  // Touches, then the UI's pointer events, sampled at the start of every frame.
  engine.Service<Input>();
  engine.Service<EventSystem>();
  Startup::RegisterScenes(engine, {LevelsFolder(), DefaultLevelsFolder(), Folders::UserCache(kAppName)});
  engine.LoadSceneNow(Startup::kLoadingSceneName);
}

}  // namespace qm
