/*
 * Draws the difficulty curve into an RGB pixel buffer in memory and saves it as a PNG. Write picks
 * the picture size, maps level numbers and difficulties to pixels through X and Y, and paints in
 * layers: grid and axes, labels, the level line, then the dots. Later paint covers earlier paint,
 * so the order of the calls decides what stays visible. All drawing ends in Canvas::Set, which
 * clips to the picture.
 */
#include "tools/levels/CurvePlot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qm {

namespace {

struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  // Three bytes per pixel, rows from the top down, starting as white.
  Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 3, 255) {}
  void Set(int x, int y, uint32_t rgb) {
    // Points outside are dropped, so the other shapes can run over the edge without checks of
    // their own.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // In a picture 1200 wide, pixel (2, 1) starts at byte (1200 + 2) * 3 = 3606.
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = (rgb >> 16) & 255;
    p[1] = (rgb >> 8) & 255;
    p[2] = rgb & 255;
  }
  void Fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
    // Both corners are included: 0 to 2 on each axis paints 9 pixels. Reversed corners paint
    // nothing.
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, rgb);
  }
  void Line(float x0, float y0, float x1, float y1, uint32_t rgb, int thick) {
    // One step per pixel of the longer axis leaves no gaps; the + 1 keeps the division below valid
    // when both ends are the same point.
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      Fill(x - thick / 2, y - thick / 2, x + thick / 2, y + thick / 2, rgb);
    }
  }
  void Dot(float x, float y, int r, uint32_t rgb) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy <= r * r) Set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, rgb);
  }
  // Digits and a few letters from a 3x5 font, scaled.
  void Text(int x, int y, const std::string& s, int scale, uint32_t rgb) {
    // Each string is five rows of three cells, read left to right from the top; '1' paints a
    // square of `scale` pixels.
    static const char* glyphs[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111"};
    for (char c : s) {
      const char* g = nullptr;
      if (c >= '0' && c <= '9') g = glyphs[c - '0'];
      if (c == 'L') g = "100100100100111";
      if (c == 'C') g = "111100100100111";
      if (c == 'D') g = "110101101101110";
      if (g)
        for (int i = 0; i < 15; ++i)
          if (g[i] == '1')
            Fill(x + (i % 3) * scale, y + (i / 3) * scale, x + (i % 3 + 1) * scale - 1,
                 y + (i / 3 + 1) * scale - 1, rgb);
      // Three cells plus one blank: 8 pixels at scale 2. A character with no glyph still advances
      // and leaves a space.
      x += 4 * scale;
    }
  }
};

}  // namespace

bool CurvePlot::Write(const SetReport& report, const std::string& path, std::string& error) {
  // At least 1, so an empty report still gives a valid picture.
  const int levels = std::max<int>(1, static_cast<int>(report.levels.size()));
  // A long set gets a wider picture, thinner strokes and a label every 25 levels.
  const bool longSet = levels > 100;
  Canvas c(longSet ? 1800 : 1200, 520);
  const int left = 70, right = c.w - 30, top = 30, bottom = 460;
  const int step = longSet ? 25 : 5, stroke = longSet ? 2 : 3, dot = longSet ? 3 : 4;
  // Level 1 sits on the left edge and the last level on the right. With 56 levels the 1100 pixels
  // give 20 per level, so level 11 is at 270. The max avoids dividing by zero for a single level.
  auto X = [&](double level) { return left + (right - left) * (level - 1) / std::max(1, levels - 1); };
  // Pixel rows grow downwards, so difficulty is subtracted from the bottom: 50 lands at 460 - 215
  // = 245.
  auto Y = [&](double d) { return bottom - (bottom - top) * d / 100.0; };
  for (int d = 0; d <= 100; d += 10) {
    c.Line(left, Y(d), right, Y(d), d == 0 ? 0x404040 : 0xE0E0E0, 1);
    // Right-aligns the number by its length, 8 pixels a digit as Text advances at scale 2: "100"
    // starts at 32 and "0" at 48, and both end at 56.
    c.Text(left - 14 - 4 * 2 * static_cast<int>(std::to_string(d).size()), static_cast<int>(Y(d)) - 5,
           std::to_string(d), 2, 0x404040);
  }
  c.Line(left, top, left, bottom, 0x404040, 1);
  for (int n = 1; n <= levels; ++n)
    if (n == 1 || n % step == 0) {
      c.Line(X(n), bottom, X(n), bottom + 6, 0x404040, 1);
      c.Text(static_cast<int>(X(n)) - 6, bottom + 12, std::to_string(n), 2, 0x404040);
    }
  // The replay pool after the last level (17 to the one before the last), shaded.
  if (levels > 17) c.Fill(static_cast<int>(X(17)), top, static_cast<int>(X(levels - 1)), top + 4, 0xB3E5FC);
  c.Text(left, 4, "D", 3, 0x404040);
  // The letters serve as the legend: L has the colour of the level line, C that of the challenge
  // dots.
  c.Text(right - 40, bottom + 36, "L", 3, 0x1565C0);
  c.Text(right - 20, bottom + 36, "C", 3, 0xD84315);
  // Starts at the second level, as each segment joins a level to the one before it.
  for (size_t i = 1; i < report.levels.size(); ++i)
    c.Line(X(report.levels[i - 1].number), Y(report.levels[i - 1].difficulty), X(report.levels[i].number),
           Y(report.levels[i].difficulty), 0x1565C0, stroke);
  // Drawn after the line so the dots lie on top; a level with faults turns red.
  for (const LevelReport& r : report.levels)
    c.Dot(X(r.number), Y(r.difficulty), dot, r.faults.empty() ? 0x1565C0 : 0xFF0000);
  // Challenge 2 lands at 10.5, halfway between levels 10 and 11.
  for (const LevelReport& r : report.challenges)
    c.Dot(X(5 * r.number + 0.5), Y(r.difficulty), 7, r.faults.empty() ? 0xD84315 : 0xFF0000);
  // The last argument is the row length in bytes; rows have no padding. The call returns 0 on
  // failure.
  if (!stbi_write_png(path.c_str(), c.w, c.h, 3, c.px.data(), c.w * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace qm
