#pragma once
// The "advert coming" overlay a scene may put before an interstitial: `text1` while it fades in,
// `text2` while it fades out. No code of the game calls it; a scene binding may.
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace qm {

class CanvasGroup;

class AdsBreak : public Component {
 public:
  Handle<CanvasGroup> cvg;
  Handle<Object> text1;
  Handle<Object> text2;

  void Show();
  void Hide();
};

}  // namespace qm
