/*
 * Shifts a label's vertices each frame so that its text waves.
 */
#include "game/ui/WobbleText.h"

#include <cmath>

#include "engine/time/Time.h"

namespace qm {

void WobbleText::Start() {
  if (!textComponent) textComponent = GetComponent<Text>();
}

void WobbleText::Update() {
  Text* text = textComponent.get();
  if (!text) return;
  // The mesh is rebuilt first so that each offset starts from the laid-out position and does not
  // add to the last frame's.
  TextMeshInfo& mesh = text->ForceMeshUpdate();
  const float t = Time::time();
  for (TextCharacter& c : mesh.characters)
    for (glm::vec2& v : c.vertices) v.y += 10.0f * std::sin(2.0f * t + 0.01f * v.x);
}

}  // namespace qm
