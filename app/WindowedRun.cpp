#include "WindowedRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "App.h"
#include "EditorPanel.h"
#include "engine/bridge/Bridge.h"
#include "engine/bridge/BridgeStdio.h"
#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/time/Time.h"
#include "game/GameApp.h"

namespace qm {
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kDefaultFrameRate = 60;
}  // namespace

WindowedRun::WindowedRun(const AppOptions& options) : _options(options) {}

WindowedRun::~WindowedRun() {
  // The renderer's and the panels' GL objects go before the context.
  if (_window) _window->SetRawEventListener(nullptr);
  _panel.reset();
  _renderer.reset();
  _window.reset();
}

bool WindowedRun::Open(std::string& error) {
  WindowConfig config;
  config.title = App::kTitle;
  config.vsync = true;
  // Screenshots and bridge runs use the game's full size whatever the display, so their pictures and
  // touch coordinates are those of a headless run.
  if (!_options.screenshotFile.empty() || _options.bridge) config.fitToDisplay = false;
  // The editor's panels take the bars left and right of the board.
  if (_options.editor) config.width = EditorPanel::kWindowWidth;
  _window = Window::Create(config, &error);
  if (!_window) return false;
  _renderer = GLRenderer::Create(_window->IsGles(), _window->Width(), _window->Height(), &error);
  if (!_renderer) return false;
  Resize(_window->Width(), _window->Height());
  _window->SetEventHandler([this](const WindowEvent& e) { OnEvent(e); });
  if (_options.editor) {
    _panel = std::make_unique<EditorPanel>();
    std::string why;
    if (_panel->Open(*_window, why)) {
      _window->SetRawEventListener([this](const SDL_Event& e) { return _panel->OnEvent(e); });
    } else {
      // The board still takes clicks; only the tools are missing.
      Log::Error("editor: no tool panels: {}", why);
      _panel.reset();
    }
  }
  return true;
}

void WindowedRun::Resize(int width, int height) {
  _renderer->SetSurfaceSize(width, height);
  Letterbox box = _renderer->Screen();
  // The game's screen is the letterboxed part of the window.
  Screen::SetSize(box.width, box.height);
}

void WindowedRun::OnEvent(const WindowEvent& e) {
  if (!_engine) return;
  if (_input.Handle(e, _engine->Service<Input>(), _renderer->Screen())) return;
  switch (e.type) {
    case WindowEvent::Type::Quit:
      _closed = true;
      break;
    case WindowEvent::Type::Resized:
      Resize(e.width, e.height);
      break;
    case WindowEvent::Type::Minimized:
      // Under the bridge only the commands move time; a minimised window must not stall a script.
      if (!_options.bridge) _engine->SetPaused(true);
      AppStateNotifier::Notify(AppState::Background);
      break;
    case WindowEvent::Type::Restored:
      _engine->SetPaused(false);
      AppStateNotifier::Notify(AppState::Foreground);
      break;
    case WindowEvent::Type::FocusGained:
      AppStateNotifier::Notify(AppState::Foreground);
      break;
    case WindowEvent::Type::FocusLost:
      AppStateNotifier::Notify(AppState::Background);
      break;
    default:
      break;
  }
}

void WindowedRun::Draw(Engine& engine) {
  if (_window->Minimized()) return;
  _renderer->Render(engine);
  if (_panel) _panel->Draw(engine, _renderer->Screen());
  _window->SwapBuffers();
}

int WindowedRun::Run(Engine& engine, const volatile std::sig_atomic_t& stop) {
  _engine = &engine;
  engine.Service<ScreenCapture>().SetRenderer(_renderer.get());
  if (_options.frames || !_options.screenshotFile.empty()) {
    // A fixed number of frames of 1/60 s each, so a screenshot is the same on every run.
    const int frames = _options.frames.value_or(1);
    for (int i = 0; i < frames && !stop && !_closed; ++i) {
      _window->PumpEvents();
      engine.Frame(Engine::kHeadlessDeltaTime);
      _renderer->Render(engine);
      if (i + 1 < frames) _window->SwapBuffers();
    }
    if (!_options.screenshotFile.empty()) {
      if (!_renderer->CapturePng(_options.screenshotFile)) {
        std::fprintf(stderr, "quillmart: could not write the screenshot to %s\n",
                     _options.screenshotFile.c_str());
        return 1;
      }
    }
    return 0;
  }

  auto last = Clock::now();
  auto next = last;
  while (!stop && !_closed) {
    if (!_window->PumpEvents()) break;
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    engine.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    if (_window->Minimized()) {
      std::this_thread::sleep_for(period);  // nothing to draw; game time is paused
      next = Clock::now();
      continue;
    }
    Draw(engine);
    // vsync paces to the display; a faster display is held to the target rate.
    next += period;
    if (next > Clock::now()) {
      std::this_thread::sleep_until(next);
    } else {
      next = Clock::now();
    }
  }
  return 0;
}

int WindowedRun::RunBridge(Engine& engine, Bridge& bridge, int answerFd,
                           const volatile std::sig_atomic_t& stop) {
  _engine = &engine;
  engine.Service<ScreenCapture>().SetRenderer(_renderer.get());
  bridge.SetScreenshot([this, &engine](const std::string& file) {
    _renderer->Render(engine);
    if (!_renderer->CapturePng(file))
      return BridgeReply::Fail("screenshot: could not write \"" + file + "\"");
    const Letterbox box = _renderer->Screen();
    return BridgeReply::Ok(nlohmann::json{{"file", file}, {"width", box.width}, {"height", box.height}});
  });
  BridgeStdio io(bridge, STDIN_FILENO, answerFd);
  Draw(engine);
  while (!stop && !_closed) {
    if (!_window->PumpEvents()) break;
    // Wait a little for commands so the window stays responsive; draw what they led to.
    if (!io.Pump(16)) break;
    Draw(engine);
  }
  return 0;
}

}  // namespace qm
