#pragma once
// The app going to the background and coming back, as the platform reports it: on the desktop the
// window minimised or losing focus, then restored or focused again; in the browser the page hidden
// (another tab, the phone's home screen, the screen locked) and shown again. Listeners: the advert
// layer (app-open advert on return), the save store (flush before the app may be killed).
#include "engine/scene/Event.h"

namespace qm {

enum class AppState { Foreground, Background };

class AppStateNotifier {
 public:
  // Raised once per change, on the main thread, between frames.
  static Event<AppState>& onAppStateChanged() { return _changed; }
  static AppState current() { return _current; }
  // For the platform layer: reports the new state; a repeat of the current one raises nothing.
  static void Report(AppState state) {
    if (state == _current) return;
    _current = state;
    _changed.Raise(state);
  }

 private:
  inline static Event<AppState> _changed;
  inline static AppState _current = AppState::Foreground;
};

}  // namespace qm
