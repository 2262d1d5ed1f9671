#pragma once
// The challenge tab: nine cards, one per challenge. Challenge k opens once level 5k is passed and
// challenge k - 1 is done; a done challenge can be played again after a rewarded advert. The first
// time challenges become reachable the menu announces them with "UnlockChallengeUI".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseContent.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Image;
class Text;
class Transition;
class MenuUI;
class RectTransform;
struct Sprite;

enum class ITEM_STATE { ITEM_DONE = 0, ITEM_READY = 1, ITEM_LOCK = 2 };

const char* ItemStateName(ITEM_STATE s);

namespace challenge_rules {
inline constexpr int kCount = 9;
// Card k (1-based) for "unlockedLevel" U and "unlockedChalLevel" C.
ITEM_STATE StateOf(int k, int unlockedLevel, int unlockedChal);
bool AnyReady(int unlockedLevel, int unlockedChal);
// Where card `index` sits in the list, and which frame it wears.
glm::vec2 CardPosition(int index);
int FrameOf(int index);
}  // namespace challenge_rules

class ItemChallenge : public Component, public ButtonPressPattern {
 public:
  Handle<Image> itemImg, borderImg;
  std::string itemName;
  std::vector<Handle<Object>> group;  // index = ITEM_STATE
  Handle<Text> goldTM, lockedTM;
  Handle<Transition> transition;
  int level = 0;

  ITEM_STATE CurrentState() const { return _currentState; }
  void CurrentState(ITEM_STATE state);

  void Init(int index, Transition* t, std::shared_ptr<const Sprite> border,
            std::shared_ptr<const Sprite> item);
  void UpdateStatus(ITEM_STATE state, std::shared_ptr<const Sprite> sp);
  void OnClick();

 private:
  Task<> StartChallenge();
  // After the replay's advert: the wipe, the challenge screen, the wipe opening.
  Task<> ReplayChallenge();
  ITEM_STATE _currentState = ITEM_STATE::ITEM_LOCK;
};

class ChallengeContent : public BaseContent {
 public:
  Template itemChal;
  Handle<MenuUI> menuUI;
  std::vector<std::shared_ptr<const Sprite>> borders;  // at least 7
  Handle<Transition> transition;
  Handle<RectTransform> contentRectTrans;
  std::vector<std::shared_ptr<const Sprite>> items;  // 9
  std::vector<Handle<ItemChallenge>> cards;

  // Builds the nine cards once (the scene calls it when the tab is made).
  void BuildCards();
  void RefreshContentStatus() override;
  void CheckForNewChallenge();

 private:
  Task<> AnnounceLater();
};

class UnlockChallengeUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;
  Handle<RectTransform> lighter;
  Handle<Object> dotTrans;  // the challenge tab's dot
  Handle<Object> menuRoot;  // the menu it announces on

  void Awake() override;
  // The menu gone (a level shown over it): the announcement goes with it, unsaved, and comes again
  // on the next visit.
  void Update() override;
  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnClose();

 private:
  glm::vec3 _boardHome{0.0f};
};

}  // namespace qm
