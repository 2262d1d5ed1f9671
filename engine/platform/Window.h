#pragma once
// The desktop window: an SDL2 window with its OpenGL context (3.3 core, or OpenGL ES 3.0 where that is
// all there is), and the event pump. Works without a display under SDL_VIDEODRIVER=offscreen (EGL
// pbuffer). Events reach the app through one plain callback; the input layer connects to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace qm {

enum class WindowKey { Other, Escape, F3 };

struct WindowEvent {
  enum class Type {
    Quit,
    Resized,  // width/height: new drawable size in pixels
    Minimized,
    Restored,
    FocusGained,  // the window took the keyboard focus (the app came to the foreground)
    FocusLost,
    KeyDown,      // key
    PointerDown,  // mouse button pressed: x, y, button
    PointerMove,  // x, y (button is the held button, 0 when none)
    PointerUp,
    TouchDown,  // a finger: x, y, fingerId
    TouchMove,
    TouchUp,
    TouchCancel,  // the system took the finger (a gesture of the browser or the OS)
  };
  Type type = Type::Quit;
  WindowKey key = WindowKey::Other;
  int width = 0;
  int height = 0;
  // Position in drawable pixels, origin at the bottom-left corner (the screen convention the game uses).
  float x = 0;
  float y = 0;
  int button = 0;
  int64_t fingerId = 0;
  bool repeat = false;  // a held key repeating
};

enum class GlApi { Auto, DesktopCore, Gles };

struct WindowConfig {
  std::string title;  // the app names its window
  int width = 720;
  int height = 1280;
  bool resizable = true;
  bool vsync = true;
  bool fitToDisplay = true;  // shrink (keeping the aspect) when the display's usable area is smaller
  GlApi api = GlApi::Auto;   // Auto: 3.3 core, else ES 3.0
  int msaaSamples = 4;       // none on a software rasteriser, or when the driver has no multisampled configs
};

class Window {
 public:
  // Opens the window and its GL context and loads the GL entry points. On failure returns null and
  // says why in *error (no display, no GL driver, a missing entry point).
  static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetEventHandler(std::function<void(const WindowEvent&)> handler) { _handler = std::move(handler); }
  // Sees every SDL event before the handler does, for a tool layer drawn over the game (its own
  // widgets read SDL's events); returning true keeps the event from the game.
  void SetRawEventListener(std::function<bool(const SDL_Event&)> listener) {
    _rawListener = std::move(listener);
  }
  // Drains SDL's queue, handing each event to the handler. Returns false once a quit was seen.
  bool PumpEvents();
  void SwapBuffers();

  int Width() const { return _width; }  // drawable size in pixels
  int Height() const { return _height; }
  bool Minimized() const { return _minimized; }
  bool QuitRequested() const { return _quit; }
  bool IsGles() const { return _gles; }
  std::string GlVersion() const;
  // True on a CPU rasteriser (Mesa's llvmpipe), which gets no multisampling.
  bool SoftwareRasteriser() const;
  SDL_Window* Handle() const { return _window; }

  // Requests a new drawable size (desktop only; the offscreen driver resizes its pbuffer).
  void SetSize(int width, int height);

 private:
  Window() = default;
  bool Open(const WindowConfig& config, bool gles, int samples, std::string* error);
  void Close();
  void RefreshSize();

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _gles = false;
  bool _minimized = false;
  bool _quit = false;
  int _width = 0;
  int _height = 0;
  std::function<void(const WindowEvent&)> _handler;
  std::function<bool(const SDL_Event&)> _rawListener;
};

}  // namespace qm
