#pragma once
// Lays a label's text out in its rectangle: UTF-8 decoding, kerning, word wrap, alignment and optional
// shrink-to-fit. The result is the label's character mesh (one quad per visible character), which a
// text effect may move before it is drawn.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/TextAnchor.h"

namespace qm {

struct TextStyle {
  float fontSize = 48.0f;  // em size in canvas units
  FontStyle font = FontStyle::Bold;
  TextAnchor align = TextAnchor::MiddleCenter;
  bool wrap = true;       // break lines at spaces to stay inside the rectangle's width
  bool autoSize = false;  // shrink (down to minSize) until the text fits the rectangle
  float minSize = 18.0f;
  float lineSpacing = 1.0f;       // multiplies the font's line height
  float characterSpacing = 0.0f;  // extra advance per character, in em
};

struct GlyphQuad {
  int codepoint = 0;
  int charIndex = 0;  // index of the character in the decoded string
  // Corners relative to the rectangle's bottom-left, y up: bottom-left, bottom-right, top-right, top-left.
  glm::vec2 corners[4];
  // The same corners in atlas texels (renderers normalise by the atlas size when drawing).
  glm::vec2 texels[4];
  // Tints multiplied with the label's colour (text effects may change them).
  glm::vec4 colors[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  float fontSize = 0;    // the size used (smaller than asked when shrunk to fit)
  glm::vec2 size{0.0f};  // the laid-out block's width and height
  int lineCount = 0;
};

class TextLayout {
 public:
  static TextLayoutResult Build(const std::string& utf8, const TextStyle& style, const glm::vec2& rectSize);
  // Width and height the text takes at its style's size without wrapping limits (preferred size).
  static glm::vec2 Measure(const std::string& utf8, const TextStyle& style);
  static std::vector<int> DecodeUtf8(const std::string& utf8);
};

}  // namespace qm
