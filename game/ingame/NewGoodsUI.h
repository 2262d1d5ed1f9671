#pragma once
// The full-screen reveal after certain levels and every challenge: the chest opens and the newly
// unlocked goods (or the challenge's group of items) fly in and spin; the claim button ends it.
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

namespace qm {

class CanvasGroup;
class RectTransform;
class SkeletonGraphic;
class Transform;

class NewGoodsUI : public Component {
 public:
  static constexpr int kChallengeParent = 4;
  // A reveal after a numbered level: the parent it shows when the saved level is afterLevel + 1.
  struct LevelReveal {
    int afterLevel = 0;
    int unlockNum = 0;
  };
  // 0..3 and 5 on after levels, 4 the challenge groups
  std::vector<Handle<Object>> listUnlockParent;
  Handle<CanvasGroup> cg;
  Handle<SkeletonGraphic> chestGraphic;
  Handle<RectTransform> btnRect;
  std::vector<Handle<Object>> listChallengeUnlockGroups;  // group i for challenge i + 1
  glm::vec3 formatEulerAngle{0.0f, 3.0f, 0.0f};
  Handle<Object> currentParent;
  int unlockNum = 0;
  Sequence seq;
  std::vector<LevelReveal> levelReveals;  // as new_goods.json lists them

  // The parent to reveal when the saved "unlockedLevel" has just become `unlockedLevel`; -1: none.
  int UnlockNumForNextLevel(int unlockedLevel) const;

  void Start() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  void ShowUnlockItems();
  void ShowUnlockChallengeItems();

 private:
  Task<> ShowUnlockItemsTask(bool chooseChallengeGroup);
  void FlyInChildren(Object* parent);
  // The entry of `list` at `index`, or null after logging which list ran short.
  Object* Entry(const std::vector<Handle<Object>>& list, int index, const char* listName) const;
  // The challenge group of the saved "challengeLevel", or null (logged) when it has none.
  Object* ChallengeGroup(bool logMissing) const;
  // Each item's rest place, taken the first time it flies in: a reveal cut short leaves items
  // part-way, and the next one must still fly them home.
  std::unordered_map<const Object*, glm::vec3> _restPos;
  EventToken _completeToken = 0;
  bool _listening = false;
};

}  // namespace qm
