/*
 * Turns a UTF-8 string into positioned glyph quads, or just its size. Both Build and Measure
 * decode to code points, split them with BreakLines and take the height from BlockHeight. Those
 * helpers work in em units, so a result is scaled by the font size only at the end, and Build can
 * try smaller sizes by widening the em limit. Build then places the lines from the top down, in a
 * space whose y axis points up.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// A half-open range of decoded characters, without the newline that ended it; the width is in em.
struct Line {
  size_t begin = 0;
  size_t end = 0;  // one past the last character
  float width = 0;
};

bool IsSpace(int c) { return c == ' ' || c == '\t'; }

// Kerning towards the next character is counted with the current one. It is left out at the end of
// the text and before a newline, where no neighbour follows on the line.
float Advance(Font& font, const std::vector<int>& text, size_t i, const TextStyle& style) {
  float a = font.Glyph(text[i]).advance + style.characterSpacing;
  if (i + 1 < text.size() && text[i + 1] != '\n') a += font.Kerning(text[i], text[i + 1]);
  return a;
}

// Splits into lines (in em units); maxWidth <= 0 means no wrapping.
std::vector<Line> BreakLines(Font& font, const std::vector<int>& text, const TextStyle& style,
                             float maxWidth) {
  std::vector<Line> lines;
  Line line;
  // SIZE_MAX means the current line has no space to break at yet.
  size_t lastSpace = SIZE_MAX;
  float widthAtSpace = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      line.end = i;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0};
      lastSpace = SIZE_MAX;
      continue;
    }
    const float a = Advance(font, text, i, style);
    // The test on line.begin leaves at least one character on each wrapped line, however narrow
    // the limit. Spaces may run over, as they are trimmed later. With advances of 1 and a limit of
    // 5, "abc def" overflows at "e" and becomes "abc" and "def", each 3 wide.
    if (maxWidth > 0 && line.width + a > maxWidth && i > line.begin && !IsSpace(text[i])) {
      if (lastSpace != SIZE_MAX && lastSpace > line.begin) {
        // Break at the last space; the space itself is dropped.
        Line done{line.begin, lastSpace, widthAtSpace};
        lines.push_back(done);
        line.begin = lastSpace + 1;
        line.width = 0;
        // Characters after the space were counted on the old line, so they are measured again for
        // the new one; character i is added below.
        for (size_t k = line.begin; k < i; ++k) line.width += Advance(font, text, k, style);
      } else {
        // One word longer than the line: break inside it.
        line.end = i;
        lines.push_back(line);
        line = Line{i, i, 0};
      }
      lastSpace = SIZE_MAX;
    }
    if (IsSpace(text[i])) {
      lastSpace = i;
      // Taken before the space's own advance is added, so a line broken here ends without it.
      widthAtSpace = line.width;
    }
    line.width += a;
  }
  // The last line is added even when empty, so empty text gives one line and a final newline opens
  // another.
  line.end = text.size();
  lines.push_back(line);
  // Trailing spaces do not count towards alignment.
  for (Line& l : lines) {
    // Of two spaces at a break only the second was dropped there; the first is removed here.
    while (l.end > l.begin && IsSpace(text[l.end - 1])) {
      l.width -= Advance(font, text, l.end - 1, style);
      --l.end;
    }
    l.width = std::max(0.0f, l.width);
  }
  return lines;
}

// Line steps lie between baselines, so the last line adds only ascent minus descent. Three lines
// with a step of 1.2, ascent 0.9 and descent -0.3 give 2 * 1.2 + 1.2 = 3.6 em.
float BlockHeight(const Font& font, size_t lines, const TextStyle& style) {
  if (lines == 0) return 0;
  return float(lines - 1) * font.LineHeight() * style.lineSpacing + (font.Ascent() - font.Descent());
}

}  // namespace

std::vector<int> TextLayout::DecodeUtf8(const std::string& s) {
  std::vector<int> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // An invalid lead byte or a sequence cut off by the end of the string yields U+FFFD and moves
    // on one byte. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    int cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      len = 4;
    }
    // Dropping it makes CRLF act as one line break; charIndex therefore counts without it.
    if (cp != '\r') out.push_back(cp);
    i += len;
  }
  return out;
}

glm::vec2 TextLayout::Measure(const std::string& utf8, const TextStyle& style) {
  Font* font = Font::Get(style.font);
  if (!font) return glm::vec2(0.0f);
  const std::vector<int> text = DecodeUtf8(utf8);
  // A limit of 0 means only newlines break lines.
  const std::vector<Line> lines = BreakLines(*font, text, style, 0);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return glm::vec2(w, BlockHeight(*font, lines.size(), style)) * style.fontSize;
}

TextLayoutResult TextLayout::Build(const std::string& utf8, const TextStyle& style,
                                   const glm::vec2& rectSize) {
  TextLayoutResult result;
  Font* font = Font::Get(style.font);
  if (!font || utf8.empty()) return result;
  const std::vector<int> text = DecodeUtf8(utf8);

  float size = std::max(0.0f, style.fontSize);
  std::vector<Line> lines;
  for (int attempt = 0;; ++attempt) {
    // The limit in em grows as the size shrinks, so lines are broken anew each time: 480 units
    // hold 10 em at size 48 and about 10.9 at 44.16.
    const float maxWidth = (style.wrap && rectSize.x > 0 && size > 0) ? rectSize.x / size : 0.0f;
    lines = BreakLines(*font, text, style, maxWidth);
    // Tested after the break, so the lines kept belong to the final size. The attempt limit ends
    // the loop even when minSize is never reached.
    if (!style.autoSize || size <= style.minSize || attempt > 24) break;
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const bool fits = widest * size <= rectSize.x + 0.5f &&
                      BlockHeight(*font, lines.size(), style) * size <= rectSize.y + 0.5f;
    if (fits) break;
    size = std::max(style.minSize, size * 0.92f);
  }
  result.fontSize = size;
  result.lineCount = int(lines.size());

  const float lineAdvance = font->LineHeight() * style.lineSpacing * size;
  const float blockHeight = BlockHeight(*font, lines.size(), style) * size;
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width * size);
  result.size = glm::vec2(widest, blockHeight);

  // Relies on the anchor values running row by row in threes: 4 gives column 1 and row 1.
  const int col = int(style.align) % 3;  // 0 left, 1 centre, 2 right
  const int row = int(style.align) / 3;  // 0 upper, 1 middle, 2 lower
  float top = rectSize.y;
  // A block 40 high in a rectangle of 100 starts at 70, leaving 30 above and below.
  if (row == 1) top = (rectSize.y + blockHeight) * 0.5f;
  if (row == 2) top = blockHeight;
  float baseline = top - font->Ascent() * size;

  for (const Line& line : lines) {
    float pen = 0;
    const float lineWidth = line.width * size;
    if (col == 1) pen = (rectSize.x - lineWidth) * 0.5f;
    if (col == 2) pen = rectSize.x - lineWidth;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FontGlyph& g = font->Glyph(text[i]);
      // Invisible glyphs get no quad but still move the pen, so quads can be fewer than
      // characters.
      if (g.visible) {
        GlyphQuad q;
        q.codepoint = text[i];
        q.charIndex = int(i);
        const float x0 = pen + g.left * size, x1 = pen + g.right * size;
        const float y0 = baseline + g.bottom * size, y1 = baseline + g.top * size;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        const float tx0 = float(g.atlasX), tx1 = float(g.atlasX + g.atlasW);
        const float ty0 = float(g.atlasY + g.atlasH), ty1 = float(g.atlasY);  // atlas rows run downwards
        q.texels[0] = {tx0, ty0};
        q.texels[1] = {tx1, ty0};
        q.texels[2] = {tx1, ty1};
        q.texels[3] = {tx0, ty1};
        result.quads.push_back(q);
      }
      // The same Advance as in BreakLines, so the pen travels the width used for alignment.
      pen += Advance(*font, text, i, style) * size;
    }
    baseline -= lineAdvance;
  }
  return result;
}

}  // namespace qm
