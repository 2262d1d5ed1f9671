#pragma once
// The engine's log. Lines go to stderr (when the switch is on; errors always), to a log file when
// one is set, and to an in-memory tail that the automation bridge drains. The game turns the switch
// off once loading starts; the file and the tail keep recording, so a player's run can still be
// read afterwards and tests still see what happened.
#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qm {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string text);

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // The engine's log switch (printing of info and warning lines only; errors are always printed,
  // and the file and the tail always record).
  static void SetEnabled(bool on);
  static bool Enabled();
  // Whether lines are echoed to stderr at all (tests and the bridge turn this off).
  static void SetEcho(bool on);

  // Appends every line to this file from now on, flushed line by line. A file that would pass
  // maxBytes is kept as `<path>.1` (replacing the one before) and a new one started, so the log
  // never takes more than twice maxBytes. An empty path closes the file. False (with a line on
  // stderr naming the file and why) when it cannot be opened.
  static constexpr size_t kFileBytes = 256 * 1024;
  static bool SetFile(const std::string& path, size_t maxBytes = kFileBytes);

  // Lines recorded since the last Drain (bounded; oldest dropped first).
  static std::vector<LogLine> Drain();
  // Everything still held, without draining.
  static const std::deque<LogLine>& Recent();
  // Lines written since the program started (drained or not); with Recent() this tells which lines
  // a piece of code wrote (the bridge answers with the store's own error line this way).
  static uint64_t WrittenCount();
  static void Clear();

  static const char* LevelName(LogLevel level);
};

}  // namespace qm
