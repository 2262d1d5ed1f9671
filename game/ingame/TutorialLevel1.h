#pragma once
// The level-1 tutorial: two guided moves (the good of type 5 from shelf 0 to shelf 1, then the
// good of type 1 from shelf 0 to shelf 2) with a pointing arrow, hint pictures and a caption, while
// only the shelves of the current step can be touched. The colliders are not restored at the end.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "game/board/BoardScreens.h"

namespace qm {

class RectTransform;
class Text;
class ScreenToCanvas;
class Shelve;

class TutorialLevel1 : public Component, public BoardTutorial {
 public:
  static constexpr const char* kPickCaption = "Touch good to pick up!";
  static constexpr const char* kDropCaption = "Drag then drop to a new shelve to match";
  // The goods of the two moves, both taken from shelf 0.
  static constexpr int kFirstType = 5, kSecondType = 1;

  int step = 0;  // 0 inactive, 1..4 the current step
  Handle<RectTransform> arrow;
  Handle<Text> tutorialTM;
  Handle<ScreenToCanvas> positionHelper;
  Handle<Object> good1GO, good2GO;
  std::vector<Handle<Shelve>> allShelves;
  std::string caption;  // as last written into tutorialTM

  void Init(const std::vector<Handle<Shelve>>& shelves) override;
  void DoMove1(Object* shelve) override;
  void DoMove2(Object* shelve, int goodType);
  void DoMove3(Object* shelve);
  void DoMove4(Object* shelve, int goodType);
  void Disable() override;
  // The last guided good has landed: every shelf takes touches again, then the tutorial goes.
  void Finish();
  void OnDestroy() override;

 private:
  // The board's drag, followed from the first Init on.
  void OnGoodPicked(int goodType);
  void OnGoodMoved(int toShelve);
  EventToken _pickedToken = 0, _movedToken = 0;
  bool _listening = false;
  glm::vec2 CanvasPos(Object* shelve) const;
  void EnableCollider(size_t index, bool on);
  void SetCaption(const char* text);
  glm::vec2 PointAtGood(Object* shelve, int type, float dx) const;
  void PlaceAndBob(glm::vec2 p);
  void SwingTo(glm::vec2 p);
};

}  // namespace qm
