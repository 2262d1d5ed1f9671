/*
 * Wraps a page canvas and its WebGL2 context, and turns browser callbacks into WindowEvents for
 * one handler. Create makes the context, loads the GL functions, sizes the canvas through Fit and
 * then registers static callbacks that carry a raw pointer to the window; the destructor takes
 * them off again. Touch, animation-frame and resize callbacks go through Fit, which keeps the size
 * and ratio that the pointer conversions read. Positions are scaled from CSS pixels to drawable
 * pixels and flipped so that y grows upwards. RunFrames starts the browser's loop, and
 * OnAnimationFrame works out the time between frames.
 */
#include "engine/platform/web/BrowserWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"

namespace qm {
namespace {

// clang-format off
EM_JS(void, qm_show_notice, (const char* text), {
  var el = document.getElementById('notice');
  if (el) {
    // The text arrives as an address in the module's memory, so it is decoded to a JavaScript
    // string first. textContent shows it literally, so markup in it is not interpreted.
    el.textContent = UTF8ToString(text);
    el.hidden = false;
  }
});
// clang-format on

constexpr double kMaxPixelRatio = 2.0;

void* GlProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

// Escape is matched by the key's meaning or by its physical position, F3 by its meaning alone.
// Other keys become Other and still reach the handler.
WindowKey KeyOf(const EmscriptenKeyboardEvent& e) {
  if (std::strcmp(e.key, "Escape") == 0 || std::strcmp(e.code, "Escape") == 0) return WindowKey::Escape;
  if (std::strcmp(e.key, "F3") == 0) return WindowKey::F3;
  return WindowKey::Other;
}

}  // namespace

std::unique_ptr<BrowserWindow> BrowserWindow::Create(const std::string& canvas, std::string* error) {
  std::unique_ptr<BrowserWindow> w(new BrowserWindow());
  w->_canvas = canvas;
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // An opaque canvas: alpha values the renderer leaves in the framebuffer do not let the page show
  // through.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  // The UI is anti-aliased in its shaders; multisampling would cost phones with weak GPUs most.
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  attrs.enableExtensionsByDefault = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas.c_str(), &attrs);
  // Valid handles are positive; zero and the negative result codes both mean failure.
  if (context <= 0) {
    if (error) *error = "this browser has no WebGL2";
    return nullptr;
  }
  // Stored before the entry points load, so that the early return below destroys the context
  // through the destructor.
  w->_context = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  const char* missing = nullptr;
  if (!gl::Load(&GlProc, &missing)) {
    if (error) *error = std::string("WebGL2 entry point missing: ") + (missing ? missing : "?");
    return nullptr;
  }
  // No handler can be set yet, so the Resized raised here reaches nobody. Callers read the first
  // size from Width and Height.
  w->Fit();

  // The callbacks keep this address. It stays valid when the unique_ptr is moved, because the
  // window itself stays where it is on the heap.
  BrowserWindow* self = w.get();
  const char* target = w->_canvas.c_str();
  // The canvas takes touches and the mouse; returning true keeps the page from scrolling, zooming
  // or making mouse events out of the touches.
  auto touch = reinterpret_cast<em_touch_callback_func>(&BrowserWindow::OnTouch);
  emscripten_set_touchstart_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchmove_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchend_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(target, self, EM_FALSE, touch);
  auto mouse = reinterpret_cast<em_mouse_callback_func>(&BrowserWindow::OnMouse);
  emscripten_set_mousedown_callback(target, self, EM_FALSE, mouse);
  // Moves and releases anywhere on the page, so a drag that leaves the canvas still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                  reinterpret_cast<em_key_callback_func>(&BrowserWindow::OnKey));
  emscripten_set_visibilitychange_callback(
      self, EM_FALSE, reinterpret_cast<em_visibilitychange_callback_func>(&BrowserWindow::OnVisibility));
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                 reinterpret_cast<em_ui_callback_func>(&BrowserWindow::OnResize));
  EmscriptenVisibilityChangeEvent vis;
  // The visibility callback reports changes alone, so a page opened in a background tab has to be
  // asked for its state once.
  if (emscripten_get_visibility_status(&vis) == EMSCRIPTEN_RESULT_SUCCESS) w->_hidden = vis.hidden;
  Log::Info("Canvas {}: {}x{} pixels at {} pixels a CSS pixel, WebGL2", canvas, w->_width, w->_height,
            w->_ratio);
  return w;
}

// A null callback removes the registration. Targets must match those used in Create: the canvas
// for touches and presses, the window for moves, releases, keys and resizes.
BrowserWindow::~BrowserWindow() {
  const char* target = _canvas.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void BrowserWindow::ShowNotice(const std::string& text) { qm_show_notice(text.c_str()); }

void BrowserWindow::Emit(const WindowEvent& e) {
  if (_handler) _handler(e);
}

// A canvas of 390x844 CSS pixels on a screen of density 3 is clamped to ratio 2 and gets a backing
// store of 780x1688.
void BrowserWindow::Fit() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(_canvas.c_str(), &cssW, &cssH);
  // A density of 3 fills 2.25 times the pixels of 2: more frame time than the sharpness is worth.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, kMaxPixelRatio);
  // Setting a canvas's size clears its drawing, so an unchanged size must return here. The _width
  // test lets the first call through even when the measured values equal the fields' defaults (a
  // 0x0 canvas at ratio 1).
  if (cssW == _cssWidth && cssH == _cssHeight && ratio == _ratio && _width > 0) return;
  _cssWidth = cssW;
  _cssHeight = cssH;
  _ratio = ratio;
  // A collapsed canvas still gets one pixel each way, so the size is safe to divide by.
  _width = std::max(1, int(std::lround(cssW * ratio)));
  _height = std::max(1, int(std::lround(cssH * ratio)));
  emscripten_set_canvas_element_size(_canvas.c_str(), _width, _height);
  WindowEvent e;
  e.type = WindowEvent::Type::Resized;
  e.width = _width;
  e.height = _height;
  // Raised after the fields and the canvas are updated, so a handler that calls Width or
  // PixelRatio sees the new values.
  Emit(e);
}

