#pragma once
// The game's screen in pixels (origin bottom-left). Headless runs keep the portrait phone default;
// the app sets the size when its window (or the letterboxed part of it) changes.
namespace qm {

class Screen {
 public:
  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;
  static constexpr float kDefaultDpi = 320.0f;

  static int width() { return _width; }
  static int height() { return _height; }
  static float dpi() { return _dpi; }
  // Sizes below one pixel are raised to one, so aspect ratios and mappings never divide by zero.
  static void SetSize(int w, int h) {
    _width = w < 1 ? 1 : w;
    _height = h < 1 ? 1 : h;
  }
  static void SetDpi(float d) { _dpi = d > 0 ? d : kDefaultDpi; }
  static void Reset() {
    _width = kDefaultWidth;
    _height = kDefaultHeight;
    _dpi = kDefaultDpi;
  }

 private:
  static inline int _width = kDefaultWidth;
  static inline int _height = kDefaultHeight;
  static inline float _dpi = kDefaultDpi;
};

}  // namespace qm
