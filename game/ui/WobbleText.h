#pragma once
// Makes a label's characters wave: every frame each vertex rises by 10 sin(2 t + 0.01 x).
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace qm {

class WobbleText : public Component {
 public:
  Handle<Text> textComponent;

  void Start() override;
  void Update() override;
};

}  // namespace qm
