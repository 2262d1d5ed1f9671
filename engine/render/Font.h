#pragma once
// A TrueType font (DejaVu Sans and DejaVu Sans Bold by default) with metrics and signed-distance glyphs
// baked into the shared atlas on first use, so any size stays sharp and outlines come for free.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

struct FontGlyph {
  bool visible = false;  // spaces and missing glyphs have no quad
  float advance = 0;     // in em units (multiply by the font size)
  // Quad relative to the pen on the baseline, in em units, y up.
  float left = 0, bottom = 0, right = 0, top = 0;
  // Atlas rectangle in texels.
  int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
};

enum class FontStyle { Regular, Bold };

class Font {
 public:
  // The two game fonts, loaded on first use from the font folder. Null (logged once) when the file is
  // missing.
  static Font* Get(FontStyle style);
  // Where the fonts are read from (default /usr/share/fonts/truetype/dejavu).
  static void SetDirectory(std::string dir);
  static const std::string& Directory();

  static std::unique_ptr<Font> LoadFile(const std::string& path);

  ~Font();
  // In em units: distance from the baseline to the top of a line and below it, and the line advance.
  float Ascent() const { return _ascent; }
  float Descent() const { return _descent; }  // negative
  float LineHeight() const { return _lineHeight; }
  const FontGlyph& Glyph(int codepoint);
  float Kerning(int first, int second);

  // The size glyphs are baked at and the distance spread (in baked pixels) around their edges.
  static constexpr float kBakeSize = 48.0f;
  static constexpr int kSpread = 8;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> _impl;
  float _ascent = 0.8f;
  float _descent = -0.2f;
  float _lineHeight = 1.2f;
  std::unordered_map<int, FontGlyph> _glyphs;
};

}  // namespace qm
