/*
 * Feeds command lines to a bridge inside the test process and checks the JSON that comes back,
 * from refusals and request ids to game time, drains, help and screenshots. Ask hands over a raw
 * line and gives the whole answer; Value and Error take a request as JSON and give the answer's
 * value or its error text. Most effects are then checked against engine state, such as the frame
 * count, or by a second command. Several tests depend on the order of their calls, because
 * stepping moves the clocks and a drain empties its channel.
 */
#include <gmock/gmock.h>

#include "engine/bridge/Journal.h"
#include "engine/time/Time.h"
#include "tests/bridge/BridgeFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::HasSubstr;

class BridgeProtocol : public BridgeFixture {};

TEST_F(BridgeProtocol, BadLinesAreAnsweredWithTheProblemAndTheGameGoesOn) {
  struct Case {
    // A std::string rather than a C string, because the last case holds a NUL. Its length is given
    // by hand: 25 bytes of the first object, the NUL, and 14 bytes of the second make 40. Columns
    // count from 1, so the NUL stands at column 26.
    std::string line;
    std::string error;  // a piece the message must hold
  } cases[] = {
      {"hello", "not JSON: parse error at line 1, column 1"},
      {"{\"cmd\":\"step\",", "not JSON"},
      {"", "empty line"},
      {"   ", "empty line"},
      {"[1,2]", "a command must be a JSON object, got array"},
      {"42", "a command must be a JSON object, got integer 42"},
      {"\"step\"", "got string"},
      {"{}", "missing \"cmd\""},
      {"{\"frames\":1}", "missing \"cmd\""},
      {"{\"cmd\":5}", "\"cmd\" must be a string, got integer 5"},
      {"{\"cmd\":\"stepp\",\"frames\":1}", "unknown command \"stepp\" (did you mean \"step\"?)"},
      {"{\"cmd\":\"fly\"}", "unknown command \"fly\"; send {\"cmd\":\"help\"}"},
      {"{\"cmd\":\"step\"}", "step: missing argument \"frames\" (integer)"},
      {"{\"cmd\":\"step\",\"frames\":null}", "step: missing argument \"frames\""},
      {"{\"cmd\":\"step\",\"frames\":\"ten\"}",
       "step: argument \"frames\" must be an integer, got string \"ten\""},
      {"{\"cmd\":\"step\",\"frames\":1.5}", "must be an integer, got number 1.5"},
      {"{\"cmd\":\"step\",\"frames\":true}", "must be an integer, got boolean true"},
      {"{\"cmd\":\"step\",\"frames\":-1}", "step: argument \"frames\" must be between 0 and 216000, got -1"},
      {"{\"cmd\":\"step\",\"frames\":99999999999}", "out of the 32-bit integer range"},
      {"{\"cmd\":\"step\",\"frame\":1}", "step: unknown argument \"frame\" (takes frames)"},
      {"{\"cmd\":\"wait\",\"ms\":\"100\"}", "wait: argument \"ms\" must be a number, got string"},
      {"{\"cmd\":\"get\",\"key\":7}", "get: argument \"key\" must be a string, got integer 7"},
      {"{\"cmd\":\"text\"}", "text: missing argument \"path\" (string)"},
      {"{\"cmd\":\"clock\",\"local\":\"tomorrow\"}",
       "clock: \"local\" must be a date-time in the form \"yyyy-MM-dd HH:mm:ss\", got \"tomorrow\""},
      {"{\"cmd\":\"help\",\"command\":\"nope\"}", "help: no command \"nope\""},
      // Everything after the NUL would be dropped by a C-string reader: the line is refused whole.
      {std::string("{\"cmd\":\"step\",\"frames\":1}\0{\"cmd\":\"quit\"}", 40), "NUL byte at column 26"},
  };
  for (const Case& c : cases) {
    json a = Ask(c.line);
    EXPECT_EQ(a["ok"], false) << c.line;
    // The default makes an answer without an error compare as an empty string, so the case fails
    // with its line shown instead of throwing.
    EXPECT_THAT(a.value("error", ""), HasSubstr(c.error)) << c.line;
  }
  // Nothing ran: no frame passed. And the bridge still works.
  EXPECT_EQ(Time::frameCount(), 0);
  // Had the bridge run just the head of the NUL line, a complete step of one frame, this would be
  // 2.
  EXPECT_EQ(Value({{"cmd", "step"}, {"frames", 1}})["frame"], 1);
}

