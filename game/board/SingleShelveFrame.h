#pragma once
// A screen counter frame for a counter shelf ("{0}/{1}" with a shake). Nothing in the game uses it
// today; the counter shelf writes its own 3D label.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace qm {

class SingleShelveFrame : public Component {
 public:
  Handle<Text> amountTM;
  int max = 0;

  void SetMaxAmount(int fixedAmount) { max = fixedAmount; }
  void UpdateLabel(int num) {
    WriteFrameLabel(num);
    LabelAnim();
  }
  void WriteFrameLabel(int remain);
  void LabelAnim();
};

}  // namespace qm
