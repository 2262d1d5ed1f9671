#pragma once
// A reward icon that pops out of a chest, bobs in place, then flies to its counter (the star
// bundle of the star chest, the rewards of the chest dialogs).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

namespace qm {

class Object;
class RectTransform;
class Text;

class StickerRewardItem : public Component {
 public:
  // The icons that fly; one entry may be the item itself.
  std::vector<Handle<Object>> movingPart;
  Handle<Object> textTrans;
  Handle<RectTransform> rectTransform;
  glm::vec3 originLocalPos{0.0f};
  Handle<Object> endTransform;
  Handle<Text> amountTM;
  Sequence itemSeq;
  // Bob period in seconds.
  float duration = 2.0f;

  // Pops out from the world origin to originLocalPos, scaling to `scale` in `time` after
  // `delayTime`, unfolds the label, then bobs. Completes when the pop-out ends.
  Task<> MovingOutOfChest(glm::vec3 scale, float time, float delayTime);
  // Every icon flies along a curve to endTransform; on arrival the item hides and the target shakes.
  void MovingToStuff(float desiredScale, float curve);
  void ChangeAmountTM(const std::string& text);

 private:
  void StopTweens();
};

}  // namespace qm
