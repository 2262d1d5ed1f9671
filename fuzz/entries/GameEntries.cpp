// Inputs against the whole game running in-process: one bridge line, and a save file to start on.
#include <fmt/format.h>

#include <cmath>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "game/GameApp.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/LocalRemoteConfig.h"

namespace qm::fuzz {
namespace {

using nlohmann::json;

// Commands that reach outside the scratch folder, or would only make the run slow.
bool Skipped(const Bridge::Command& c) {
  for (const BridgeArg& a : c.args)
    if (a.name == "file") return true;  // writes wherever it is told
  return false;
}

// Frames and milliseconds kept short so one input stays quick; the bounds are checked elsewhere.
bool TooLong(const json& request) {
  if (!request.is_object()) return false;
  for (const char* key : {"frames", "ms"})
    if (auto it = request.find(key); it != request.end() && it->is_number() && it->get<double>() > 600)
      return true;
  return false;
}

json TypedValue(ByteReader& r, const BridgeArg& a) {
  switch (a.type) {
    case BridgeArgType::Int: {
      const int32_t raw = r.Raw<int32_t>();
      // Mostly inside the declared range, sometimes anywhere.
      if ((raw & 3) && a.min && a.max && *a.max >= *a.min) {
        const double span = *a.max - *a.min + 1;
        return static_cast<int64_t>(*a.min + std::fmod(std::fabs(static_cast<double>(raw / 4)), span));
      }
      return raw;
    }
    case BridgeArgType::Number: {
      const double d = r.Raw<double>();
      return std::isfinite(d) ? json(d) : json(r.Byte());
    }
    case BridgeArgType::String:
      return std::string(r.Take(r.Byte() % 24));
    case BridgeArgType::Bool:
      return (r.Byte() & 1) != 0;
    default: {
      JsonRead::Parsed p = JsonRead::Parse(r.Take(r.Byte()));
      if (p.ok()) return p.value;
      return a.type == BridgeArgType::Object ? json::object() : json::array();
    }
  }
}

// The whole game on a scratch data folder, as the executable starts it, stepped past loading.
struct RunningGame {
  Engine engine;
  Bridge bridge{engine};
  explicit RunningGame(const std::string& dataDir) {
    Log::SetEcho(false);
    Log::Clear();
    GameOptions options;
    options.dataDir = dataDir;
    options.seed = 7;
    GameApp::Start(engine, options);
    engine.Step(3);
  }
  ~RunningGame() {
    WallClock::UseSystemClock();
    Folders::Reset();
    GameApp::SetLevelsFolder(GameApp::DefaultLevelsFolder());
  }
  std::string Answer(const std::string& line) {
    const std::string answer = bridge.HandleLine(line);
    JsonRead::Parsed a = JsonRead::Parse(answer);
    if (!a.ok() || !a.value.is_object() || !a.value.contains("ok"))
      return "an answer that is not one: " + answer;
    if (answer.find('\n') != std::string::npos) return "an answer over two lines";
    // "<cmd>: internal error: ..." (a bad line may quote the words themselves).
    const std::string error = a.value.value("error", "");
    const size_t at = error.find(": internal error: ");
    if (!a.value["ok"].get<bool>() && at != std::string::npos &&
        error.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == at)
      return "a command failed inside: " + answer;
    return "";
  }
};

}  // namespace

std::string BridgeLine(std::string_view bytes) {
  if (bytes.size() > Bridge::kMaxLineBytes) return "";
  std::string line;
  bool startLevel = false;
  int level = 1;
  if (!bytes.empty() && bytes[0] == '\x01') {
    ByteReader r(bytes.substr(1));
    const uint8_t first = r.Byte();
    startLevel = first & 1;
    level = 1 + (first >> 1) % 53;
    // A throwaway bridge to list the commands as `help` does.
    static const std::vector<Bridge::Command> commands = [] {
      Engine e;
      Bridge b(e);
      std::vector<Bridge::Command> out;
      for (const Bridge::Command* c : b.Commands())
        if (!Skipped(*c)) out.push_back(*c);
      return out;
    }();
    const Bridge::Command& c = commands[r.Byte() % commands.size()];
    json request{{"cmd", c.name}};
    for (const BridgeArg& a : c.args)
      if (a.required || (r.Byte() & 1)) request[a.name] = TypedValue(r, a);
    if (TooLong(request)) return "";
    line = request.dump(-1, ' ', false, json::error_handler_t::replace);
  } else {
    line = std::string(bytes);
    // A raw line is run as it stands, unless it names a file or asks for a long run.
    JsonRead::Parsed p = JsonRead::Parse(line);
    if (p.ok() && (TooLong(p.value) || (p.value.is_object() && p.value.contains("file")))) return "";
  }
  RunningGame game(FreshScratch());
  if (startLevel)
    if (std::string broken = game.Answer(json{{"cmd", "start_level"}, {"level", level}}.dump());
        !broken.empty())
      return broken;
  return game.Answer(line);
}

std::string GameSave(std::string_view bytes) {
  const std::string& dir = FreshScratch();
  WriteWhole(dir + "/" + DataPersistenceManager::kDefaultFileName, bytes);
  RunningGame game(dir);
  // A level started and a few seconds played, so the weekly find and the lives count on the save.
  if (std::string broken = game.Answer(R"({"cmd":"start_level","level":3})"); !broken.empty()) return broken;
  if (std::string broken = game.Answer(R"({"cmd":"step","frames":120})"); !broken.empty()) return broken;
  return "";
}

std::string RemoteConfig(std::string_view bytes) {
  const std::string& dir = FreshScratch();
  WriteWhole(dir + "/" + LocalRemoteConfig::kFileName, bytes);
  LocalRemoteConfig::ReadServerFile(dir + "/" + LocalRemoteConfig::kFileName);
  // The game fetches and applies the values while it loads.
  RunningGame game(dir);
  return game.Answer(R"({"cmd":"step","frames":30})");
}

}  // namespace qm::fuzz
