/*
 * Registers the built-in commands that move game time, set the clocks, drain the log and journals,
 * quit, give help and take screenshots. Bridge's registrar pass calls RegisterCoreCommands ahead
 * of the queued registrars, and it ends by calling the scene, window and input groups. Handlers
 * reach the engine and the bridge through the BridgeCall they are given, so one registration
 * serves every bridge. Types and ranges are declared beside each command and checked before its
 * handler runs.
 */
#include "engine/bridge/CoreCommands.h"

#include <fmt/format.h>

#include "engine/bridge/Bridge.h"
#include "engine/bridge/Journal.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace qm {
namespace {

using json = nlohmann::json;

// Long enough for any test or tester; short enough that a slip of the keyboard cannot hang the run.
constexpr int kMaxStepFrames = 216000;      // an hour at 60 frames a second
constexpr int kMaxWaitMs = 60 * 60 * 1000;  // an hour of game time

// Time and frame are read after the stepping; frames is how many this command ran, which for
// "wait" the sender can't know beforehand.
json TimeValue(int frames) {
  return json{{"time", Time::timeAsDouble()}, {"frame", Time::frameCount()}, {"frames", frames}};
}

// Looks up the current clock itself, because "clock" may just have replaced it.
json ClockValue() {
  const WallClock& clock = WallClock::Current();
  return json{{"local", DateTime::FromUnixMilliseconds(clock.LocalNowMs()).ToSortableString()},
              {"utc", DateTime::FromUnixMilliseconds(clock.UtcNowMs()).ToSortableString()}};
}

json ArgJson(const BridgeArg& a) {
  json j{{"name", a.name}, {"type", BridgeArg::TypeName(a.type)}, {"required", a.required}, {"help", a.help}};
  // Bounds appear only when declared, so a missing "min" differs from a "min" of 0.
  if (a.min) j["min"] = *a.min;
  if (a.max) j["max"] = *a.max;
  return j;
}

json CommandJson(const Bridge::Command& c) {
  json args = json::array();
  for (const BridgeArg& a : c.args) args.push_back(ArgJson(a));
  return json{{"name", c.name}, {"summary", c.summary}, {"args", std::move(args)}};
}

}  // namespace

// The channel is captured by copy because the handler outlives this call. The Journal is looked up
// on each run, from the engine of the bridge that was asked.
void RegisterJournalDrain(std::string command, std::string channel, std::string summary) {
  Bridge::Register(std::move(command), std::move(summary), {}, [channel](BridgeCall& call) {
    json list = json::array();
    for (json& e : call.engine().Service<Journal>().Drain(channel)) list.push_back(std::move(e));
    return BridgeReply::Ok(std::move(list));
  });
}

