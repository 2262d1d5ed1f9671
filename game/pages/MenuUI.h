#pragma once
// The main screen outside the levels ("MenuUI"): the life, gold and clover counters, five tab
// buttons and the strip of five pages that slides to the chosen tab (shop, challenges, home, daily,
// themes), the flights of gold and clover earned in a level to their counters, and the first-time
// openings of the features.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/MENU_TAB.h"

namespace qm {

class Text;
class Button;
class RectTransform;
class BaseContent;
class HomeContent;
class DailyRewardContent;
class ChallengeContent;

class MenuUI : public BaseUI, public ButtonPressPattern {
 public:
  // Counters.
  Handle<Text> lifeTM, goldTM, cloverTM;
  // Tabs.
  Handle<Text> tabNameTM;
  Handle<RectTransform> selectFieldTrans;
  std::vector<Handle<RectTransform>> tabIconsTrans;  // index = MENU_TAB
  std::vector<Handle<BaseContent>> contents;         // index = MENU_TAB
  Handle<RectTransform> horizontalContentLayout;     // the strip
  std::vector<Handle<Button>> menuBtnList;
  Handle<Object> challengeDot;
  // Resource flights.
  Template goldsTrans;   // a group of gold pieces (its children)
  Template cloverTrans;  // one clover
  Handle<Object> goldsEndTrans, cloverEndTrans;
  Handle<Object> effect, effect2;
  Handle<HomeContent> home;  // the flights' parent
  // Checked each time the menu shows: the daily claim (its page lives in "DailyRewardUI") and new
  // challenges.
  Handle<DailyRewardContent> dailyReward;
  Handle<ChallengeContent> challengeList;
  float syncTime = 0.3f;
  float duration = 1.2f;
  // The flight curve's offsets are in these canvas units (a world unit of a phone's canvas).
  float flightUnit = 100.0f;

  void Awake() override;
  void OnDestroy() override;
  Task<> ShowAction() override;

  MENU_TAB CurrentTab() const { return _currentTab; }
  // Selects a tab as a click does, without the click's sound; outside the tabs it is refused.
  void CurrentTab(MENU_TAB tab);
  void ClickTab(int num);
  void ClickSetting();
  void ChangeMenuTab(MENU_TAB tab);
  void ChangeMenuContent(MENU_TAB tab);
  void RefreshGoldTM();
  void RefreshCloverTM();
  void NotifyNewChallenge(bool active);

  void ShowGainResources();
  void AnimatedGolds(Object* golds);
  void AnimatedClover(Object* clover);

  void CheckShowSticker();
  void CheckShowTheme();
  void CheckAchivement();
  void CheckShowShop();

  // The last tab slide, for whoever waits on it.
  const Tween& slide() const { return _slide; }

 private:
  void Select(MENU_TAB tab);
  Task<> AfterShow();
  Task<> StickerOpening();
  void ButtonInteraction();
  // The point of an object in the home page's space.
  glm::vec3 InHomeSpace(const Object* o) const;

  MENU_TAB _currentTab = MENU_TAB::HOME;
  // A level given up or quit comes back to the tab it was started from (a challenge to the
  // challenge list); any other show opens home.
  bool _backToLastTab = false;
  EventToken _backToken = 0;
  Tween _slide;
};

}  // namespace qm
