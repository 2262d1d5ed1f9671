#pragma once
// A bridge fed lines in-process, and a fresh engine with one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/bridge/Bridge.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"

namespace qm::test {

class BridgeClient {
 public:
  explicit BridgeClient(Bridge& bridge) : _bridge(bridge) {}

  // The answer to one line, parsed (it must be one JSON object with "ok").
  nlohmann::json Ask(const std::string& line) {
    std::string answer = _bridge.HandleLine(line);
    EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
    auto j = nlohmann::json::parse(answer, nullptr, false);
    EXPECT_TRUE(j.is_object() && j.contains("ok")) << answer;
    return j;
  }
  nlohmann::json Ask(const char* line) { return Ask(std::string(line)); }
  nlohmann::json Ask(const nlohmann::json& request) { return Ask(request.dump()); }
  // The value of a command that must succeed.
  nlohmann::json Value(const nlohmann::json& request) {
    auto a = Ask(request);
    EXPECT_TRUE(a.value("ok", false)) << request.dump() << " -> " << a.dump();
    return a.value("value", nlohmann::json());
  }
  // The error of a command that must fail.
  std::string Error(const nlohmann::json& request) {
    auto a = Ask(request);
    EXPECT_FALSE(a.value("ok", true)) << request.dump() << " -> " << a.dump();
    return a.value("error", std::string());
  }

 private:
  Bridge& _bridge;
};

class BridgeFixture : public testing::Test, public BridgeClient {
 protected:
  BridgeFixture() : BridgeClient(bridge) { Log::SetEcho(false); }
  void SetUp() override { Log::Clear(); }
  void TearDown() override { WallClock::UseSystemClock(); }

  Engine engine;
  Bridge bridge{engine};
};

}  // namespace qm::test
