#pragma once
// The engine's log. Lines go to stderr (when the switch is on) and to an in-memory tail that the
// automation bridge drains. The game turns the switch off once loading starts; the tail keeps
// recording so tests and testers still see what happened.
#include <fmt/format.h>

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

  // The engine's log switch (printing only; the tail always records).
  static void SetEnabled(bool on);
  static bool Enabled();
  // Whether lines are echoed to stderr at all (tests and the bridge turn this off).
  static void SetEcho(bool on);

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
