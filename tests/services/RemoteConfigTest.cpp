// The remote configuration: the interstitial pacing rule, "admob_config" read record by record, and
// the service's states over remote_config.json as the game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "game/board/GameManager.h"
#include "game/services/FirebaseSetup.h"
#include "game/services/LocalRemoteConfig.h"
#include "tests/bridge/Launches.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {
namespace {

// A bare FirebaseSetup (it never starts: no fetch of its own) and the clock it reads.
class RemoteRules : public testing::Test {
 protected:
  // The clock has to be in place before the scene is built, so whatever reads the time from then
  // on sees t0. Local time and UTC are set to the same instant, which keeps the zone out of these
  // tests.
  void SetUp() override {
    Log::SetEcho(false);
    auto c = std::make_unique<ManualClock>(t0.ToUnixMilliseconds(), t0.ToUnixMilliseconds());
    // The raw pointer is taken before the move, since WallClock owns the clock afterwards; At()
    // moves time through it. It must not be used once TearDown has put the system clock back.
    clock = c.get();
    WallClock::SetCurrent(std::move(c));
    Scene& scene = engine.CreateScene();
    Scene::BuildScope scope(scene);
    firebase = scene.CreateObject("FirebaseSetup")->AddComponent<FirebaseSetup>();
  }
  // The current clock is shared by the whole process, so a manual one left behind would freeze
  // time for the tests that follow.
  void TearDown() override { WallClock::UseSystemClock(); }
  // Moves both clocks to t0 plus `seconds` and returns that same instant, so the time passed to
  // checkRule and the time on the clock agree. At(31) gives 10:00:31.
  DateTime At(int seconds) {
    clock->Set(t0.AddSeconds(seconds).ToUnixMilliseconds(), t0.AddSeconds(seconds).ToUnixMilliseconds());
    return t0.AddSeconds(seconds);
  }
  // "admob_config" as the server holds it, fetched and activated.
  void Remote(const std::string& text) {
    // The values are set first, then fetched, then activated, as each step works on the result of
    // the one before. `firebase` takes the records over when the test calls ConfirmConfig().
    LocalRemoteConfig& s = LocalRemoteConfig::Get();
    s.SetServerValues(std::map<std::string, std::string>{{"admob_config", text}});
    s.FetchAsync(nullptr);
    s.ActivateAsync(nullptr);
  }

