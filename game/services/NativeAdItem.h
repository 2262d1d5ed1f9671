#pragma once
// The layout of a native advert (image, headline, description, button): a holder the scene fills;
// no behaviour of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class Image;
class Text;
class Button;

class NativeAdItem : public Component {
 public:
  Handle<Image> imageAd;
  Handle<Text> txtHeadline;
  Handle<Text> txtDescription;
  Handle<Button> btn;
};

}  // namespace qm
