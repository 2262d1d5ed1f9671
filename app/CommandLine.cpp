#include "CommandLine.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace qm {
namespace {

bool ParseUnsigned(const std::string& text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

}  // namespace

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

std::optional<AppOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    auto takesValue = [&](const char* what) -> std::optional<std::string> {
      if (inlineValue) {
        if (inlineValue->empty()) error = fmt::format("{} needs {}; it is empty", arg, what);
        if (inlineValue->empty()) return std::nullopt;
        return inlineValue;
      }
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = fmt::format("{} needs {}", arg, what);
        return std::nullopt;
      }
      return args[++i];
    };
    auto noValue = [&]() {
      if (inlineValue) error = fmt::format("{} takes no value (got \"{}\")", arg, *inlineValue);
      return !inlineValue;
    };

    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return std::nullopt;
      o.help = true;
    } else if (arg == "--version") {
      if (!noValue()) return std::nullopt;
      o.version = true;
    } else if (arg == "--editor") {
      if (!noValue()) return std::nullopt;
      o.editor = true;
    } else if (arg == "--headless") {
      if (!noValue()) return std::nullopt;
      o.headless = true;
    } else if (arg == "--bridge") {
      if (!noValue()) return std::nullopt;
      o.bridge = true;
    } else if (arg == "--data-dir") {
      auto v = takesValue("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (arg == "--levels") {
      auto v = takesValue("a folder");
      if (!v) return std::nullopt;
      o.levelsDir = *v;
    } else if (arg == "--seed") {
      auto v = takesValue("a number");
      if (!v) return std::nullopt;
      uint64_t seed = 0;
      if (!ParseUnsigned(*v, UINT64_MAX, seed)) {
        error = fmt::format("--seed needs a whole number from 0 to 18446744073709551615, got \"{}\"", *v);
        return std::nullopt;
      }
      o.seed = seed;
    } else if (arg == "--frames") {
      auto v = takesValue("a number of frames");
      if (!v) return std::nullopt;
      uint64_t n = 0;
      if (!ParseUnsigned(*v, INT32_MAX, n)) {
        error = fmt::format("--frames needs a whole number from 0 to {}, got \"{}\"", INT32_MAX, *v);
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (arg == "--screenshot") {
      auto v = takesValue("a file name");
      if (!v) return std::nullopt;
      o.screenshotFile = *v;
    } else {
      error = arg.rfind('-', 0) == 0 ? fmt::format("unknown option \"{}\"", arg)
                                     : fmt::format("unexpected argument \"{}\" (options start with --)", arg);
      return std::nullopt;
    }
  }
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

bool CommandLine::CheckFolders(const AppOptions& o, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!o.levelsDir.empty()) {
    if (!fs::is_directory(o.levelsDir, ec)) {
      error = fmt::format("--levels: \"{}\" is not a folder", o.levelsDir);
      return false;
    }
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
  if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
    error = fmt::format("--data-dir: \"{}\" is a file, not a folder", o.dataDir);
    return false;
  }
  return true;
}

}  // namespace qm
