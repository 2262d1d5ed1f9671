/*
 * Takes a request from text to answer: HandleLine screens and parses a line, Dispatch finds the
 * command, Validate checks its arguments, the handler runs, and AnswerLine writes the reply.
 * Handle does the same for a request that is already parsed. Commands come from two places, a
 * process-wide registry shared by the bridges and a map of each bridge's own, which is searched
 * first. Registration functions are only queued at start-up and run when a bridge is made or the
 * registration problems are asked for. Failures on the way become error replies, including
 * standard exceptions thrown by a handler.
 */
#include "engine/bridge/Bridge.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/bridge/CoreCommands.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"

namespace qm {
namespace {

using json = nlohmann::json;

// State shared by all bridges. registrarsRun counts the queued functions already called, so a
// later pass runs just the new ones; problems is kept and not cleared after logging.
struct Registry {
  std::map<std::string, Bridge::Command, std::less<>> commands;
  std::vector<void (*)()> registrars;
  size_t registrarsRun = 0;
  bool coreRegistered = false;
  std::vector<std::string> problems;
};

// Built on first use, so static initialisers in other source files can queue registrars whatever
// order they run in.
Registry& TheRegistry() {
  static Registry r;
  return r;
}

// Compact, on one line. Invalid UTF-8 is replaced, where the library's default would throw while
// an answer is being written.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The library's type_name calls both kinds \"number\"; telling them apart explains why 2.5 is
// refused for an integer argument.
const char* JsonTypeName(const json& j) {
  if (j.is_number_integer()) return "integer";
  if (j.is_number_float()) return "number";
  return j.type_name();  // "null", "boolean", "string", "array", "object"
}

// A short picture of a wrong value for an error message.
std::string Shown(const json& j) {
  std::string text = Dump(j);
  // 37 bytes and the three dots keep the text at 40. The cut may split a UTF-8 character, which
  // Dump replaces when the answer is written.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Number accepts integers too, but Int goes by how the value was parsed: 3.0 is a float and is
// refused.
bool HasType(const json& v, BridgeArgType type) {
  switch (type) {
    case BridgeArgType::Int:
      return v.is_number_integer();
    case BridgeArgType::Number:
      return v.is_number();
    case BridgeArgType::String:
      return v.is_string();
    case BridgeArgType::Bool:
      return v.is_boolean();
    case BridgeArgType::Object:
      return v.is_object();
    case BridgeArgType::Array:
      return v.is_array();
    case BridgeArgType::Any:
      return true;
  }
  return false;
}

// Levenshtein distance in a single row: before step i, row[j] is the cost of turning the first i -
// 1 characters of a into the first j of b. diag saves the upper-left value that the row has
// already overwritten. Swapped letters cost two edits, so \"stpe\" is 2 away from \"step\".
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

std::string ArgList(const Bridge::Command& cmd) {
  if (cmd.args.empty()) return "no arguments";
  std::string out = "takes ";
  for (size_t i = 0; i < cmd.args.size(); ++i) {
    if (i) out += ", ";
    out += cmd.args[i].name;
    if (!cmd.args[i].required) out += " (optional)";
  }
  return out;
}

std::string RangeText(double v) {
  // Whole numbers print without a fraction. The size limit keeps the cast within long long and
  // also turns away infinity, which equals its own floor.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{}", v);
}

}  // namespace

const char* BridgeArg::TypeName(BridgeArgType type) {
  switch (type) {
    case BridgeArgType::Int:
      return "integer";
    case BridgeArgType::Number:
      return "number";
    case BridgeArgType::String:
      return "string";
    case BridgeArgType::Bool:
      return "boolean";
    case BridgeArgType::Object:
      return "object";
    case BridgeArgType::Array:
      return "array";
    case BridgeArgType::Any:
      return "any JSON value";
  }
  return "value";
}

// Registrars run first, so clashes they cause are in the list by the time it is logged.
Bridge::Bridge(Engine& engine) : _engine(&engine) {
  RunRegistrars();
  for (const auto& p : TheRegistry().problems) Log::Error("Bridge: {}", p);
}

void Bridge::Register(std::string name, std::string summary, std::vector<BridgeArg> args, Handler handler) {
  auto& reg = TheRegistry();
  if (reg.commands.count(name)) {
    // Noted rather than logged here; the constructor logs the list when a bridge is made.
    reg.problems.push_back(
        fmt::format("the command \"{}\" is registered twice; the first one is kept", name));
    return;
  }
  Command cmd{name, std::move(summary), std::move(args), std::move(handler)};
  reg.commands.emplace(std::move(name), std::move(cmd));
}

void Bridge::Add(std::string name, std::string summary, std::vector<BridgeArg> args, Handler handler) {
  Command cmd{name, std::move(summary), std::move(args), std::move(handler)};
  // Unlike Register, a second Add of the same name replaces the first.
  _local[name] = std::move(cmd);
}

// Only queues the function. The result exists so that QM_BRIDGE_COMMANDS can call this from the
// initialiser of a static constant.
bool Bridge::AddRegistrar(void (*registrar)()) {
  TheRegistry().registrars.push_back(registrar);
  return true;
}

std::vector<std::string> Bridge::RegistrationProblems() {
  RunRegistrars();
  return TheRegistry().problems;
}

void Bridge::RunRegistrars() {
  auto& reg = TheRegistry();
  // Core commands go in before the queued registrars, so they win a name clash with them. The loop
  // below rereads the size each time, so a registrar may queue another.
  if (!reg.coreRegistered) {
    reg.coreRegistered = true;
    RegisterCoreCommands();
  }
  while (reg.registrarsRun < reg.registrars.size()) reg.registrars[reg.registrarsRun++]();
}

// The pointer leads into a map node, which stays in place while other commands are added.
const Bridge::Command* Bridge::Find(std::string_view name) const {
  if (auto it = _local.find(name); it != _local.end()) return &it->second;
  auto& reg = TheRegistry().commands;
  if (auto it = reg.find(name); it != reg.end()) return &it->second;
  return nullptr;
}

std::vector<const Bridge::Command*> Bridge::Commands() const {
  std::vector<const Command*> out;
  for (auto& [name, cmd] : _local) out.push_back(&cmd);
  for (auto& [name, cmd] : TheRegistry().commands)
    if (!_local.count(name)) out.push_back(&cmd);
  // Both maps are sorted, but one was appended to the other, so the joined list needs sorting
  // again.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

BridgeReply Bridge::Validate(const Command& cmd, const json& request) {
  for (auto it = request.begin(); it != request.end(); ++it) {
    const std::string& key = it.key();
    // These two belong to the protocol and are accepted for every command without being declared.
    if (key == "cmd" || key == "id") continue;
    bool known =
        std::any_of(cmd.args.begin(), cmd.args.end(), [&](const BridgeArg& a) { return a.name == key; });
    if (!known)
      return BridgeReply::Fail(fmt::format("{}: unknown argument \"{}\" ({})", cmd.name, key, ArgList(cmd)));
  }
  for (const BridgeArg& arg : cmd.args) {
    auto it = request.find(arg.name);
    // An explicit null counts as left out: an error for a required argument, skipped for an
    // optional one.
    if (it == request.end() || it->is_null()) {
      if (arg.required)
        return BridgeReply::Fail(fmt::format("{}: missing argument \"{}\" ({})", cmd.name, arg.name,
                                             BridgeArg::TypeName(arg.type)));
      continue;
    }
    if (!HasType(*it, arg.type))
      return BridgeReply::Fail(fmt::format(
          "{}: argument \"{}\" must be {} {}, got {} {}", cmd.name, arg.name,
          std::string_view("aeiou").find(BridgeArg::TypeName(arg.type)[0]) != std::string_view::npos ? "an"
                                                                                                     : "a",
          BridgeArg::TypeName(arg.type), JsonTypeName(*it), Shown(*it)));
    // The parser stores non-negative integers as unsigned, so they are compared as such; read as
    // int64_t, a value above its range could turn negative and pass. 2147483647 fits, 2147483648
    // does not.
    if (arg.type == BridgeArgType::Int) {
      // Out of the 32-bit range is out of range, whatever the declared bounds.
      bool fits = it->is_number_unsigned()
                      ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                      : (it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX);
      if (!fits)
        return BridgeReply::Fail(fmt::format("{}: argument \"{}\" is out of the 32-bit integer range, got {}",
                                             cmd.name, arg.name, Shown(*it)));
    }
    // Either bound may be missing, and both are inclusive: with a range of 1 to 10, 10 passes and
    // 11 fails.
    if ((arg.type == BridgeArgType::Int || arg.type == BridgeArgType::Number) && (arg.min || arg.max)) {
      double v = it->get<double>();
      if (!std::isfinite(v) || (arg.min && v < *arg.min) || (arg.max && v > *arg.max))
        return BridgeReply::Fail(fmt::format("{}: argument \"{}\" must be between {} and {}, got {}",
                                             cmd.name, arg.name, arg.min ? RangeText(*arg.min) : "-inf",
                                             arg.max ? RangeText(*arg.max) : "inf", Shown(*it)));
    }
  }
  return BridgeReply::Ok();
}

BridgeReply Bridge::Dispatch(const json& request) {
  BridgeReply reply;
  if (!request.is_object()) {
    reply = BridgeReply::Fail(
        fmt::format("a command must be a JSON object, got {} {}", JsonTypeName(request), Shown(request)));
  } else if (auto it = request.find("cmd"); it == request.end()) {
    reply = BridgeReply::Fail(
        "missing \"cmd\" (the command's name, a string); send {\"cmd\":\"help\"} for the list");
  } else if (!it->is_string()) {
    reply =
        BridgeReply::Fail(fmt::format("\"cmd\" must be a string, got {} {}", JsonTypeName(*it), Shown(*it)));
  } else if (const Command* cmd = Find(it->get_ref<const std::string&>())) {
    reply = Validate(*cmd, request);
    if (reply.ok) {
      BridgeCall call(*this, request, cmd->name);
      // Add may assign over the command that is running; the copy keeps its callable alive until
      // it returns.
      Handler handler = cmd->handler;  // a command may register others
      try {
        reply = handler(call);
      } catch (const std::exception& e) {
        // A fault in a command must not end the session; say which and go on.
        reply = BridgeReply::Fail(fmt::format("{}: internal error: {}", cmd->name, e.what()));
        Log::Error("Bridge command \"{}\" failed: {}", cmd->name, e.what());
      }
    }
  } else {
    const std::string& name = it->get_ref<const std::string&>();
    std::string best;
    size_t bestDistance = 3;  // suggest only close misspellings, never half of the word
    for (const Command* c : Commands()) {
      size_t d = EditDistance(name, c->name);
      // At most 2 edits, and fewer than half the typed length: \"stp\" suggests \"step\" (1 edit,
      // 2 < 3), but \"hlep\" does not suggest \"help\" (2 edits, 4 is not < 4). On a tie the first
      // name in sorted order stays.
      if (d < bestDistance && 2 * d < name.size()) {
        bestDistance = d;
        best = c->name;
      }
    }
    reply = BridgeReply::Fail(fmt::format("unknown command \"{}\"{}; send {{\"cmd\":\"help\"}} for the list",
                                          name,
                                          best.empty() ? "" : fmt::format(" (did you mean \"{}\"?)", best)));
  }
  return reply;
}

namespace {
// Points into the request, which must outlive the result. An id may be of any JSON type, and a
// null id is repeated as null.
const json* IdOf(const json& request) {
  if (!request.is_object()) return nullptr;
  auto it = request.find("id");
  return it == request.end() ? nullptr : &*it;
}
}  // namespace

json Bridge::Handle(const json& request) {
  BridgeReply reply = Dispatch(request);
  json out = json::object();
  if (const json* id = IdOf(request)) out["id"] = *id;
  out["ok"] = reply.ok;
  if (reply.ok) {
    // A command that succeeds without a value gets no \"value\" member, which differs from
    // answering null.
    if (reply.hasValue) out["value"] = std::move(reply.value);
  } else {
    out["error"] = reply.error;
  }
  return out;
}

std::string Bridge::AnswerLine(const BridgeReply& reply, const json* id) {
  // Written by hand so the members come in a fixed, readable order: id, ok, value/error.
  std::string out = "{";
  if (id) out += "\"id\":" + Dump(*id) + ",";
  out += reply.ok ? "\"ok\":true" : "\"ok\":false";
  if (reply.ok && reply.hasValue) out += ",\"value\":" + Dump(reply.value);
  // Wrapping the message in json gives it quotes and escapes, so a quote or newline in it cannot
  // break the one-line answer.
  if (!reply.ok) out += ",\"error\":" + Dump(json(reply.error));
  out += "}";
  return out;
}

std::string Bridge::HandleLine(std::string_view line) {
  // Lines ending in CRLF still carry the CR here.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kMaxLineBytes)
    return AnswerLine(
        BridgeReply::Fail(fmt::format("line too long ({} bytes; at most {})", line.size(), kMaxLineBytes)));
  // A NUL would end the line for a C-string reader half way: refuse the whole line instead of
  // running the part before it.
  if (size_t nul = line.find('\0'); nul != std::string_view::npos)
    return AnswerLine(
        BridgeReply::Fail(fmt::format("line holds a NUL byte at column {}; nothing of it was run", nul + 1)));
  if (line.find_first_not_of(" \t") == std::string_view::npos)
    return AnswerLine(BridgeReply::Fail("empty line; a command is one JSON object, e.g. {\"cmd\":\"help\"}"));
  // The depth limit applies during parsing, before Validate or Dump handle the value. Errors up to
  // this point carry no id, since there is no parsed request to take one from.
  JsonRead::Parsed parsed = JsonRead::Parse(line, kMaxDepth);
  if (parsed.tooDeep)
    return AnswerLine(BridgeReply::Fail(
        fmt::format("line too deeply nested (more than {} levels of arrays and objects, at column {})",
                    kMaxDepth, parsed.column)));
  if (!parsed.ok()) return AnswerLine(BridgeReply::Fail("not JSON: " + parsed.error));
  return AnswerLine(Dispatch(parsed.value), IdOf(parsed.value));
}

}  // namespace qm