  const DateTime t0{2026, 12, 23, 10, 0, 0};
  Engine engine;
  ManualClock* clock = nullptr;
  FirebaseSetup* firebase = nullptr;
};

TEST_F(RemoteRules, InterstitialsAreAcceptedOnlyDelaySecondsApart) {
  // With the default delay of 30 s, the request at 31 is measured from 0 and the one at 62 from
  // 31. The refused ones leave the mark alone: had 45 moved it, 62 would come just 17 s later and
  // be refused too.
  const std::pair<int, bool> requests[] = {{0, true}, {10, false}, {31, true}, {45, false}, {62, true}};
  for (auto [second, accepted] : requests) {
    SCOPED_TRACE(second);
    EXPECT_EQ(firebase->checkRule("interstitial", At(second)), accepted);
  }
  EXPECT_TRUE(firebase->checkRule("interstitial", At(92)));  // exactly the delay after the mark
}

TEST_F(RemoteRules, AnEmptyKindIsRefusedAndOtherKindsAlwaysPassAndMoveTheMark) {
  EXPECT_TRUE(firebase->checkRule("interstitial", At(0)));
  // At 40 s an interstitial would be far enough from the mark at 0, so this refusal comes from the
  // empty kind, and the mark stays at t0.
  EXPECT_FALSE(firebase->checkRule("", At(40)));
  EXPECT_EQ(firebase->timeout, t0);
  EXPECT_TRUE(firebase->checkRule("banner", At(41)));
  EXPECT_EQ(firebase->timeout, t0.AddSeconds(41));
  // It is 60 s since the last accepted interstitial, yet the request is refused, because the
  // pacing is measured from the one shared mark.
  EXPECT_FALSE(firebase->checkRule("interstitial", At(60)));  // 19 s after the banner's mark
}

TEST_F(RemoteRules, EachRecordOfAdmobConfigLoadsOnItsOwn) {
  struct Case {
    const char* text;
    int interDelay, rewardedDelay, bannerCount;
    bool openappShow;
    bool logsError;
  };
  // The columns after the text follow the struct: interstitial delay, rewarded delay, banner
  // count, openapp show, error logged. The defaults they fall back to are 30, -1, 1 and true. A
  // bad record costs just its own values: with "often" as the interstitial record the delay is 30,
  // while the rewarded delay of 3 beside it still loads.
  const Case cases[] = {
      {R"({"interstitial":{"delay":12,"count":2},"rewarded":{"delay":3,"count":1},
           "banner":{"delay":-1,"count":4,"show":true},"openapp":{"delay":-1,"count":1,"show":false}})",
       12, 3, 4, false, false},
      // The rewarded record is missing and the banner's is malformed: those keep their defaults.
      {R"({"interstitial":{"delay":12},"banner":{"count":"four"},"openapp":{"show":false}})", 12, -1, 1,
       false, true},
      {R"({"interstitial":"often","rewarded":{"delay":3},"banner":{"count":2},"openapp":{}})", 30, 3, 2, true,
       true},
      {"", 30, -1, 1, true, false},  // no value
      {"not json", 30, -1, 1, true, true},
      {"[1, 2]", 30, -1, 1, true, true},  // not an object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    firebase->configInter.delay = 99;  // a value of an earlier activation, replaced either way
    Remote(c.text);
    // Emptied here so that the lines counted below come from ConfirmConfig() and not from the
    // fetch or an earlier case.
    Log::Drain();
    firebase->ConfirmConfig();
    bool error = false;
    for (auto& line : Log::Drain()) error |= line.level == LogLevel::Error;
    EXPECT_EQ(firebase->configInter.delay, c.interDelay);
    EXPECT_EQ(firebase->configRewarded.delay, c.rewardedDelay);
    EXPECT_EQ(firebase->configBanner.count, c.bannerCount);
    EXPECT_EQ(firebase->configOpenApp.show, c.openappShow);
    EXPECT_EQ(error, c.logsError);
  }
}

