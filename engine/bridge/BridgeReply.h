#pragma once
// What a bridge command answers: ok with an optional value, or not ok with a message that says what
// went wrong in words a tester can act on.
#include <nlohmann/json.hpp>
#include <string>

namespace qm {

struct BridgeReply {
  bool ok = true;
  bool hasValue = false;
  nlohmann::json value;
  std::string error;

  static BridgeReply Ok() { return {}; }
  static BridgeReply Ok(nlohmann::json v) {
    BridgeReply r;
    r.hasValue = true;
    r.value = std::move(v);
    return r;
  }
  static BridgeReply Fail(std::string message) {
    BridgeReply r;
    r.ok = false;
    r.error = std::move(message);
    return r;
  }
};

}  // namespace qm
