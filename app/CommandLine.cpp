/*
 * Turns an argument list into an AppOptions in several passes. The raw arguments are first
 * screened for "--name=value" forms, then CLI11 parses them, then its results are searched for
 * options taken as values and for stray words. The two numbers and the combinations that exclude
 * each other come last. The first problem found ends the parse with a message in `error` and no
 * options. Looking at the disk is a separate step, made on the finished options by CheckFolders.
 */
#include "CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace qm {
namespace {

// Only digits may reach strtoull, which by itself would skip leading spaces and accept a sign.
// `out` is written only on success.
bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoull sets errno on overflow but does not clear it on success. The check is needed because
  // an overflow returns the largest value: with `max` at UINT64_MAX, 18446744073709551616 would
  // otherwise pass as 18446744073709551615.
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

// Our own reading, not CLI11's: it takes "+5" and "0x10", and reads "-1" into a uint64_t as
// 18446744073709551615.
bool WholeNumber(const CLI::Option& opt, const std::string& text, uint64_t max, uint64_t& out,
                 std::string& error) {
  if (ParseUnsigned(text, max, out)) return true;
  error = fmt::format("{} needs a whole number from 0 to {}, got \"{}\"", opt.get_name(), max, text);
  return false;
}

}  // namespace

// This text is written by hand and CLI11's own help is switched off, so a change to the options in
// Parse has to be repeated here.
std::string CommandLine::Usage() {
  return R"(Usage: quillmart [options]

Starts Quillmart in a window (720 x 1280, 60 frames a second).

Options:
  --headless          run without a window: the same frame loop and scenes, no rendering,
                      no sound, a fixed frame time of 1/60 s (runs repeat exactly)
  --bridge            read automation commands from standard input, one JSON object per line,
                      and answer on standard output (see docs/automation.md); frames then
                      advance only through "step" and "wait"; log lines go to standard error
  --editor            open the level editor instead of the game: place shelves with the
                      mouse, run the layout builder's commands, judge a dealt goods line
                      (builder.json and mapper.json go to the --data-dir folder)
  --data-dir DIR      the folder for the save file and other per-player files
                      (default: $XDG_DATA_HOME/quillmart, else ~/.local/share/quillmart)
  --levels DIR        the folder holding the four level data files (map.txt, chall_map.txt,
                      shelves.json, chall_shelves.json; default: the shipped assets/levels)
  --seed N            seed the random generator (0 to 18446744073709551615); by default a
                      windowed game seeds from the clock and a headless run uses a fixed seed
  --frames N          run N frames, then exit (with --screenshot: capture after them)
  --screenshot FILE   write the frame drawn after --frames N frames (default 1) to FILE as a
                      PNG, then exit; needs the window's renderer (try SDL_VIDEODRIVER=offscreen)
  --help              show this text
  --version           print the version and the commit it was built from

Keys in the window: Escape closes the top dialog, F3 shows or hides the stats overlay.
)";
}