// Only the interstitial record is read by the game; a config without the others is not an error.
TEST_F(RemoteRules, MissingOptionalRecordsAreWarningsAndBadOrMissingInterstitialOnesErrors) {
  struct Case {
    const char* text;
    // Each entry pairs the expected level with a piece of the line's text. The first entry also
    // decides whether the case tolerates error lines at all, so the list must not be empty.
    std::vector<std::pair<LogLevel, std::string>> lines;  // about the records, in this order
  } cases[] = {
      {R"({"interstitial": {"delay": 5}})",
       {{LogLevel::Warning, "\"rewarded\" is missing"},
        {LogLevel::Warning, "\"banner\" is missing"},
        {LogLevel::Warning, "\"openapp\" is missing"}}},
      {R"({"rewarded": {}, "banner": {}, "openapp": {}})",
       {{LogLevel::Error, "\"interstitial\" is missing"}}},
      {R"({"interstitial": {}, "rewarded": {}, "banner": {"show": 3}, "openapp": {}})",
       {{LogLevel::Error, "\"banner\" \"show\" must be true or false, got 3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Remote(c.text);
    Log::Drain();
    firebase->ConfirmConfig();
    std::vector<std::pair<LogLevel, std::string>> got;
    for (const LogLine& line : Log::Drain()) {
      // Lines matching none of the expected texts are passed over here, so unrelated log output
      // does not upset the comparison. A match is stored with the level it was really logged at,
      // which lets a wrong level show up in `got`.
      for (const auto& [level, text] : c.lines)
        if (line.text.find(text) != std::string::npos) got.emplace_back(line.level, text);
      // In a case that expects warnings, any error line fails, including one about something other
      // than the records.
      EXPECT_TRUE(line.level != LogLevel::Error || c.lines.front().first == LogLevel::Error) << line.text;
    }
    // Compares levels, order and number together: a record reported twice, or in another order,
    // fails as well.
    EXPECT_EQ(got, c.lines);
  }
}

// The whole game starting with a remote_config.json in its data folder.
class RemoteService : public Launches {
 protected:
  // Call this before LaunchWith when the fetch at start is meant to find the file.
  void WriteServer(const std::string& text) { ScratchFolder::Write(dir.File("remote_config.json"), text); }
  // Starts the game with `remote` sent as a "remote" bridge command from the callback given to
  // Launch, so the settings are meant for the fetch made at start. The argument is copied because
  // "cmd" has to be added to it.
  void LaunchWith(const json& remote) {
    Launch([&] {
      json cmd = remote;
      cmd["cmd"] = "remote";
      Value(cmd);
    });
    Step(3);  // the dependency check, the fetch and the activation each end a frame later
  }
  json Remote() { return Value({{"cmd", "remote"}}); }
  // Whether any line logged so far holds `text`.
  bool Logged(const std::string& text) {
    // Lines are gathered in `logged` over all calls, so a text found once is still found later,
    // whether or not the log command returns it again. A true result therefore does not say that
    // the line is recent.
    for (auto& line : Value({{"cmd", "log"}})) logged.push_back(line["text"]);
    for (auto& line : logged)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> logged;
};

TEST_F(RemoteService, AFetchedPacingDelayTakesEffectAtStart) {
  // The file holds real JSON values, but the service keeps text: the number 3 under "other" is
  // read back below as "3".
  WriteServer(R"({"admob_config": {"interstitial": {"delay": 5, "count": 1}}, "other": 3})");
  LaunchWith({{"file", true}});
  json r = Remote();
  EXPECT_EQ(r["last_fetch"], "success");
  EXPECT_EQ(r["values"]["other"], "3");
  EXPECT_EQ(r["interstitial"]["delay"], 5);
  EXPECT_EQ(r["rewarded"]["delay"], -1);  // its record is missing: defaults, logged
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time 2026-12-23 10:00:00)."));
  EXPECT_TRUE(Logged("\"rewarded\" is missing"));
  FirebaseSetup* f = GameManager::Instance()->FirebaseSetup.get();
  // The rule is asked with the game's own local time, so the later request after WaitMs lies on
  // the same time line.
  const DateTime now = DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs());
  EXPECT_TRUE(f->checkRule("interstitial", now));
  // Four seconds is inside the fetched delay of 5. The refusal leaves the mark at `now`, so the
  // request 6 s after it passes; under the default of 30 s it would not.
  EXPECT_FALSE(f->checkRule("interstitial", now.AddSeconds(4)));
  WaitMs(6000);
  EXPECT_TRUE(
      f->checkRule("interstitial", DateTime::FromUnixMilliseconds(WallClock::Current().LocalNowMs())));
}

TEST_F(RemoteService, UnavailableDependenciesMeanNoFetchAndTheDefaults) {
  // The file offers a delay of 5, so the 30 found below shows that it was not taken up.
  WriteServer(R"({"admob_config": {"interstitial": {"delay": 5}}})");
  LaunchWith({{"file", true}, {"dependencies", "UnavailableUpdaterequired"}});
  EXPECT_EQ(Remote()["last_fetch"], "none");
  EXPECT_EQ(Remote()["interstitial"]["delay"], 30);
  EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
}

TEST_F(RemoteService, FailedThrottledAndPendingFetchesAreLoggedAndKeepTheValuesInForce) {
  // A good fetch first puts a delay of 7 in force. It differs from the default of 30, so the
  // checks in the loop can tell kept values from reset ones.
  LaunchWith({{"values", {{"admob_config", {{"interstitial", {{"delay", 7}}}}}}}});
  ASSERT_EQ(Remote()["interstitial"]["delay"], 7);
  const std::pair<const char*, const char*> outcomes[] = {
      {"error", "Fetch failed for unknown reason"},
      {"throttled", "Fetch throttled until 2026-12-23 11:00"},
      {"pending", "Latest Fetch call still pending."}};
  for (auto [outcome, line] : outcomes) {
    SCOPED_TRACE(outcome);
    // Each round also puts an empty "admob_config" on the server. Were it activated in spite of
    // the outcome, the record behind the 7 would be gone.
    Value(
        {{"cmd", "remote"}, {"next_fetch", outcome}, {"values", {{"admob_config", "{}"}}}, {"fetch", true}});
    Step(3);
    EXPECT_TRUE(Logged(line));
    EXPECT_EQ(Remote()["interstitial"]["delay"], 7);
  }
}

// The server file: a missing one is normal and silent; one that cannot be read is named in the log.
TEST(RemoteServerFile, ReadsTheValuesOrSaysWhyNot) {
  Log::SetEcho(false);
  ScratchFolder dir;
  ScratchFolder::Write(dir.File("values.json"), R"({"a": "text", "b": {"c": 1}})");
  // A folder under a file's name exists but cannot be read as a file, which gives a read failure
  // without touching permissions.
  std::filesystem::create_directory(dir.File("folder.json"));
  struct Case {
    std::string file;
    // A string value arrives bare, without its quotes, while an object arrives as compact JSON:
    // {"c": 1} in the file becomes {"c":1}.
    std::map<std::string, std::string> values;
    const char* logged;  // in the error line, or null for none
  };
  const Case cases[] = {
      {dir.File("values.json"), {{"a", "text"}, {"b", R"({"c":1})"}}, nullptr},
      {dir.File("missing.json"), {}, nullptr},
      {dir.File("folder.json"), {}, "folder.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Log::Drain();
    EXPECT_EQ(LocalRemoteConfig::ReadServerFile(c.file), c.values);
    // Error lines are joined into one string, so an empty string means that none was logged.
    std::string errors;
    for (const LogLine& line : Log::Drain())
      if (line.level == LogLevel::Error) errors += line.text;
    if (c.logged)
      EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
    else
      EXPECT_EQ(errors, "");
  }
}

TEST_F(RemoteService, AMalformedOrMissingFileIsNoValues) {
  WriteServer("{\"admob_config\": {\"interstitial\": {\"delay\": 5}},\n  oops}");
  LaunchWith({{"file", true}});
  EXPECT_TRUE(Remote()["values"].empty());
  EXPECT_EQ(Remote()["interstitial"]["delay"], 30);
  bool named = false;
  for (auto& line : Value({{"cmd", "log"}})) {
    const std::string t = line["text"];
    // Path and line number have to stand in the same log line; two separate lines holding one each
    // do not count.
    named |=
        t.find(dir.File("remote_config.json")) != std::string::npos && t.find("line 2") != std::string::npos;
  }
  EXPECT_TRUE(named);

  // A missing file is no failure: the fetch still ends in "success", with no values.
  std::remove(dir.File("remote_config.json").c_str());
  Value({{"cmd", "remote"}, {"fetch", true}});
  Step(3);
  EXPECT_EQ(Remote()["last_fetch"], "success");
  EXPECT_TRUE(Remote()["values"].empty());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(RemoteService, BadBridgeArgumentsAreRefusedWithTheirReason) {
  Launch();
  // Gives an empty string when the reply holds no error, so a command that is wrongly accepted
  // fails the comparison.
  auto error = [&](const json& r) { return Ask(r).value("error", std::string()); };
  EXPECT_EQ(error({{"cmd", "remote"}, {"next_fetch", "later"}}),
            "remote: \"next_fetch\" must be success, error, throttled or pending, got \"later\"");
  EXPECT_EQ(error({{"cmd", "app_state"}, {"state", "sideways"}}),
            "app_state: \"state\" must be \"foreground\" or \"background\", got \"sideways\"");
  // Asked without "state", the command reports the current one. It is still "foreground", so the
  // refused request changed nothing.
  EXPECT_EQ(Value({{"cmd", "app_state"}})["state"], "foreground");
}

}  // namespace
}  // namespace qm::test
