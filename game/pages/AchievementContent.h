#pragma once
// Ten fixed goals (levels passed, boosters used, challenges done), each with its bar, an overall
// bar, and three chests along it that pay gold at 3, 6 and 10 completed goals. Goals complete by
// themselves when the panel is refreshed; chests are opened by the player.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "game/save/SaveKey.h"
#include "game/ui/BaseContent.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Image;
class Text;
class Button;
class RectTransform;
struct Sprite;

enum class ACHIEVEMENT_TRACKER {
  COMPLETE_LEVEL_1 = 0,
  COMPLETE_LEVEL_2,
  COMPLETE_LEVEL_3,
  USE_HAMMER_1,
  USE_HAMMER_2,
  USE_FREEZE_1,
  USE_FREEZE_2,
  COMPLETE_CHAL_1,
  COMPLETE_CHAL_2,
  COMPLETE_CHAL_3,
};
inline constexpr int kAchievementCount = 10;
const char* AchievementName(ACHIEVEMENT_TRACKER a);
const char* AchievementGoalText(ACHIEVEMENT_TRACKER a);
// The saved field a goal's progress is read from.
SaveKey<int> AchievementSource(ACHIEVEMENT_TRACKER a);

struct NewDictItem {
  std::string name;
  int value = 0;
};

// The threshold table: goal name to value. A repeated name is an error and keeps the first.
struct NewDict {
  std::vector<NewDictItem> thisDictItems;
  std::map<std::string, int> ToDictionary() const;
  // The shipped thresholds (10, 20, 40, 5, 10, 5, 10, 3, 6, 9).
  static NewDict Default();
};

namespace achievement_rules {
// Chest n (1 to 3) opens at 3, 6 and 10 completed goals.
bool ChestOpen(int chest, int completed);
int ChestGold(int chest);
}  // namespace achievement_rules

class ItemAchievement : public Component {
 public:
  Handle<Text> taskTM, progressTM;
  Handle<Object> tick;
  Handle<Image> bar;
  Sequence seq;
  // Whether the last check played the tick animation.
  bool animated = false;

  void CreateTask(int num, int stat);
  void CreateGoal(int num);
  void CreateProgress(int num, int stat);
  void CheckComplete(int num);
};

class AchievementContent : public BaseContent, public ButtonPressPattern {
 public:
  Handle<RectTransform> scrollViewContent;
  Template itemAchievement;
  std::vector<Handle<ItemAchievement>> itemAchievements;
  Handle<Image> tasksProgressBar;
  std::vector<Handle<Button>> tresureChests;               // three
  std::vector<std::shared_ptr<const Sprite>> chestStates;  // closed 1-3, open 1-3
  Handle<Object> endAnimPos;
  Template goldPiece;
  NewDict achievements = NewDict::Default();
  int allTasksNum = kAchievementCount;
  std::map<std::string, int> dict;
  float rowSpacing = 150.0f;

  // Builds the threshold map and the rows once (the scene calls it when the panel is made).
  void BuildRows();
  void RefreshContentStatus() override;
  void OnPickChest(int num);

 private:
  void ButtonInteraction();
  Task<> GoldBurst(int num);
};

}  // namespace qm
