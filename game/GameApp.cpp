#include "game/GameApp.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/Startup.h"

namespace qm {
namespace {
std::string& LevelsFolderState() {
  static std::string folder = GameApp::DefaultLevelsFolder();
  return folder;
}

// True when `inner` is `outer` or lies under it (both made absolute, links resolved).
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  std::error_code ec;
  const std::filesystem::path in = std::filesystem::weakly_canonical(inner, ec);
  if (ec) return false;
  const std::filesystem::path out = std::filesystem::weakly_canonical(outer, ec);
  if (ec) return false;
  auto i = in.begin();
  for (auto o = out.begin(); o != out.end(); ++o, ++i)
    if (i == in.end() || *i != *o) return false;
  return true;
}
}  // namespace

std::vector<std::string> GameApp::AssetsCandidates() {
  const std::string program = Folders::ProgramFolder();
  // Where the system does not say (the browser), the data is where the build put it.
  if (program.empty()) return {QM_ASSETS_DIR};
  // An installed game: <prefix>/bin/quillmart reads <prefix>/share/quillmart, wherever the prefix
  // is; it never reads a source tree that happens to be on the machine.
  std::vector<std::string> folders{
      (std::filesystem::path(program) / QM_INSTALLED_ASSETS).lexically_normal().string()};
  // A program run from the folder it was built in reads the source tree's assets/.
  if (Within(program, QM_BUILD_TREE)) folders.emplace_back(QM_ASSETS_DIR);
  return folders;
}

std::string GameApp::AssetsFolder() {
  static const std::string folder = [] {
    const std::vector<std::string> candidates = AssetsCandidates();
    for (const std::string& c : candidates) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(std::filesystem::path(c) / "goods.json", ec)) return c;
    }
    return candidates.back();
  }();
  return folder;
}

std::string GameApp::MissingAssets() {
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::path(AssetsFolder()) / "goods.json", ec)) return {};
  std::string where;
  for (const std::string& c : AssetsCandidates()) where += (where.empty() ? "" : " and in ") + c;
  return "cannot find the game's data (goods.json and levels/): looked in " + where;
}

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
