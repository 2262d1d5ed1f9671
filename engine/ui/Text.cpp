/*
 * Turns a label's string into positioned character quads and caches them. textInfo compares the
 * current inputs with the copy in _laidOut and calls Layout only on a difference, while
 * ForceMeshUpdate calls it regardless. Layout runs the installed layout function, then shifts the
 * quads into the rect's space. The built-in function places characters on a grid of equal cells.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace qm {

namespace {

// Next code point of a UTF-8 string; broken bytes count as one replacement character each.
int NextCodepoint(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The lead byte tells how many bytes follow. C3 A9 has one: C3 gives 3, and (3 << 6) | 0x29 is
  // 233.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  int cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The offending byte is not consumed, so a newline or letter after a cut-off sequence is still
    // decoded by the next call.
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::FixedAdvanceLayout(const Text& t, const glm::vec2& rectSize, TextMeshInfo& out) {
  out.Clear();
  // With place off this only measures, leaving out untouched, so auto-size can try several sizes
  // before the final pass.
  const auto layoutAt = [&](float size, bool place) {
    const float advance = size * (t.bold ? 0.6f : 0.55f);
    const float lineHeight = size * 1.2f * t.lineSpacing;
    // First pass: line widths in characters, breaking at newlines and (when wrapping) at spaces.
    int lines = 1, col = 0, widest = 0, lastSpaceCol = -1;
    size_t i = 0;
    struct Pending {
      int cp, index, line, col;
    };
    int charIndex = 0;
    // Width 100 at size 20, not bold, has advance 11 and fits 9 columns. The small tolerance keeps
    // an exact fit from rounding down, and at least one column is kept so each line can take a
    // character.
    const int maxCols =
        t.wrap && advance > 0 ? std::max(1, static_cast<int>(rectSize.x / advance + 1e-3f)) : 1 << 30;
    // Characters are placed on a grid of (line, column); lineCols keeps each line's width.
    static thread_local std::vector<Pending> grid;
    static thread_local std::vector<int> lineCols;
    grid.clear();
    lineCols.assign(1, 0);
    while (i < t.text.size()) {
      const int cp = NextCodepoint(t.text, i);
      const int index = charIndex++;
      if (cp == '\n') {
        lineCols.push_back(0);
        ++lines;
        col = 0;
        lastSpaceCol = -1;
        continue;
      }
      if (col >= maxCols && cp != ' ') {
        // Wrap: move the current word to a new line when there was a space on this line.
        const int line = lines - 1;
        // For "ab cd" with 4 columns, d arrives at column 4 with the space at 2: the line shrinks
        // to width 2, c moves to column 0 below and d follows at 1. Without a space nothing moves,
        // and the word is split here.
        int moveFrom = lastSpaceCol >= 0 ? lastSpaceCol + 1 : col;
        lineCols.back() = lastSpaceCol >= 0 ? lastSpaceCol : col;
        lineCols.push_back(0);
        ++lines;
        int newCol = 0;
        for (Pending& p : grid)
          if (p.line == line && p.col >= moveFrom) p.line = lines - 1, p.col = newCol++;
        col = newCol;
        lastSpaceCol = -1;
      }
      if (cp == ' ')
        lastSpaceCol = col;
      else
        grid.push_back({cp, index, lines - 1, col});
      ++col;
      lineCols.back() = std::max(lineCols.back(), col);
    }
    for (int w : lineCols) widest = std::max(widest, w);
    const glm::vec2 block(static_cast<float>(widest) * advance, static_cast<float>(lines) * lineHeight);
    if (!place) return block;
    out.fontSize = size;
    out.size = block;
    // An empty string reports no lines, though its block is still one line high.
    out.lineCount = t.text.empty() ? 0 : lines;
    const int column = Column(t.alignment), row = Row(t.alignment);
    // Y points up, so top is the block's upper edge. A block 60 high in a rect of 100 gets 100, 80
    // or 60 for upper, middle or lower.
    const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + block.y) * 0.5f : block.y;
    for (const Pending& p : grid) {
      const float lineWidth = static_cast<float>(lineCols[static_cast<size_t>(p.line)]) * advance;
      const float left = column == 0   ? 0.0f
                         : column == 1 ? (rectSize.x - lineWidth) * 0.5f
                                       : rectSize.x - lineWidth;
      const float x0 = left + static_cast<float>(p.col) * advance + advance * 0.05f;
      const float baseline = top - static_cast<float>(p.line + 1) * lineHeight + size * 0.25f;
      const float x1 = x0 + advance * 0.9f, y0 = baseline, y1 = baseline + size * 0.72f;
      TextCharacter c;
      c.codepoint = p.cp;
      c.charIndex = p.index;
      c.vertices[0] = {x0, y0};
      c.vertices[1] = {x1, y0};
      c.vertices[2] = {x1, y1};
      c.vertices[3] = {x0, y1};
      out.characters.push_back(c);
    }
    return block;
  };

  float size = t.fontSize;
  if (t.autoSize) {
    // Shrinks one unit at a time. The minimum itself is not measured, so text may still overflow
    // there; a fontSize already below minSize is kept.
    while (size > t.minSize) {
      const glm::vec2 b = layoutAt(size, false);
      if (b.x <= rectSize.x + 1e-3f && b.y <= rectSize.y + 1e-3f) break;
      size = std::max(t.minSize, size - 1.0f);
    }
  }
  layoutAt(size, true);
}

bool Text::InputsChanged(const glm::vec2& rectSize) const {
  // A new property that affects layout must be added to Inputs, here and in Layout, or changing it
  // leaves the old mesh. The saved layout starts null and _layout never is, so the first call lays
  // out.
  const Inputs& l = _laidOut;
  return l.layout != _layout || l.text != text || l.fontSize != fontSize || l.alignment != alignment ||
         l.bold != bold || l.wrap != wrap || l.autoSize != autoSize || l.minSize != minSize ||
         l.lineSpacing != lineSpacing || l.rectSize != rectSize;
}

void Text::Layout() {
  const UiRect r = rectTransform()->rect();
  _laidOut.text = text;
  _laidOut.fontSize = fontSize;
  _laidOut.alignment = alignment;
  _laidOut.bold = bold;
  _laidOut.wrap = wrap;
  _laidOut.autoSize = autoSize;
  _laidOut.minSize = minSize;
  _laidOut.lineSpacing = lineSpacing;
  _laidOut.rectSize = r.size;
  _laidOut.layout = _layout;
  // The layout function must write each quad afresh, as any left from before would be shifted by
  // r.min a second time.
  _layout(*this, r.size, _info);
  for (TextCharacter& c : _info.characters)
    for (glm::vec2& v : c.vertices) v += r.min;  // from the rect's corner to the pivot's space
}

const TextMeshInfo& Text::textInfo() {
  if (InputsChanged(rectTransform()->rect().size)) Layout();
  return _info;
}

TextMeshInfo& Text::ForceMeshUpdate() {
  Layout();
  return _info;
}

}  // namespace qm