int BrowserWindow::OnTouch(int type, const void* event, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  const auto& t = *static_cast<const EmscriptenTouchEvent*>(event);
  // The ratio and height must be current before the positions below are converted with them.
  self->Fit();
  WindowEvent ev;
  ev.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowEvent::Type::TouchDown
            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEvent::Type::TouchMove
            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WindowEvent::Type::TouchUp
                                                 : WindowEvent::Type::TouchCancel;
  for (int i = 0; i < t.numTouches; ++i) {
    const EmscriptenTouchPoint& p = t.touches[i];
    // The list also holds fingers that are down but did not take part in this event. Skipping them
    // avoids, for example, a TouchDown for a finger already resting on the screen.
    if (!p.isChanged) continue;
    ev.fingerId = p.identifier;
    ev.x = float(p.targetX * self->_ratio);
    // With a height of 1688 and a ratio of 2, a touch 100 CSS pixels below the top gives y = 1688
    // - 200 = 1488.
    ev.y = float(self->_height - p.targetY * self->_ratio);
    self->Emit(ev);
  }
  // Browsers let sound start on the end of a touch (a tap counts as the player's gesture).
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) AudioDevice::UserGesture();
  // A cancel cannot be cancelled: asking the browser to (preventDefault) only logs an error.
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

// Presses and releases number the buttons from 1: left 0 becomes 1, middle 2, right 3. A move
// reports 1 while the left button is held, else 0, so a drag can be told from hovering.
int BrowserWindow::OnMouse(int type, const void* event, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  const auto& m = *static_cast<const EmscriptenMouseEvent*>(event);
  WindowEvent ev;
  ev.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WindowEvent::Type::PointerDown
            : type == EMSCRIPTEN_EVENT_MOUSEUP ? WindowEvent::Type::PointerUp
                                               : WindowEvent::Type::PointerMove;
  // Window-wide moves and releases carry page coordinates; the canvas fills the page from its top-left.
  ev.button = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? ((m.buttons & 1) ? 1 : 0) : m.button + 1;
  ev.x = float(m.clientX * self->_ratio);
  ev.y = float(self->_height - m.clientY * self->_ratio);
  self->Emit(ev);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) AudioDevice::UserGesture();
  // The press alone is kept from the page. Moves and releases are heard window-wide, where other
  // elements may need them.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

int BrowserWindow::OnKey(int, const void* event, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  const auto& k = *static_cast<const EmscriptenKeyboardEvent*>(event);
  WindowEvent ev;
  ev.type = WindowEvent::Type::KeyDown;
  ev.key = KeyOf(k);
  ev.repeat = k.repeat;
  self->Emit(ev);
  AudioDevice::UserGesture();
  // The game's own keys are not the browser's (F3 is the browser's find-next).
  return ev.key != WindowKey::Other ? EM_TRUE : EM_FALSE;
}

int BrowserWindow::OnVisibility(int, const void* event, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  const auto& v = *static_cast<const EmscriptenVisibilityChangeEvent*>(event);
  // Repeated reports of the same state are dropped, so Minimized and Restored alternate, starting
  // from the state Create read.
  if (bool(v.hidden) == self->_hidden) return EM_FALSE;
  self->_hidden = v.hidden;
  WindowEvent ev;
  ev.type = v.hidden ? WindowEvent::Type::Minimized : WindowEvent::Type::Restored;
  self->Emit(ev);
  // The first frame after coming back measures from itself, not from when the page was hidden.
  self->_lastFrameTime = -1;
  return EM_FALSE;
}

int BrowserWindow::OnResize(int, const void*, void* user) {
  static_cast<BrowserWindow*>(user)->Fit();
  return EM_FALSE;
}

int BrowserWindow::OnAnimationFrame(double time, void* user) {
  auto* self = static_cast<BrowserWindow*>(user);
  // Rotation and address-bar changes do not always raise a resize before the next frame.
  self->Fit();
  // The browser's time is in milliseconds: 1000 followed by 1016 gives 0.016 seconds. A negative
  // last time marks a first frame, which gets 0. Longer gaps are passed on uncapped.
  const double seconds = self->_lastFrameTime < 0 ? 0.0 : (time - self->_lastFrameTime) / 1000.0;
  self->_lastFrameTime = time;
  // Returning false ends the browser's loop; another RunFrames call is needed to start again.
  if (!self->_frame) return EM_FALSE;
  return self->_frame(seconds) ? EM_TRUE : EM_FALSE;
}

// Returns at once, since the browser calls back later. The callable is therefore moved into the
// window, and the loop holds a raw pointer to this window until a frame returns false.
void BrowserWindow::RunFrames(std::function<bool(double)> frame) {
  _frame = std::move(frame);
  _lastFrameTime = -1;
  emscripten_request_animation_frame_loop(
      reinterpret_cast<EM_BOOL (*)(double, void*)>(&BrowserWindow::OnAnimationFrame), this);
}

}  // namespace qm
