#pragma once
// Starting the game inside an engine: folders, the random seed, the scenes, the first scene.
// The executable (app/) and tests that run the whole game both start it this way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/ui/AppKeys.h"

namespace qm {

class Engine;

struct GameOptions {
  // The persistent folder (the save file lives here); empty: the platform default.
  std::string dataDir;
  // The folder holding the four level data files; empty: the shipped ones.
  std::string levelsDir;
  // Seeds the shared random generator; none: the generator's fixed default seed.
  std::optional<uint64_t> seed;
};

class GameApp {
 public:
  // The app's name, as its per-user folders are named.
  static constexpr const char* kAppName = "quillmart";

  // Points the folders at the options, seeds the random generator, registers the scenes and loads
  // the loading scene (which loads the main scene at the end of its first frame).
  static void Start(Engine& engine, const GameOptions& options);

  // Where the level data files are read from: --levels, or the shipped assets.
  static const std::string& LevelsFolder();
  static void SetLevelsFolder(std::string folder);
  static std::string DefaultLevelsFolder();
  // The shipped authored data (goods catalogue, level files): the first of AssetsCandidates that
  // holds goods.json (the last one when none does).
  static std::string AssetsFolder();
  // Where the shipped data is looked for, in order: beside the installed executable (its prefix's
  // share/quillmart), then, for a program inside the build folder, the source tree's assets/.
  static std::vector<std::string> AssetsCandidates();
  // Empty when the shipped data is there; else a sentence naming every folder it was looked for in.
  static std::string MissingAssets();

  // The app's keys, for the screens to act on: the back key (Escape, Android's back) closes the top
  // dialog; F3 shows or hides the stats overlay.
  static Event<>& onBack() { return AppKeys::onBack; }
  static Event<>& onToggleStats() { return AppKeys::onToggleStats; }
};

}  // namespace qm
