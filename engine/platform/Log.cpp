/*
 * Sends each line to up to three places: stderr, an optional file and a bounded in-memory tail.
 * They share one process-wide state, built on first use. Write drives all three, while the file
 * helpers track the file's size so that it can be moved aside before it outgrows its limit.
 */
#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace qm {
namespace {
constexpr size_t kMaxLines = 4096;
struct LogState {
  bool enabled = true;
  bool echo = true;
  std::deque<LogLine> lines;
  // Draining, clearing or dropping old lines leaves this count alone: if it went from 10 to 12,
  // the last two held lines are the new ones.
  uint64_t written = 0;
  std::FILE* file = nullptr;
  std::string filePath;
  size_t fileBytes = 0;
  size_t fileLimit = Log::kFileBytes;
};
LogState& State() {
  static LogState s;
  return s;
}

void CloseFile(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

// On failure s.file stays null, so WriteToFile skips the file until SetFile opens one.
bool OpenFile(LogState& s, const char* mode) {
  s.file = std::fopen(s.filePath.c_str(), mode);
  if (!s.file) {
    std::fprintf(stderr, "[warning] cannot write the log file %s: %s\n", s.filePath.c_str(),
                 std::strerror(errno));
    return false;
  }
  // An appended file may already hold lines from earlier runs; its end position makes them count
  // towards the limit.
  std::fseek(s.file, 0, SEEK_END);
  const long at = std::ftell(s.file);
  s.fileBytes = at > 0 ? size_t(at) : 0;
  return true;
}

// One line with its UTC time, the file moved aside first when the line would take it past its limit.
void WriteToFile(LogState& s, LogLevel level, const std::string& text) {
  if (!s.file) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  const std::string line = fmt::format("{} [{}] {}\n", stamp, Log::LevelName(level), text);
  // With a limit of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one moves
  // the file aside. An empty file is never moved, so a line longer than the limit is written
  // whole.
  if (s.fileBytes > 0 && s.fileBytes + line.size() > s.fileLimit) {
    CloseFile(s);
    const std::string previous = s.filePath + ".1";
    if (std::rename(s.filePath.c_str(), previous.c_str()) != 0)
      std::fprintf(stderr, "[warning] cannot move the log file %s aside: %s\n", s.filePath.c_str(),
                   std::strerror(errno));
    // Mode "w" empties the file even if the rename failed, which keeps the limit at the cost of
    // the old lines.
    if (!OpenFile(s, "w")) return;
  }
  if (std::fputs(line.c_str(), s.file) >= 0) s.fileBytes += line.size();
  std::fflush(s.file);
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
  auto& s = State();
  // Errors reach a person even once the loading screen has switched printing off.
  if (s.echo && (s.enabled || level == LogLevel::Error)) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  }
  WriteToFile(s, level, text);
  // The text is moved away here, so stderr and the file must be served first.
  s.lines.push_back({level, std::move(text)});
  ++s.written;
  if (s.lines.size() > kMaxLines) s.lines.pop_front();
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetEcho(bool on) { State().echo = on; }

bool Log::SetFile(const std::string& path, size_t maxBytes) {
  auto& s = State();
  CloseFile(s);
  s.filePath = path;
  s.fileLimit = maxBytes;
  return path.empty() || OpenFile(s, "a");
}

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
