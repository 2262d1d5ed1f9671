/*
 * Gives a handler typed access to its arguments and to the errors logged since it started. The
 * typed getters go through Json and fall back when the value has another type or is absent. The
 * request is held by reference and must outlive the call.
 */
#include "engine/bridge/BridgeCall.h"

#include "engine/bridge/Bridge.h"
#include "engine/platform/Log.h"

namespace qm {

BridgeCall::BridgeCall(Bridge& bridge, const nlohmann::json& request, std::string command)
    : _bridge(bridge), _request(request), _command(std::move(command)), _logMark(Log::WrittenCount()) {}

Engine& BridgeCall::engine() const { return _bridge.engine(); }

bool BridgeCall::Has(std::string_view name) const {
  auto it = _request.find(name);
  return it != _request.end() && !it->is_null();
}

const nlohmann::json& BridgeCall::Json(std::string_view name) const {
  // Static, so the reference returned for an absent argument stays valid.
  static const nlohmann::json kNull;
  auto it = _request.find(name);
  return it == _request.end() ? kNull : *it;
}

int BridgeCall::Int(std::string_view name, int fallback) const {
  const auto& v = Json(name);
  // get<int> doesn't check the range; Bridge::Validate has done so for declared Int arguments.
  return v.is_number_integer() ? v.get<int>() : fallback;
}

double BridgeCall::Number(std::string_view name, double fallback) const {
  const auto& v = Json(name);
  return v.is_number() ? v.get<double>() : fallback;
}

std::string BridgeCall::String(std::string_view name, std::string fallback) const {
  const auto& v = Json(name);
  return v.is_string() ? v.get<std::string>() : fallback;
}

bool BridgeCall::Bool(std::string_view name, bool fallback) const {
  const auto& v = Json(name);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

std::vector<std::string> BridgeCall::LoggedErrors() const {
  std::vector<std::string> out;
  const auto& recent = Log::Recent();
  // Lines written since the constructor took its mark. With 250 written and 200 still held, n
  // below is 200 and the loop covers the whole tail.
  const uint64_t written = Log::WrittenCount() - _logMark;
  // The tail is bounded: if the call wrote more than it holds, the oldest are gone.
  const size_t n = static_cast<size_t>(std::min<uint64_t>(written, recent.size()));
  for (size_t i = recent.size() - n; i < recent.size(); ++i)
    if (recent[i].level == LogLevel::Error) out.push_back(recent[i].text);
  return out;
}

std::string BridgeCall::LastLoggedError(std::string fallback) const {
  auto errors = LoggedErrors();
  return errors.empty() ? std::move(fallback) : errors.back();
}

}  // namespace qm
