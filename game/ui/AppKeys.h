#pragma once
// The app's keys as the window (or the bridge) delivers them: the back key (Escape, Android's back)
// and the stats overlay's switch (F3). The screen manager acts on them.
#include "engine/scene/Event.h"

namespace qm {

struct AppKeys {
  inline static Event<> onBack;
  inline static Event<> onToggleStats;
};

}  // namespace qm
