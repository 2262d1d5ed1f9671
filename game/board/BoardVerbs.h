#pragma once
// What the board asks of the screens, as verbs: the scene wires them to its screens
// (game/scenes/BoardScene.cpp), so no screen is named here. Unset ones do nothing.
#include <functional>

namespace qm {

struct BoardVerbs {
  std::function<void(bool firstLevel)> openFirstScreen;  // the start: level 1 plays at once, else the menu
  std::function<void()> askToUnlock;                     // a locked shelf's glass was touched
  std::function<void()> offerTimeRescue;                 // the time is up
  std::function<void()> closeTimeRescue;                 // the time-up rescue was granted
  std::function<void()> showWin;                         // after the shelves' sweep
  std::function<void(bool on)> blockInput;               // the blocker over every screen

  void OpenFirstScreen(bool firstLevel) const {
    if (openFirstScreen) openFirstScreen(firstLevel);
  }
  void AskToUnlock() const {
    if (askToUnlock) askToUnlock();
  }
  void OfferTimeRescue() const {
    if (offerTimeRescue) offerTimeRescue();
  }
  void CloseTimeRescue() const {
    if (closeTimeRescue) closeTimeRescue();
  }
  void ShowWin() const {
    if (showWin) showWin();
  }
  void BlockInput(bool on) const {
    if (blockInput) blockInput(on);
  }
};

}  // namespace qm
