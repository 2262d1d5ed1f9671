#pragma once
// The drag: the touch step every frame (pick the nearest front-row good of the touched shelf, make
// it follow the finger, drop it in the nearest free spot of the shelf under the finger or fly it
// home), and a touch on a locked shelf's glass. Raises the board's goodPicked, goodReleased and
// goodMoved events for whoever follows the moves (the tutorials, the HUD's countdown).
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ray.h"
#include "engine/scene/Tracked.h"
#include "game/board/BoardLook.h"
#include "game/board/BoardVerbs.h"
#include "game/board/LiveBoard.h"
#include "game/board/Shelve.h"

namespace qm {

class MatchResolver;
class Transform;

class GoodsDrag {
 public:
  // `look` for the camera; `match` steps a shelf's next layer forward when a move empties its front.
  GoodsDrag(LiveBoard& live, const BoardLook& look, const BoardVerbs& verbs, MatchResolver& match)
      : _live(live), _look(look), _verbs(verbs), _match(match) {}

  void TouchStep();
  Goods* CurrentGood() const { return _currentGood.get(); }
  // The hammer takes a held good: the drag ends without a release.
  void LetGo() { _currentGood.Reset(); }
  int currentLockedShelve = 0;

  Goods* SelectClosestGoodFromTouchPoint(const glm::vec3& touchPoint, int shelveIndex);
  static std::vector<int> GetOccupiedSpotOnShelve(const GoodsRow& goodsRow);
  static std::vector<int> GetUnoccupiedSpotOnShelve(const GoodsRow& goodsRow);
  static int GetChosenSpotOnShelve(const std::vector<int>& spotList, const glm::vec3& newGoodPos);
  bool CheckForEmptySpot(int shelvePos);
  bool CheckShelveEmpty(int shelveNum);
  void SwapGoodsList(int oldShelveNum, int newShelveNum, Goods* targetGood);
  void MoveGoodsToNewLocation(int pos, Transform* goodTransform, int index);
  void ReturnGoodsToOriginPos(Transform* goodTransform, int inShelvePos, Shelve* currentShevle);

 private:
  void OnTouchBegan();
  // Over the screen's UI the release finds no shelf: the good flies home.
  void OnTouchEnded(bool overUi);

  LiveBoard& _live;
  const BoardLook& _look;
  const BoardVerbs& _verbs;
  MatchResolver& _match;
  Handle<Goods> _currentGood;
  Touch _inputTouch;
  Ray _ray;
  RaycastHit _hit;
  glm::vec3 _touchPos{0.0f}, _worldPosition{0.0f}, _targetPosition{0.0f};
};

}  // namespace qm
