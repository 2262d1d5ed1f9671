#include "App.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "WindowedRun.h"
#include "engine/audio/AudioMixer.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/BridgeStdio.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/GameApp.h"
#include "game/scenes/LevelEditor.h"
#include "game/services/AddressOpener.h"

namespace qm {
namespace {

volatile std::sig_atomic_t g_stop = 0;

GameOptions GameOptionsFrom(const AppOptions& o, bool seedFromClock) {
  GameOptions g;
  g.dataDir = o.dataDir;
  g.levelsDir = o.levelsDir;
  g.seed = o.seed;
  if (!g.seed && seedFromClock)
    g.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return g;
}

// The game, or with --editor the level editor (its authoring files go to the --data-dir folder).
void StartScenes(Engine& engine, const AppOptions& o, bool seedFromClock) {
  if (!o.editor) {
    GameApp::Start(engine, GameOptionsFrom(o, seedFromClock));
    return;
  }
  if (!o.dataDir.empty()) Folders::SetPersistent(o.dataDir);
  Folders::SetData(GameApp::AssetsFolder());
  LevelEditor::Start(engine);
}

// The game's log, kept where a player (or a bug report) can find it after the run: the loading screen
// switches printing off, and a window has no terminal anyway.
void OpenLogFile(const AppOptions& o) {
  if (o.editor) return;  // the editor's --data-dir is a folder of authoring files
  const std::string folder = o.dataDir.empty() ? Folders::Persistent() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Log::SetFile(Folders::Join(folder, App::kLogFileName));
}

}  // namespace

void App::RequestStop() { g_stop = 1; }

int App::Run() {
  OpenLogFile(_options);
  int answerFd = STDOUT_FILENO;
  if (_options.bridge) {
    // Answers get a private copy of standard output; standard output itself now points at standard
    // error, so nothing else (a library's message, a stray print) can break the protocol.
    answerFd = ::dup(STDOUT_FILENO);
    if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
      std::fprintf(stderr, "quillmart: cannot set up standard output for the bridge\n");
      return 1;
    }
  }

  if (!_options.headless) return RunWindowed(answerFd);
  return _options.bridge ? RunBridgeHeadless(answerFd) : RunHeadless();
}

int App::RunWindowed(int answerFd) {
  WindowedRun run(_options);
  std::string error;
  if (!run.Open(error)) {
    std::fprintf(stderr,
                 "quillmart: cannot open the game's window: %s\n"
                 "Run with --headless, or without a display with SDL_VIDEODRIVER=offscreen.\n",
                 error.c_str());
    return 1;
  }
  Engine engine;
  // Sound only with a window. Without a sound card this logs a line and the game plays silently.
  engine.Service<AudioMixer>().OpenDevice();
  StartScenes(engine, _options, !_options.bridge && !_options.frames);
  // Store pages open in the system's browser only for a player's own game, never under automation.
  AddressOpener::AllowSystemOpener(!_options.bridge && !_options.frames);
  if (_options.bridge) {
    Bridge bridge(engine);
    return run.RunBridge(engine, bridge, answerFd, g_stop);
  }
  return run.Run(engine, g_stop);
}

int App::RunHeadless() {
  Engine engine;
  StartScenes(engine, _options, false);
  if (_options.frames) {
    for (int i = 0; i < *_options.frames && !g_stop; ++i) engine.Frame(Engine::kHeadlessDeltaTime);
    return 0;
  }
  // Until stopped, paced like the real game so an idle run does not spin a core.
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Engine::kHeadlessDeltaTime));
  auto next = Clock::now();
  while (!g_stop) {
    engine.Frame(Engine::kHeadlessDeltaTime);
    next += frame;
    std::this_thread::sleep_until(next);
  }
  return 0;
}

int App::RunBridgeHeadless(int answerFd) {
  Engine engine;
  StartScenes(engine, _options, false);
  Bridge bridge(engine);
  BridgeStdio io(bridge, STDIN_FILENO, answerFd);
  // Frames advance only through the commands; the end of input counts as "quit".
  while (!g_stop && io.Pump(-1)) {
  }
  return 0;
}

}  // namespace qm
