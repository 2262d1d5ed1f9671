#pragma once
// The game in a desktop window: the GL renderer draws every frame at the target frame rate (60,
// with vsync), the mouse and touches reach the input as one finger, game time stops while the window
// is minimised, Escape and F3 go to the game's key events. Under --bridge, frames advance only
// through the commands and the window shows the latest frame. With --editor the window is wider and
// the level editor's tool panels sit beside the board.
#include <csignal>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "WindowInput.h"

namespace qm {

class Bridge;
class EditorPanel;
class Engine;
class GLRenderer;
class Window;
struct WindowEvent;

class WindowedRun {
 public:
  explicit WindowedRun(const AppOptions& options);
  ~WindowedRun();
  // Opens the window and its renderer; false with the reason in `error`.
  bool Open(std::string& error);
  // Runs until the window closes, a stop is requested or (--frames) the frames are done; the exit code.
  int Run(Engine& engine, const volatile std::sig_atomic_t& stop);
  // Runs with commands from standard input, answers on `answerFd`.
  int RunBridge(Engine& engine, Bridge& bridge, int answerFd, const volatile std::sig_atomic_t& stop);

 private:
  void OnEvent(const WindowEvent& e);
  void Resize(int width, int height);
  void Draw(Engine& engine);

  AppOptions _options;
  std::unique_ptr<Window> _window;
  std::unique_ptr<GLRenderer> _renderer;
  Engine* _engine = nullptr;
  bool _closed = false;
  WindowInput _input;
  std::unique_ptr<EditorPanel> _panel;  // --editor: the level editor's tool panels
};

}  // namespace qm