TEST_F(BridgeProtocol, AnswersRepeatTheRequestIdAndKeepAFixedShape) {
  // Compared as text, not as parsed JSON, because the order of the keys is part of the shape: id,
  // ok, then error. A plain nlohmann::json object sorts its keys and would put error first.
  EXPECT_EQ(bridge.HandleLine(R"({"cmd":"quit","id":"q1"})"), R"({"id":"q1","ok":true})");
  // Quit raises a flag and no more: the bridge still answers the next line, so stopping is up to
  // whoever feeds it.
  EXPECT_TRUE(bridge.quitRequested());
  EXPECT_EQ(bridge.HandleLine(R"({"cmd":"nope","id":3})")
                .rfind(R"({"id":3,"ok":false,"error":"unknown command)", 0),
            0u);
  // A carriage return from a Windows-made script is not part of the command.
  EXPECT_EQ(Ask("{\"cmd\":\"log\"}\r")["ok"], true);
}

TEST_F(BridgeProtocol, AFailingCommandIsReportedAndTheBridgeGoesOn) {
  // The return type must be spelled out: a lambda whose body just throws would be deduced to
  // return void.
  bridge.Add("boom", "throws", {}, [](BridgeCall&) -> BridgeReply { throw std::runtime_error("kaput"); });
  EXPECT_EQ(Error({{"cmd", "boom"}}), "boom: internal error: kaput");
  // Zero is the lower end of the permitted range, so this is a valid command that runs no frame.
  EXPECT_EQ(Ask(R"({"cmd":"step","frames":0})")["ok"], true);
}

TEST_F(BridgeProtocol, ValuesWithBadUtf8AreStillOneValidLine) {
  // The literal is split after \xff because a hex escape takes as many hex digits as follow, and
  // the letter b is one.
  bridge.Add("bytes", "bad bytes", {}, [](BridgeCall&) {
    return BridgeReply::Ok(
        std::string("a\xff"
                    "b"));
  });
  // The byte 0xFF cannot occur in UTF-8, so it comes back as the replacement character U+FFFD,
  // three bytes long, with its neighbours kept.
  EXPECT_EQ(Value({{"cmd", "bytes"}}),
            "a\xEF\xBF\xBD"
            "b");
}

TEST_F(BridgeProtocol, StepAndWaitAdvanceTheFrameLoopAndAnswerTheGameTime) {
  json v = Value({{"cmd", "step"}, {"frames", 30}});
  // "frames" counts what this command ran and "frame" is the running total; they agree here
  // because the test starts at frame 0.
  EXPECT_EQ(v["frames"], 30);
  EXPECT_EQ(v["frame"], 30);
  // 30 frames of 1/60 s make 0.5 s. The tolerance allows for rounding, as 1/60 has no exact binary
  // form.
  EXPECT_NEAR(v["time"].get<double>(), 0.5, 1e-9);
  EXPECT_EQ(Time::frameCount(), 30);

  // 100 ms is six frames of 1/60 s; 110 ms needs a seventh (a wait may overshoot by up to a frame).
  v = Value({{"cmd", "wait"}, {"ms", 100}});
  EXPECT_EQ(v["frames"], 6);
  EXPECT_NEAR(v["time"].get<double>(), 0.6, 1e-9);
  v = Value({{"cmd", "wait"}, {"ms", 110}});
  EXPECT_EQ(v["frames"], 7);
  // 110 ms is 6.6 frames, rounded up to 7. With the 30 and 6 before, 43 frames have passed, about
  // 0.717 s.
  EXPECT_NEAR(v["time"].get<double>(), 0.6 + 7.0 / 60, 1e-9);
  // A wait of zero is not rounded up to a whole frame.
  EXPECT_EQ(Value({{"cmd", "wait"}, {"ms", 0}})["frames"], 0);
}

