#pragma once
// The page's canvas as the game's window: a WebGL2 context (the renderer's OpenGL ES 3.0 path), the
// canvas's backing store kept at CSS size x device pixel ratio, at most 2 (sharp on high-density
// screens without paying for a density of 3; following rotation and resizing), touches, the mouse and keys
// delivered as WindowEvents with positions in drawable pixels from the bottom-left, the page's visibility as
// minimise/restore, and the frame loop on the browser's animation frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace qm {

class BrowserWindow {
 public:
  // Takes the canvas with this CSS selector, makes its WebGL2 context current and loads the GL entry
  // points. Null with the reason in *error when the browser has no WebGL2.
  static std::unique_ptr<BrowserWindow> Create(const std::string& canvas, std::string* error = nullptr);
  ~BrowserWindow();
  BrowserWindow(const BrowserWindow&) = delete;
  BrowserWindow& operator=(const BrowserWindow&) = delete;

  // Events arrive from the browser's own handlers, between animation frames.
  void SetEventHandler(std::function<void(const WindowEvent&)> handler) { _handler = std::move(handler); }
  // Calls `frame` with the seconds since the previous one on every animation frame (none while the
  // page is hidden: browsers stop them) until it returns false.
  void RunFrames(std::function<bool(double seconds)> frame);

  int Width() const { return _width; }  // drawable size in pixels
  int Height() const { return _height; }
  double PixelRatio() const { return _ratio; }
  bool Hidden() const { return _hidden; }

  // Shows a line of text over the page (its #notice element): storage gone, the game cannot start.
  static void ShowNotice(const std::string& text);

 private:
  BrowserWindow() = default;
  // Matches the backing store to the CSS size; raises Resized when it changed.
  void Fit();
  void Emit(const WindowEvent& e);
  static int OnTouch(int type, const void* event, void* self);
  static int OnMouse(int type, const void* event, void* self);
  static int OnKey(int type, const void* event, void* self);
  static int OnVisibility(int type, const void* event, void* self);
  static int OnResize(int type, const void* event, void* self);
  static int OnAnimationFrame(double time, void* self);

  std::string _canvas;
  int _context = 0;
  int _width = 0;
  int _height = 0;
  double _cssWidth = 0;
  double _cssHeight = 0;
  double _ratio = 1;
  bool _hidden = false;
  double _lastFrameTime = -1;
  std::function<void(const WindowEvent&)> _handler;
  std::function<bool(double)> _frame;
};

}  // namespace qm
