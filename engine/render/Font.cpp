/*
 * Reads TrueType files through stb_truetype and bakes glyphs into the shared GlyphAtlas as they
 * are asked for. Get keeps one font per style, LoadFile parses the bytes and scales the metrics to
 * em units, and Glyph caches what it bakes, so a repeated codepoint touches neither stb nor the
 * atlas. A new directory has no effect on a style that Get has already tried.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/render/GlyphAtlas.h"

namespace qm {

struct Font::Impl {
  // stbtt_fontinfo points into these bytes, so they must not change or move while info is in use.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units to em
};

namespace {
std::string g_fontDir = "/usr/share/fonts/truetype/dejavu";
}

void Font::SetDirectory(std::string dir) { g_fontDir = std::move(dir); }
const std::string& Font::Directory() { return g_fontDir; }

Font* Font::Get(FontStyle style) {
  static std::unique_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  const int i = style == FontStyle::Bold ? 1 : 0;
  if (!tried[i]) {
    // Set before loading, so a failed style stays null and is not read or logged again.
    tried[i] = true;
    fonts[i] = LoadFile(g_fontDir + (i == 1 ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  }
  return fonts[i].get();
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
  const ReadResult file = ReadWholeFile(path);
  if (!file) {
    Log::Error("Font: {}", file.error);
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->_impl = std::make_unique<Impl>();
  Impl& impl = *font->_impl;
  impl.data.assign(file.text->begin(), file.text->end());
  const int offset = impl.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
    Log::Error("Font: {} is not a TrueType font", path);
    return nullptr;
  }
  impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
  font->_ascent = ascent * impl.emScale;
  font->_descent = descent * impl.emScale;
  // The descent is negative, so subtracting it adds its depth: 1900, -480 and 0 at 2048 units per
  // em give 2380 / 2048 = 1.16.
  font->_lineHeight = (ascent - descent + gap) * impl.emScale;
  return font;
}

Font::~Font() = default;

const FontGlyph& Font::Glyph(int codepoint) {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  FontGlyph g;
  int glyphIndex = stbtt_FindGlyphIndex(&_impl->info, codepoint);
  if (glyphIndex == 0 && codepoint != '?') glyphIndex = stbtt_FindGlyphIndex(&_impl->info, 0xFFFD);
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&_impl->info, glyphIndex, &advance, &lsb);
  g.advance = advance * _impl->emScale;
  const float bakeScale = _impl->emScale * kBakeSize;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // The outline lies at value 128 and each baked pixel changes it by 128 / 8 = 16, so it reaches 0
  // eight pixels outside.
  unsigned char* sdf = stbtt_GetGlyphSDF(&_impl->info, bakeScale, glyphIndex, kSpread, 128, 128.0f / kSpread,
                                         &w, &h, &xoff, &yoff);
  if (sdf && w > 0 && h > 0) {
    int ax = 0, ay = 0;
    if (GlyphAtlas::Shared().Add(sdf, w, h, ax, ay)) {
      g.visible = true;
      g.atlasX = ax;
      g.atlasY = ay;
      g.atlasW = w;
      g.atlasH = h;
      // stb's offsets are in baked pixels with y down from the baseline.
      g.left = xoff / kBakeSize;
      g.right = (xoff + w) / kBakeSize;
      g.top = -yoff / kBakeSize;
      g.bottom = -(yoff + h) / kBakeSize;
    } else {
      Log::Error("Font: glyph atlas is full; U+{:04X} is not drawn", codepoint);
    }
  }
  if (sdf) stbtt_FreeSDF(sdf, nullptr);
  // Cached even when the atlas was full, so that error comes once per codepoint.
  return _glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(int first, int second) {
  return stbtt_GetCodepointKernAdvance(&_impl->info, first, second) * _impl->emScale;
}

}  // namespace qm
