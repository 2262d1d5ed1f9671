#pragma once
// The app's one foreground/background notification. The desktop window raises it when it gains or
// loses focus and when it is minimised or restored; the browser build when its page is shown or
// hidden; the bridge's app_state on request. Subscribers hear only changes: a focus loss followed
// by a minimise is one "background".
#include "engine/scene/Event.h"

namespace qm {

enum class AppState { Foreground, Background };

class AppStateNotifier {
 public:
  // Raised on the main thread, between frames or from the event pump.
  static Event<AppState>& appStateChanged() { return _changed; }
  // Reports the app's state; raises appStateChanged when it differs from the last one reported.
  static void Notify(AppState state) {
    if (state == _state) return;
    _state = state;
    _changed.Raise(state);
  }
  static AppState current() { return _state; }
  // Back to the foreground without raising (a new game in the same process, tests).
  static void Reset() { _state = AppState::Foreground; }

 private:
  inline static Event<AppState> _changed;
  inline static AppState _state = AppState::Foreground;
};

}  // namespace qm