// `args` must not contain the program's name, which would be reported as an unexpected argument.
std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  // Kept as text so that WholeNumber, not CLI11, converts them after the parse.
  std::string seed, frames;
  CLI::App app;
  app.set_help_flag();  // the help is Usage()
  app.allow_extras();   // the first stray argument is named below
  // Set before any option is added, since a new option copies the defaults of that moment. A
  // repeated option keeps its last value: "--seed 1 --seed 2" gives 2.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // A value option's type name is what its "needs ..." message asks for.
  app.add_flag("-h,--help", o.help);
  app.add_flag("--version", o.version);
  app.add_flag("--headless", o.headless);
  app.add_flag("--bridge", o.bridge);
  app.add_flag("--editor", o.editor);
  app.add_option("--data-dir", o.dataDir)->type_name("a folder");
  app.add_option("--levels", o.levelsDir)->type_name("a folder");
  // The pointer is kept so that count() can tell later whether the option was given at all.
  const CLI::Option* seedGiven = app.add_option("--seed", seed)->type_name("a number");
  const CLI::Option* framesGiven = app.add_option("--frames", frames)->type_name("a number of frames");
  app.add_option("--screenshot", o.screenshotFile)->type_name("a file name");

  // CLI11 lets "--flag=true" through and reads "--option=" as "take the next argument"; neither
  // is a value here.
  for (const std::string& arg : args) {
    const size_t eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) continue;
    const std::string name = arg.substr(0, eq);
    const CLI::Option* opt = app.get_option_no_throw(name);
    // An unknown name is left for the stray check after the parse.
    if (!opt) continue;
    // A flag expects no values, so its maximum is 0; the loop after the parse tells flags from
    // value options the same way. "--headless=true" stops here with "true" quoted in the message.
    if (opt->get_expected_max() == 0) {
      error = fmt::format("{} takes no value (got \"{}\")", name, arg.substr(eq + 1));
      return std::nullopt;
    }
    // In "--seed=" the sign is at index 6 and the length is 7, so nothing follows it.
    if (eq + 1 == arg.size()) {
      error = fmt::format("{} needs {}; it is empty", name, opt->get_type_name());
      return std::nullopt;
    }
  }
  try {
    // CLI11's vector overload expects the arguments in reverse order, the first one at the back.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
  } catch (const CLI::ParseError& e) {
    // Only an option that ends the line can lack its value.
    const CLI::Option* last = app.get_option_no_throw(args.back());
    // args.back() exists here: no option is required, so an empty list parses without an error. A
    // line ending in "--seed" gives "--seed needs a number"; if the last argument is no known
    // option, CLI11's own text is used.
    error = last ? fmt::format("{} needs {}", args.back(), last->get_type_name()) : std::string(e.what());
    return std::nullopt;
  }
  // CLI11 takes the next argument as the value whatever it is; an option is not a value here.
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->get_expected_max() == 0) continue;
    for (const std::string& value : opt->results()) {
      // Without this, "--data-dir --headless" would take "--headless" as the folder and leave the
      // flag unset. A single dash passes, so "--seed -1" gets as far as WholeNumber, which rejects
      // it.
      if (value.rfind("--", 0) != 0) continue;
      error = fmt::format("{} needs {}", opt->get_name(), opt->get_type_name());
      return std::nullopt;
    }
  }
  // "--" would end the options for CLI11; here it is an unknown one.
  std::vector<std::string> stray = app.remaining();
  if (auto mark = std::find(args.begin(), args.end(), "--"); mark != args.end())
    stray.insert(stray.begin(), *mark);
  if (!stray.empty()) {
    // An unknown option is named without its value: "--colour=red" is reported as "--colour". When
    // there is no "=", find returns npos and the whole argument is kept, as it is for a stray word
    // such as "a=b".
    const std::string arg = stray.front().substr(
        0, stray.front().rfind("--", 0) == 0 ? stray.front().find('=') : std::string::npos);
    error = arg.rfind('-', 0) == 0 ? fmt::format("unknown option \"{}\"", arg)
                                   : fmt::format("unexpected argument \"{}\" (options start with --)", arg);
    return std::nullopt;
  }
  uint64_t n = 0;
  if (seedGiven->count() > 0) {
    if (!WholeNumber(*seedGiven, seed, UINT64_MAX, n, error)) return std::nullopt;
    // A seed of 0 still counts as given, because App asks whether the optional holds a value, not
    // what the number is.
    o.seed = n;
  }
  if (framesGiven->count() > 0) {
    // The limit makes the cast to int below lossless. 0 is accepted and differs from leaving the
    // option out: a headless run then ends without a frame instead of running until stopped.
    if (!WholeNumber(*framesGiven, frames, INT32_MAX, n, error)) return std::nullopt;
    o.frames = static_cast<int>(n);
  }
  // Combinations are judged once the single options have passed. With several conflicts the first
  // test decides, so "--bridge --frames 5 --screenshot a.png" complains about --frames.
  if (o.bridge && o.frames) {
    error = "--frames cannot be used with --bridge (frames advance through \"step\" and \"wait\")";
    return std::nullopt;
  }
  if (!o.screenshotFile.empty() && o.bridge) {
    error = "--screenshot cannot be used with --bridge (use the \"screenshot\" command)";
    return std::nullopt;
  }
  if (!o.screenshotFile.empty() && o.headless) {
    error =
        "--screenshot needs the renderer; leave out --headless (SDL_VIDEODRIVER=offscreen works without a "
        "display)";
    return std::nullopt;
  }
  return o;
}

// An empty folder name means the option was not given, and it passes.
bool CommandLine::CheckFolders(const AppOptions& o, std::string& error) {
  namespace fs = std::filesystem;
  // With an error code these calls do not throw; a query that fails returns false, so a --levels
  // folder that cannot be examined is reported as not being a folder.
  std::error_code ec;
  if (!o.levelsDir.empty()) {
    if (!fs::is_directory(o.levelsDir, ec)) {
      error = fmt::format("--levels: \"{}\" is not a folder", o.levelsDir);
      return false;
    }
    // Gathers the names of the absent files, so one message lists them together, as in "lacks
    // map.txt, shelves.json".
    std::string missing;
    for (const char* file : {"map.txt", "chall_map.txt", "shelves.json", "chall_shelves.json"}) {
      if (fs::is_regular_file(fs::path(o.levelsDir) / file, ec)) continue;
      missing += missing.empty() ? "" : ", ";
      missing += file;
    }
    if (!missing.empty()) {
      error = fmt::format("--levels: \"{}\" lacks {}", o.levelsDir, missing);
      return false;
    }
  }
  // A folder that does not exist yet passes; outside the editor, App::OpenLogFile tries to create
  // it.
  if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
    error = fmt::format("--data-dir: \"{}\" is a file, not a folder", o.dataDir);
    return false;
  }
  return true;
}

}  // namespace qm
