#pragma once
// One tier row of the weekly find dialog: the tier's number in its frame, its reward icon and
// amount, and the status image (paid or still open).
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Image;
class Text;

class ItemWeekly : public Component {
 public:
  Handle<Image> numberBorderImg;
  Handle<Text> numberTM;
  Handle<Image> iconImg;
  Handle<Text> amountTM;
  Handle<Object> lockGO;
};

}  // namespace qm
