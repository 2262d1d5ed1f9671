#include "game/services/Haptics.h"

#include "engine/bridge/Journal.h"
#include "engine/core/Engine.h"
#include "engine/platform/HapticDevice.h"

namespace qm {
namespace {

// Holds the engine's haptics so each engine (each test) starts with the default.
class HapticsHost : public EngineService {
 public:
  std::unique_ptr<Haptics> haptics = std::make_unique<RecordingHaptics>(std::make_unique<DesktopHaptics>());
};

}  // namespace

const char* Haptics::Name(Feedback f) { return f == Feedback::Light ? "light" : "medium"; }

Haptics& Haptics::Current() {
  if (!Engine::HasCurrent()) {  // a bare unit test of a caller: nothing to feel, nothing to keep
    static RecordingHaptics idle;
    idle.Drain();
    return idle;
  }
  return *Engine::Current().Service<HapticsHost>().haptics;
}

void Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) {
  if (!Engine::HasCurrent()) return;
  auto& host = Engine::Current().Service<HapticsHost>();
  host.haptics =
      haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>(std::make_unique<DesktopHaptics>());
}

RecordingHaptics* Haptics::Recording() { return dynamic_cast<RecordingHaptics*>(&Current()); }

RecordingHaptics::RecordingHaptics(std::unique_ptr<Haptics> device) : _device(std::move(device)) {}

void RecordingHaptics::Perform(Feedback f) {
  _requests.emplace_back(Name(f));
  Journal::Write("haptics", {{"feedback", _requests.back()}});
  onRequest.Raise(_requests.back());
  if (_device) _device->Perform(f);
}

std::vector<std::string> RecordingHaptics::Drain() {
  std::vector<std::string> out = std::move(_requests);
  _requests.clear();
  return out;
}

DesktopHaptics::~DesktopHaptics() { HapticDevice::Release(); }

void DesktopHaptics::Perform(Feedback f) {
  // A tick for light, a firmer bump for medium.
  if (f == Feedback::Light)
    HapticDevice::Pulse(0.6f, 25);
  else
    HapticDevice::Pulse(1.0f, 45);
}

}  // namespace qm
