#pragma once
// A label's character mesh: one quad per visible character, in the label's own rect space (origin at
// its pivot, y up). Effects (a wobble, a wave) may move the vertices or tint them after the layout and
// before drawing; the renderer draws what is here.
#include <glm/glm.hpp>
#include <vector>

namespace qm {

struct TextCharacter {
  int codepoint = 0;
  int charIndex = 0;  // index of the character in the decoded string
  // Bottom-left, bottom-right, top-right, top-left.
  glm::vec2 vertices[4];
  // Tints multiplied with the label's colour; white unless an effect changes them.
  glm::vec4 colors[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
  // Glyph atlas coordinates, filled in by the renderer's layout; the UI model never reads them.
  glm::vec2 uv[4];
};

struct TextMeshInfo {
  std::vector<TextCharacter> characters;
  float fontSize = 0.0f;  // the size used (smaller than asked when auto-size shrank it)
  glm::vec2 size{0.0f};   // the laid-out block's width and height
  int lineCount = 0;

  void Clear() {
    characters.clear();
    fontSize = 0.0f;
    size = glm::vec2(0.0f);
    lineCount = 0;
  }
};

}  // namespace qm
