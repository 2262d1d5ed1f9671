/*
 * Records one named figure per Sample call in a queue that drops its oldest entries beyond the
 * capacity. The name is matched on each call and picks a frame statistic or the process's resident
 * memory.
 */
#include "game/ui/ProfilerRecorder.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/Engine.h"

namespace qm {

namespace {
// The second field of statm is the resident set in pages, so 2560 pages of 4096 bytes give
// 10485760. A failed open or read gives 0.
int64_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? static_cast<int64_t>(resident) * static_cast<int64_t>(sysconf(_SC_PAGESIZE)) : 0;
}
}  // namespace

ProfilerRecorder::ProfilerRecorder(ProfilerCategory, std::string name, int capacity)
    : _name(std::move(name)), _capacity(capacity < 0 ? 0 : capacity), _valid(true) {}

void ProfilerRecorder::Sample() {
  if (!_valid || _capacity == 0) return;
  int64_t v = 0;
  const FrameStats& frame = Engine::Current().frameStats();
  auto ns = [](double seconds) { return static_cast<int64_t>(seconds * 1e9); };
  if (_name == "Main Thread")
    v = ns(frame.frameSeconds);
  else if (_name == "Update Time")
    v = ns(frame.updateSeconds);
  else if (_name == "Draw Time")
    v = ns(frame.drawSeconds);
  else if (_name == "System Used Memory")
    v = ResidentBytes();
  else if (_name == "Draw Calls Count")
    v = frame.drawCalls;
  // A name that no branch matches still records a sample, of 0.
  _samples.push_back(v);
  while (static_cast<int>(_samples.size()) > _capacity) _samples.pop_front();
}

}  // namespace qm
