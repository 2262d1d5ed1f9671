#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "BuildInfo.h"
#include "CommandLine.h"
#include "engine/platform/Folders.h"
#include "game/GameApp.h"

namespace {
volatile std::sig_atomic_t g_signals = 0;
// The first signal asks for a clean stop (the scenes close and the save store saves); a second one
// while that stop is still under way ends the process at once, as the signal would unhandled.
void OnSignal(int sig) {
  if (g_signals != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_signals = 1;
  qm::App::RequestStop();
}
}  // namespace

int main(int argc, char** argv) {
  qm::Folders::SetAppName(qm::App::kName);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = qm::CommandLine::Parse(args, error);
  if (options && !options->help && !qm::CommandLine::CheckFolders(*options, error)) options.reset();
  if (!options) {
    std::fprintf(stderr, "quillmart: %s\nTry \"quillmart --help\" for the options.\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(qm::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("quillmart %s (commit %s)\n", qm::BuildInfo::kVersion, qm::BuildInfo::kCommit);
    return 0;
  }
  if (const std::string missing = qm::GameApp::MissingAssets(); !missing.empty()) {
    std::fprintf(stderr, "quillmart: %s\nReinstall the game, or run it from its build folder.\n",
                 missing.c_str());
    return 1;
  }
  // Ctrl-C and a plain kill end the run cleanly (the scenes close and the save store saves).
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns so the loop sees the request
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is an error on write, not a silent death

  qm::App app(std::move(*options));
  return app.Run();
}