TEST_F(BridgeProtocol, ClockSetsBothWallClocksWhichThenRunOnWithGameTime) {
  json v = Value({{"cmd", "clock"}, {"local", "2026-03-01 23:59:59"}, {"utc", "2026-03-01 22:59:59"}});
  EXPECT_EQ(v, json({{"local", "2026-03-01 23:59:59"}, {"utc", "2026-03-01 22:59:59"}}));
  Value({{"cmd", "wait"}, {"ms", 1000}});
  // One second is 60 frames. It takes the local clock over midnight into the next day while UTC
  // merely reaches 23:00:00, so the two dates now differ.
  EXPECT_EQ(Value({{"cmd", "clock"}}),
            json({{"local", "2026-03-02 00:00:00"}, {"utc", "2026-03-01 23:00:00"}}));
  // One clock alone: the other keeps its time.
  v = Value({{"cmd", "clock"}, {"utc", "2030-01-01 00:00:00"}});
  EXPECT_EQ(v["local"], "2026-03-02 00:00:00");
  EXPECT_EQ(v["utc"], "2030-01-01 00:00:00");
  // A bad date changes nothing.
  EXPECT_THAT(Error({{"cmd", "clock"}, {"local", "2026-02-30 10:00:00"}}), HasSubstr("yyyy-MM-dd HH:mm:ss"));
  // February 30 fits the written form but is no day of the calendar, and it gets the same refusal
  // as malformed text.
  EXPECT_EQ(Value({{"cmd", "clock"}})["utc"], "2030-01-01 00:00:00");
}

TEST_F(BridgeProtocol, DrainsReturnWhatArrivedSinceTheLastCall) {
  Log::Info("open num = {}", 0);
  Log::Error("something broke");
  json log = Value({{"cmd", "log"}});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], json({{"level", "info"}, {"text", "open num = 0"}}));
  EXPECT_EQ(log[1]["level"], "error");
  // An emptied channel answers with an empty array, not null, so a script can loop over it without
  // a special case.
  EXPECT_EQ(Value({{"cmd", "log"}}), json::array());

  EXPECT_EQ(Value({{"cmd", "sounds"}}), json::array());
  // Moves the frame count off zero, so that the frame stamped on the sound below can be told from
  // a default.
  Value({{"cmd", "step"}, {"frames", 2}});
  Journal::Write("sounds", {{"sfx", "GOODS_MERGE"}});
  Journal::Write("haptics", "light");
  json sounds = Value({{"cmd", "sounds"}});
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["sfx"], "GOODS_MERGE");
  EXPECT_EQ(sounds[0]["frame"], 2);
  EXPECT_EQ(Value({{"cmd", "sounds"}}), json::array());
  // An entry that is not an object is wrapped under "value"; an object, like the sound above,
  // keeps its own keys and gains "frame".
  EXPECT_EQ(Value({{"cmd", "haptics"}})[0]["value"], "light");
  EXPECT_EQ(Value({{"cmd", "events"}}), json::array());
}

TEST_F(BridgeProtocol, AJournalChannelNobodyDrainsKeepsItsNewestEntries) {
  Journal& j = engine.Service<Journal>();
  // Numbers the entries from 0 and goes five past the limit, so 0 to 4 are pushed out and the
  // oldest one left is 5.
  for (size_t i = 0; i < Journal::kMaxEntries + 5; ++i) j.Append("events", {{"n", i}});
  auto all = j.Drain("events");
  ASSERT_EQ(all.size(), Journal::kMaxEntries);
  EXPECT_EQ(all.front()["n"], 5);
  // Read after the drain: emptying the channel does not reset the count of lost entries.
  EXPECT_EQ(j.Dropped("events"), 5u);
}

TEST_F(BridgeProtocol, HelpListsEveryCommandWithItsArguments) {
  json list = Value({{"cmd", "help"}});
  std::vector<std::string> names;
  for (auto& c : list) names.push_back(c["name"]);
  // Contains lets the list hold further commands, so adding one does not break this test.
  for (const char* core : {"step", "wait", "clock", "log", "sounds", "events", "haptics", "objects", "text",
                           "get", "set", "quit", "help", "screenshot"})
    EXPECT_THAT(names, testing::Contains(core));
  // With a command named, help answers with one object instead of the list.
  json step = Value({{"cmd", "help"}, {"command", "step"}});
  EXPECT_EQ(step["args"][0]["name"], "frames");
  EXPECT_EQ(step["args"][0]["type"], "integer");
  EXPECT_TRUE(Bridge::RegistrationProblems().empty());
}

TEST_F(BridgeProtocol, ScreenshotWithoutARendererSaysSo) {
  EXPECT_THAT(Error({{"cmd", "screenshot"}, {"file", "/tmp/x.png"}}), HasSubstr("no GL renderer"));
  // The callback writes no file and returns its argument, which shows that the name reaches it
  // unchanged.
  bridge.SetScreenshot([](const std::string& file) { return BridgeReply::Ok(file); });
  EXPECT_EQ(Value({{"cmd", "screenshot"}, {"file", "shot.png"}}), "shot.png");
}

}  // namespace
}  // namespace qm::test
