#pragma once
// The full-screen wipe around every switch between the menu and a level: a round hole in a cover
// closes (RollIn) and opens again (RollOut), with an icon in the middle. When created it opens
// after `timer` seconds, so the main scene starts with the hole growing.
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class RectTransform;

class Transition : public Component {
 public:
  static constexpr float kOpenSize = 4000.0f;

  Handle<RectTransform> background;  // its size is the hole in the cover
  Handle<RectTransform> icon;
  float timer = 0.8f;

  void Awake() override;
  void RollIn();
  void RollOut();
  // The cover is over the screen, closing, closed or still opening; once fully open it is hidden.
  bool Covers() const;
};

}  // namespace qm
