/*
 * Opens an SDL window with a GL context and turns SDL's event queue into WindowEvents. Create
 * takes a reference on SDL's video subsystem, then tries combinations of GL profile and sample
 * count through Open, calling Close after each rejected attempt. PumpEvents then translates events
 * for the handler, keeping the drawable size and the minimised and quit flags current on the way.
 * The destructor closes the window before giving the video reference back, so several windows can
 * share the subsystem through g_videoUsers.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"

namespace qm {

#if defined(__SANITIZE_ADDRESS__)
#define QM_LEAK_CHECKED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested because a preprocessor without __has_feature could not parse the call inside the same
// condition.
#define QM_LEAK_CHECKED_BUILD 1
#endif
#endif

#ifdef QM_LEAK_CHECKED_BUILD
// Mesa's software GL driver keeps allocations for the life of the process (compiler caches, driver
// strings). They are not ours: the sanitizer build ignores them, and keeps the driver loaded until
// exit so its frames still name the driver's modules when the leak report is made.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this hook by name; a leak is dropped when a frame in its stack matches one
  // of these patterns.
  return "leak:swrast_dri.so\n"
         "leak:kms_swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libgallium\n";
}
#endif

namespace {

int g_videoUsers = 0;

bool AcquireVideo(std::string* error) {
  // Only the first user starts the subsystem. A failure leaves the count alone, so there is
  // nothing to release.
  if (g_videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = fmt::format("SDL video init failed: {}", SDL_GetError());
    return false;
  }
  ++g_videoUsers;
#ifdef QM_LEAK_CHECKED_BUILD
  // Runs once, on the first success. The extra video reference and the loaded GL library are not
  // given back here, so ReleaseVideo reaching zero does not unload the driver.
  static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)held;
#endif
  return true;
}

void ReleaseVideo() {
  if (g_videoUsers > 0 && --g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* GlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

WindowKey KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back button arrives as AC_BACK
      return WindowKey::Escape;
    case SDLK_F3:
      return WindowKey::F3;
    default:
      return WindowKey::Other;
  }
}

}  // namespace

// With Auto and 4 samples the order is core 4x, core single-sampled, ES 4x, ES single-sampled. The
// first attempt that opens wins; the failures are joined with "; " into one message.
std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
  if (!AcquireVideo(error)) return nullptr;
  std::unique_ptr<Window> window(new Window());  // holds the video reference from here on
  std::string why;
  // Desktop core profile first; ES 3.0 where the driver offers only that. Each also without MSAA.
  for (bool gles : {false, true}) {
    // DesktopCore skips the ES pass and Gles skips the core pass; Auto runs both.
    if ((gles && config.api == GlApi::DesktopCore) || (!gles && config.api == GlApi::Gles)) continue;
    for (int samples : {config.msaaSamples, 0}) {
      if (samples < 0) continue;
      std::string attempt;
      if (window->Open(config, gles, samples, &attempt)) {
        // Can only be asked after Open, since the renderer's name comes from a live context.
        if (samples > 0 && window->SoftwareRasteriser()) {
          // Multisampling multiplies the software rasteriser's work several times over; the UI is
          // anti-aliased in its shaders anyway, so such machines draw single-sampled.
          window->Close();
          continue;
        }
        Log::Info("Window: {}x{}, {} ({}), {} samples", window->_width, window->_height,
                  gles ? "OpenGL ES" : "OpenGL core", window->GlVersion(), samples);
        return window;
      }
      window->Close();
      if (!why.empty()) why += "; ";
      why += attempt;
      // With msaaSamples 0 the list is {0, 0}; this avoids repeating the same failed attempt.
      if (samples == 0) break;
    }
  }
  if (error) *error = why;
  return nullptr;  // the window's destructor gives the video subsystem back
}

Window::~Window() {
  Close();
  ReleaseVideo();
}

// On failure the window or context may already exist, so the caller must call Close before trying
// again.
bool Window::Open(const WindowConfig& config, bool gles, int samples, std::string* error) {
  // SDL keeps these attributes globally and reads them when it creates the window and context, so
  // clear the last attempt's values and set the new ones first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

  int w = std::max(1, config.width);
  int h = std::max(1, config.height);
  SDL_Rect usable{};
  if (config.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Leave room for the title bar; keep the portrait aspect.
    const double room = std::min(double(usable.w) / w, double(usable.h - 48) / h);
    // A 720x1280 request with 1008 usable rows gives room (1008 - 48) / 1280 = 0.75, so the window
    // opens at 540x960. A window that already fits is not enlarged, and a display of 48 rows or
    // fewer leaves the size as asked.
    if (room < 1.0 && room > 0.0) {
      w = std::max(1, int(w * room));
      h = std::max(1, int(h * room));
    }
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  _window =
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!_window) {
    if (error) *error = fmt::format("window: {}", SDL_GetError());
    return false;
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    if (error) *error = fmt::format("{} context: {}", gles ? "ES 3.0" : "3.3 core", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(_window, _context);
  const char* missing = nullptr;
  // Needs the context made current above; the GL calls below go through the entry points loaded
  // here.
  if (!gl::Load(&GlProc, &missing)) {
    if (error) *error = fmt::format("GL entry point {} missing", missing ? missing : "?");
    return false;
  }
  // Software GL under the offscreen driver reports a version string we can sanity-check.
  const GLubyte* version = gl::GetString(GL_VERSION);
  if (!version) {
    if (error) *error = "GL context has no version";
    return false;
  }
  _gles = gles;
  // Interval -1 asks for adaptive sync, which lets a late frame swap at once. Where the driver
  // refuses it, use plain vsync.
  if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  RefreshSize();
  return true;
}

// Deletes the context before its window. Clearing both pointers makes a second call harmless, as
// when the destructor follows a failed attempt.
void Window::Close() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  _context = nullptr;
  _window = nullptr;
}

void Window::RefreshSize() {
  if (!_window) return;
  SDL_GL_GetDrawableSize(_window, &_width, &_height);
  // Fall back to window points when the drawable reports no size.
  if (_width <= 0 || _height <= 0) SDL_GetWindowSize(_window, &_width, &_height);
}

bool Window::SoftwareRasteriser() const {
  if (!gl::Loaded()) return false;
  const GLubyte* r = gl::GetString(GL_RENDERER);
  const std::string name = r ? reinterpret_cast<const char*>(r) : "";
  // The match is case-sensitive and on any part of the renderer's name, so "llvmpipe (LLVM ...)"
  // counts.
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("Software") != std::string::npos;
}

std::string Window::GlVersion() const {
  if (!gl::Loaded()) return {};
  const GLubyte* v = gl::GetString(GL_VERSION);
  return v ? reinterpret_cast<const char*>(v) : std::string();
}

void Window::SetSize(int width, int height) {
  if (!_window) return;
  SDL_SetWindowSize(_window, std::max(1, width), std::max(1, height));
  // Take the size SDL actually gave, which may differ from the request.
  RefreshSize();
}

void Window::SwapBuffers() {
  if (_window) SDL_GL_SwapWindow(_window);
}

bool Window::PumpEvents() {
  SDL_Event e;
  auto emit = [this](const WindowEvent& ev) {
    if (_handler) _handler(ev);
  };
  // Window size in points, read once per pump and again on a resize; toPixels captures it by
  // reference and so sees the update.
  int winW = 1, winH = 1;
  if (_window) SDL_GetWindowSize(_window, &winW, &winH);
  // Mouse coordinates come in window points; the drawable may be larger on high-DPI screens.
  auto toPixels = [&](float px, float py, WindowEvent& ev) {
    const float sx = winW > 0 ? float(_width) / winW : 1.0f;
    const float sy = winH > 0 ? float(_height) / winH : 1.0f;
    // A 360x640-point window with a 720x1280 drawable scales by 2: point (100, 100) from the top
    // left becomes pixel (200, 1080) from the bottom left.
    ev.x = px * sx;
    ev.y = float(_height) - py * sy;
  };
  while (SDL_PollEvent(&e)) {
    // A swallowed event skips the whole switch, so it changes no window state either. Quit gets
    // through even when the listener claims it.
    if (_rawListener && _rawListener(e) && e.type != SDL_QUIT) continue;
    WindowEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        _quit = true;
        ev.type = WindowEvent::Type::Quit;
        emit(ev);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshSize();
            // Later mouse events in this same pump must scale by the new size.
            if (_window) SDL_GetWindowSize(_window, &winW, &winH);
            ev.type = WindowEvent::Type::Resized;
            ev.width = _width;
            ev.height = _height;
            emit(ev);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            _minimized = true;
            ev.type = WindowEvent::Type::Minimized;
            emit(ev);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            ev.type = WindowEvent::Type::FocusGained;
            emit(ev);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = WindowEvent::Type::FocusLost;
            emit(ev);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            // Maximising a window that was not minimised also lands here and must not report a
            // Restored without a Minimized before it.
            if (_minimized) {
              _minimized = false;
              ev.type = WindowEvent::Type::Restored;
              emit(ev);
            }
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        ev.type = WindowEvent::Type::KeyDown;
        ev.key = KeyOf(e.key.keysym.sym);
        ev.repeat = e.key.repeat != 0;
        emit(ev);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches are reported as touches
        ev.type =
            e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
        ev.button = e.button.button;
        toPixels(float(e.button.x), float(e.button.y), ev);
        emit(ev);
        break;
      case SDL_MOUSEMOTION:
        // SDL also synthesises mouse motion from a finger; the finger cases below report it.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ev.type = WindowEvent::Type::PointerMove;
        // Left wins when both buttons are held; other buttons report 0.
        ev.button = (e.motion.state & SDL_BUTTON_LMASK)   ? SDL_BUTTON_LEFT
                    : (e.motion.state & SDL_BUTTON_RMASK) ? SDL_BUTTON_RIGHT
                                                          : 0;
        toPixels(float(e.motion.x), float(e.motion.y), ev);
        emit(ev);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        ev.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::TouchDown
                  : e.type == SDL_FINGERUP ? WindowEvent::Type::TouchUp
                                           : WindowEvent::Type::TouchMove;
        ev.fingerId = int64_t(e.tfinger.fingerId);
        // Finger positions are normalised to the window.
        ev.x = e.tfinger.x * float(_width);
        // Flipped to the bottom-left origin: 0.25 down a 1280-pixel drawable gives y = 960.
        ev.y = float(_height) - e.tfinger.y * float(_height);
        emit(ev);
        break;
      default:
        break;
    }
  }
  // The queue is drained even after a quit, and the flag is not cleared, so later calls return
  // false too.
  return !_quit;
}

}  // namespace qm
