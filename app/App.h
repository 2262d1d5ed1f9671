#pragma once
// One run of the game: the engine, the game's scenes, and the loop that drives them (headless,
// headless under the bridge, or in a window).
#include "CommandLine.h"

namespace qm {

class App {
 public:
  // The name the folders and messages use, and the window's title.
  static constexpr const char* kName = "quillmart";
  // Beside the save in the data folder: quillmart.log, and quillmart.log.1 before it.
  static constexpr const char* kLogFileName = "quillmart.log";
  static constexpr const char* kTitle = "Quillmart";

  explicit App(AppOptions options) : _options(std::move(options)) {}
  // The process's exit code.
  int Run();

  // Set from a signal handler: end the loop at the next frame, closing the scenes cleanly.
  static void RequestStop();

 private:
  int RunHeadless();
  int RunBridgeHeadless(int answerFd);
  int RunWindowed(int answerFd);

  AppOptions _options;
};

}  // namespace qm
