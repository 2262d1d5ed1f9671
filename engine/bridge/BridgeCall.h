#pragma once
// One command being run: the request with its checked arguments, the bridge and its engine, and the
// log lines written while it runs (commands that go through a subsystem answer with that
// subsystem's own error message).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Bridge;
class Engine;

class BridgeCall {
 public:
  BridgeCall(Bridge& bridge, const nlohmann::json& request, std::string command);

  Bridge& bridge() const { return _bridge; }
  Engine& engine() const;
  const std::string& command() const { return _command; }
  const nlohmann::json& request() const { return _request; }

  // The arguments have been checked against the command's declaration: a present argument has its
  // declared type, so these only fall back when it is absent.
  bool Has(std::string_view name) const;
  int Int(std::string_view name, int fallback = 0) const;
  double Number(std::string_view name, double fallback = 0) const;
  std::string String(std::string_view name, std::string fallback = {}) const;
  bool Bool(std::string_view name, bool fallback = false) const;
  // The raw argument, or null when absent.
  const nlohmann::json& Json(std::string_view name) const;

  // Error lines the log received since this call began, oldest first.
  std::vector<std::string> LoggedErrors() const;
  // The last of them, or `fallback` when there was none.
  std::string LastLoggedError(std::string fallback) const;

 private:
  Bridge& _bridge;
  const nlohmann::json& _request;
  std::string _command;
  uint64_t _logMark;
};

}  // namespace qm
