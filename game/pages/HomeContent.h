#pragma once
// The home page of the main menu: the level caption, the play button, the sticker button, the side
// buttons on both edges, and what the sticker feature asks of the page while its tutorial runs
// (highlights, and moving the menu's bars out of the way and back).
#include <vector>

#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseContent.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Text;
class Image;
class RectTransform;
class Transition;
class GoogleReviewManager;
class ThemeContent;

class HomeContent : public BaseContent, public ButtonPressPattern {
 public:
  Handle<Text> levelTM;
  Handle<Transition> transition;
  Handle<RectTransform> playArrowTrans;
  Handle<Object> playBtnBgGO;
  Handle<RectTransform> stickerTrans, playTrans, tabTrans, bgTopTransform;
  std::vector<Handle<RectTransform>> leftTrans, rightTrans;
  // The bars under Play (the weekly find): they leave downwards with it.
  std::vector<Handle<RectTransform>> bottomTrans;
  Handle<RectTransform> spinningLight;
  Handle<Image> highlightBG;
  Handle<Object> highlightStickerLayer;
  Handle<RectTransform> cloverBoardTrans;
  Handle<GoogleReviewManager> review;
  Handle<ThemeContent> themes;  // the background list: whether the current picture is complete
  int unlockedLevel = 1;
  float originTopPosY = 0.0f, originTabPosY = 0.0f;
  // The page's left and right edges in its own space: the side buttons rest 80 inside them and
  // leave 100 beyond them while the sticker tutorial has the screen.
  float leftEdgeX = -540.0f, rightEdgeX = 540.0f;

  void Awake() override;
  void RefreshContentStatus() override;
  void ClickPlay();
  void ClickSticker();
  void CheckRating();
  bool CurrentThemeComplete() const;
  // True from a play press until the level screen has been asked for.
  bool starting() const { return _starting; }

  // For the sticker feature.
  void TutorialPlayBtn();
  void EndHighlight();
  void HighlightClover();
  void EndHighlightClover();
  void HightlightSticker();
  float StopHighlightSticker();
  void ExpandUI();
  void MinimizeUI();
  void StopSpinningLight();
  void ClickDaily() {}
  void CheckDaily() {}
  // The press feedback of the page's buttons (the side buttons the scene wires call it too).
  void ButtonInteraction();
  void DoSpinningLight(float) {}

 private:
  // Whether the sticker button stands on an edge (then it leaves sideways with the edge buttons).
  bool StickerOnEdge() const;
  // Where the bars under Play rest, taken at the first expand.
  std::vector<float> _bottomRestY;
  Task<> PlaySequence();
  bool _starting = false;
};

}  // namespace qm
