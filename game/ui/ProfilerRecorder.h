#pragma once
// A named counter sampled once a frame, keeping its last `capacity` samples (the performance
// overlay reads them). The counters: "Main Thread" (frame time, ns), "System Used Memory" (resident
// bytes), "GC Reserved Memory" (bytes; we have no collector, so 0) and "Draw Calls Count".
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace qm {

enum class ProfilerCategory { Memory, Internal, Render };

class ProfilerRecorder {
 public:
  ProfilerRecorder() = default;
  ProfilerRecorder(ProfilerCategory category, std::string name, int capacity);

  void Sample();
  void Dispose() { _valid = false; }
  bool Valid() const { return _valid; }
  int Capacity() const { return _capacity; }
  int64_t LastValue() const { return _samples.empty() ? 0 : _samples.back(); }
  const std::deque<int64_t>& samples() const { return _samples; }

  // Where "Draw Calls Count" reads its value (the app points it at its renderer's statistics).
  static inline std::function<int64_t()> drawCallsSource;

 private:
  std::string _name;
  int _capacity = 0;
  bool _valid = false;
  std::deque<int64_t> _samples;
};

}  // namespace qm
