/*
 * Keeps the process-wide log in one LogState: Write prints to stderr when both switches are on,
 * then stores the line in a bounded tail that Drain empties.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace qm {
namespace {
constexpr size_t kMaxLines = 4096;
struct LogState {
  bool enabled = true;
  bool echo = true;
  std::deque<LogLine> lines;
  uint64_t written = 0;
};
// Built on first use, so a static initialiser elsewhere can log before main.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
  auto& s = State();
  if (s.enabled && s.echo) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  }
  // Moves the text away, so the print has to come first.
  s.lines.push_back({level, std::move(text)});
  ++s.written;
  // The 4097th held line pushes out the oldest; written still counts it.
  if (s.lines.size() > kMaxLines) s.lines.pop_front();
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetEcho(bool on) { State().echo = on; }

std::vector<LogLine> Log::Drain() {
  auto& s = State();
  std::vector<LogLine> out(s.lines.begin(), s.lines.end());
  s.lines.clear();
  return out;
}

const std::deque<LogLine>& Log::Recent() { return State().lines; }
uint64_t Log::WrittenCount() { return State().written; }
void Log::Clear() { State().lines.clear(); }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace qm
