#pragma once
// The quillmart command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct AppOptions {
  bool help = false;
  bool version = false;  // print the version and the commit built from, then exit
  bool headless = false;
  bool bridge = false;
  bool editor = false;  // the level designer's editor scene instead of the game
  std::string dataDir;
  std::string levelsDir;
  std::optional<uint64_t> seed;
  std::string screenshotFile;
  std::optional<int> frames;
};

class CommandLine {
 public:
  // The options, or none with a message naming the bad argument in `error`.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
  // Checks the folders the options name: --levels must hold the four level data files, --data-dir
  // must be a folder if it exists. False with the problem in `error`.
  static bool CheckFolders(const AppOptions& options, std::string& error);
};

}  // namespace qm