void RegisterCoreCommands() {
  Bridge::Register("step", "Advances N frames (1/60 s each); answers the game time.",
                   {BridgeArg::Int("frames", "frames to run").Range(0, kMaxStepFrames)},
                   [](BridgeCall& call) {
                     int frames = call.Int("frames");
                     call.engine().Step(frames);
                     return BridgeReply::Ok(TimeValue(frames));
                   });

  Bridge::Register(
      "wait",
      "Advances frames until N ms of game time have passed (it may overshoot by up to one frame); "
      "answers the game time.",
      {BridgeArg::Number("ms", "milliseconds of game time").Range(0, kMaxWaitMs)}, [](BridgeCall& call) {
        // Frames are whole, so 90 ms at 1/60 s a frame takes 6 frames, which is 100 ms.
        int frames = call.engine().StepFor(call.Number("ms"));
        return BridgeReply::Ok(TimeValue(frames));
      });

  Bridge::Register(
      "clock",
      "Sets the wall clocks (they then run on with game time); either may be left out. With neither, only "
      "answers the current times.",
      {BridgeArg::String("local", "local time, \"yyyy-MM-dd HH:mm:ss\"").Optional(),
       BridgeArg::String("utc", "UTC time, \"yyyy-MM-dd HH:mm:ss\"").Optional()},
      [](BridgeCall& call) {
        WallClock& current = WallClock::Current();
        // Both start from the present times, so the one left out keeps its value when the pair is
        // set.
        int64_t localMs = current.LocalNowMs();
        int64_t utcMs = current.UtcNowMs();
        for (const char* which : {"local", "utc"}) {
          if (!call.Has(which)) continue;
          std::string text = call.String(which);
          auto parsed = DateTime::ParseExact(text, DateTime::kSortableFormat);
          // Returns before either clock is touched: a bad "utc" also leaves a good "local"
          // unapplied.
          if (!parsed)
            return BridgeReply::Fail(fmt::format(
                "clock: \"{}\" must be a date-time in the form \"yyyy-MM-dd HH:mm:ss\", got \"{}\"", which,
                text));
          (std::string_view(which) == "local" ? localMs : utcMs) = parsed->ToUnixMilliseconds();
        }
        // A plain query must not swap a running clock for a manual one.
        if (call.Has("local") || call.Has("utc")) {
          // A manual clock already in place is adjusted; another kind is replaced by a new one
          // holding both times.
          if (auto* manual = dynamic_cast<ManualClock*>(&current)) {
            manual->Set(localMs, utcMs);
          } else {
            // From here `current` is no longer the active clock and must not be used.
            WallClock::SetCurrent(std::make_unique<ManualClock>(localMs, utcMs));
          }
        }
        return BridgeReply::Ok(ClockValue());
      });

  Bridge::Register("log", "The log lines written since the last \"log\" call: [{\"level\",\"text\"}].", {},
                   [](BridgeCall&) {
                     json list = json::array();
                     for (const LogLine& l : Log::Drain())
                       list.push_back(json{{"level", Log::LevelName(l.level)}, {"text", l.text}});
                     return BridgeReply::Ok(std::move(list));
                   });

  RegisterJournalDrain("sounds", "sounds", "The sounds played since the last \"sounds\" call.");
  RegisterJournalDrain("events", "events", "The analytics events logged since the last \"events\" call.");
  RegisterJournalDrain("haptics", "haptics", "The vibrations since the last \"haptics\" call.");

  Bridge::Register("quit",
                   "Ends the game cleanly: the scenes close (the save store saves) and the process exits.",
                   {}, [](BridgeCall& call) {
                     // Only sets a flag, so this reply is still written; BridgeStdio::Pump then
                     // runs no further lines and returns false.
                     call.bridge().RequestQuit();
                     return BridgeReply::Ok();
                   });

  Bridge::Register("help", "Lists every command with its arguments, or describes one.",
                   {BridgeArg::String("command", "the command to describe").Optional()},
                   [](BridgeCall& call) {
                     if (call.Has("command")) {
                       std::string name = call.String("command");
                       // Asks the calling bridge, so a command given to Add is described in place
                       // of the registered one it hides.
                       const Bridge::Command* c = call.bridge().Find(name);
                       if (!c) return BridgeReply::Fail(fmt::format("help: no command \"{}\"", name));
                       return BridgeReply::Ok(CommandJson(*c));
                     }
                     json list = json::array();
                     for (const Bridge::Command* c : call.bridge().Commands())
                       list.push_back(CommandJson(*c));
                     return BridgeReply::Ok(std::move(list));
                   });

  Bridge::Register(
      "screenshot", "Writes the last drawn frame to a PNG file (needs the window's GL renderer).",
      {BridgeArg::String("file", "the PNG file to write")}, [](BridgeCall& call) {
        std::string file = call.String("file");
        // An empty string passes the type check, so it's refused here.
        if (file.empty()) return BridgeReply::Fail("screenshot: \"file\" is empty");
        const auto& shot = call.bridge().screenshot();
        // Empty until the app calls SetScreenshot; calling an empty std::function would throw.
        if (!shot)
          return BridgeReply::Fail(
              "screenshot: no GL renderer in this run (headless); start without --headless, e.g. "
              "with SDL_VIDEODRIVER=offscreen, to capture frames");
        return shot(file);
      });

  // These come last, so if one of them reuses a name from above, the command above is kept and the
  // clash is recorded.
  RegisterSceneCommands();
  RegisterWindowCommands();
  RegisterInputCommands();
}

}  // namespace qm
