#pragma once
// The first time a counter shelf, a locked shelf, a sliding shelf or mystery goods appear, a short
// caption with an arrow says what the new thing does. It never takes a touch, fades after a few
// seconds or at the first touch, and each kind is shown once for good ("shownShelfHints").
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace qm {

class CanvasGroup;
class GameManager;
class RectTransform;
class ScreenToCanvas;
class Transition;
class Shelve;
class Text;

class ShelfHint : public Component {
 public:
  // The numbers saved in "shownShelfHints": a kind of shelf saves its row's hintId (1 counter,
  // 2 sliding); the two specials that any shelf may carry have their own.
  enum Kind { kLocked = 3, kMystery = 4 };
  static constexpr int kAfterDealMs = 700;
  static constexpr float kShowSeconds = 4.0f;
  static constexpr float kFadeSeconds = 0.3f;

  Handle<ScreenToCanvas> positionHelper;
  Handle<Transition> transition;  // the hint waits until the wipe has uncovered the board
  Handle<CanvasGroup> group;
  Handle<RectTransform> caption, arrow;
  Handle<Text> captionTM;

  // The hints the board calls for, in the order they are introduced, and the caption of each.
  static std::vector<int> KindsOnBoard(const GameManager& gm);
  static const char* CaptionOf(int kind);

  // Called when a level's board is being built: after the deal, the first kind on the board not yet
  // introduced gets its hint.
  void Arm();
  // Hides the hint at once (the HUD is leaving).
  void Hide();
  bool shown() const { return _shown; }
  int kindShown() const { return _kind; }

  void Update() override;

 private:
  Task<> ShowAfterDeal();
  void Place();
  void Dismiss();
  Handle<Shelve> _target;
  int _kind = 0;
  bool _shown = false, _leaving = false;
  float _age = 0;
  int _armed = 0;  // counts Arm calls, so a stale wait does nothing
};

}  // namespace qm
