#pragma once
// A good on the board. Its shelf is its parent object (the board root while it flies off).
#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Goods : public Component {
 public:
  int type = 0;          // kind; 300 and above are challenge goods
  int shelvePos = 0;     // spot 0, 1 or 2 on its shelf
  bool mystery = false;  // dealt with the mystery look (the green material and the question mark)
  glm::vec4 defaultColor{1, 1, 1, 1};
  glm::vec4 shadedColor{0, 0, 0, 1};
  Handle<MeshRenderer> mRender;  // set with the template

  void Awake() override;
  void OnDestroy() override;

  // Lit and casting shadows in a front row, shaded and shadowless behind; isTween fades the tint in.
  void SwitchColor(bool isTopSide, bool isTween);
  void DestroySelf();

 private:
  MeshRenderer* QuestionMark() const;  // the mystery look's "?", when it has one
  Material* _mat = nullptr;            // the renderer's own instance, taken when the tint changes
  EventToken _destroyAllToken = 0;
};

}  // namespace qm
