#pragma once
// The automation bridge: a line protocol through which tests, the bot and outside testers drive the
// running game. One JSON object per line in ({"cmd":"step","frames":10}), one JSON object per line
// out: {"ok":true,"value":...} or {"ok":false,"error":"..."}. A request may carry an "id", which
// the answer repeats. A bad line is answered with an error and the game goes on.
//
// Commands live in a registry. Each subsystem registers its own from its own files, either at
// start-up with QM_BRIDGE_COMMANDS (run once, when the first bridge is made) or directly with
// Register. A command declares its arguments; the bridge checks types, ranges, missing and unknown
// arguments before the handler runs.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/BridgeArg.h"
#include "engine/bridge/BridgeCall.h"
#include "engine/bridge/BridgeReply.h"

namespace qm {

class Engine;

class Bridge {
 public:
  using Handler = std::function<BridgeReply(BridgeCall&)>;

  struct Command {
    std::string name;
    std::string summary;
    std::vector<BridgeArg> args;
    Handler handler;
  };

  // Longest line accepted; a longer one is answered with an error and skipped.
  static constexpr size_t kMaxLineBytes = 1 << 20;
  // Deepest nesting of arrays and objects a line may hold; checking and answering walk values
  // recursively.
  static constexpr int kMaxDepth = 64;

  explicit Bridge(Engine& engine);
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  Engine& engine() const { return *_engine; }

  // Adds a command to every bridge. A name registered twice keeps its first command; the clash is
  // reported by RegistrationProblems() and logged when a bridge is made.
  static void Register(std::string name, std::string summary, std::vector<BridgeArg> args, Handler handler);
  // A command for this bridge only (tests); it hides a registered one of the same name.
  void Add(std::string name, std::string summary, std::vector<BridgeArg> args, Handler handler);
  // Start-up registration functions (see QM_BRIDGE_COMMANDS); they run when the first bridge is made.
  static bool AddRegistrar(void (*registrar)());
  static std::vector<std::string> RegistrationProblems();

  // The command of that name, or null.
  const Command* Find(std::string_view name) const;
  // Every command, sorted by name.
  std::vector<const Command*> Commands() const;

  // Runs one line and returns the answer line (no trailing newline).
  std::string HandleLine(std::string_view line);
  // Runs one parsed request and returns the answer object.
  nlohmann::json Handle(const nlohmann::json& request);
  // The answer line for a reply (and the request's id, if any).
  static std::string AnswerLine(const BridgeReply& reply, const nlohmann::json* id = nullptr);

  // "quit" asks the app to end; the app's loop looks here.
  void RequestQuit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // Set by the app when a GL renderer draws the frames: writes the last frame as a PNG.
  using ScreenshotFn = std::function<BridgeReply(const std::string& file)>;
  void SetScreenshot(ScreenshotFn fn) { _screenshot = std::move(fn); }
  const ScreenshotFn& screenshot() const { return _screenshot; }

 private:
  BridgeReply Dispatch(const nlohmann::json& request);
  static BridgeReply Validate(const Command& cmd, const nlohmann::json& request);
  static void RunRegistrars();

  Engine* _engine;
  std::map<std::string, Command, std::less<>> _local;
  bool _quitRequested = false;
  ScreenshotFn _screenshot;
};

// Registers a subsystem's commands at start-up:
//   QM_BRIDGE_COMMANDS(BoardCommands) { Bridge::Register("board", ...); }
// The body runs once, when the first bridge is made (not during static initialisation).
#define QM_BRIDGE_COMMANDS(NAME)                                  \
  static void QmBridgeRegister_##NAME();                          \
  [[maybe_unused]] static const bool kQmBridgeRegistered_##NAME = \
      ::qm::Bridge::AddRegistrar(&QmBridgeRegister_##NAME);       \
  static void QmBridgeRegister_##NAME()

}  // namespace qm
