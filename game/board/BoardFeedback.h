#pragma once
// Sound, haptics and the pointer-over-UI test as the board uses them. Temporary bridge while the
// sound service and the UI event system land: each call goes to the real service once it exists.
#include "engine/input/Touch.h"

#if __has_include("game/services/SfxManager.h")
#include "game/services/SfxManager.h"
#include "game/services/Vibration.h"
#define QM_HAS_SFX 1
#endif
#if __has_include("engine/ui/EventSystem.h")
#include "engine/ui/EventSystem.h"
#define QM_HAS_EVENTSYSTEM 1
#endif

namespace qm {

enum class SfxCue { Click, TouchGood, Wrong, GoodsMerge, HammerSound };

struct BoardFeedback {
  static void Sound(SfxCue cue) {
#ifdef QM_HAS_SFX
    SFX_NAME n = cue == SfxCue::Click       ? SFX_NAME::CLICK
                 : cue == SfxCue::TouchGood ? SFX_NAME::TOUCH_GOOD
                 : cue == SfxCue::Wrong     ? SFX_NAME::WRONG
                 : cue == SfxCue::GoodsMerge ? SFX_NAME::GOODS_MERGE
                                             : SFX_NAME::HAMMER_SOUND;
    if (auto* sm = SfxManager::Instance()) sm->PlayOneShot(n);
#else
    (void)cue;
#endif
  }
  static void Haptic(bool medium) {
#ifdef QM_HAS_SFX
    if (medium)
      Vibration::MediumVibrate();
    else
      Vibration::LightVibrate();
#else
    (void)medium;
#endif
  }
  static bool PointerOverUI(const Touch& t) {
#ifdef QM_HAS_EVENTSYSTEM
    return EventSystem::current().IsPointerOverGameObject(t.position);
#else
    (void)t;
    return false;
#endif
  }
};

}  // namespace qm
