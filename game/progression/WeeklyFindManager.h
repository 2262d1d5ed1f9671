#pragma once
// The weekly find event: one kind of good is the week's model, and every matched triple of it
// counts three towards the current tier. The board asks it which good to seed into a level and
// tells it of every match. The bars, the week timer and the tier rewards come with the event's
// screens; this holds the model table, the in-memory copies of the saved model and tier, and the
// counting.
#include <array>

#include "engine/scene/Component.h"

namespace qm {

class WeeklyFindManager : public Component {
 public:
  static WeeklyFindManager* Instance() { return _instance; }

  // Good types of the seven weekly models, indexed by "currentFindModel".
  std::array<int, 7> goodIndexs{2, 29, 83, 42, 15, 60, 5};
  int currentFindModel = 0;
  int currentFindReward = 0;

  void Awake() override;
  void OnDestroy() override;

  // Reads "currentFindModel" and "currentFindReward" into the copies.
  void RefreshFromSave();
  // The good type the board seeds into levels this week.
  int GetCurrentModelIndex() const;
  // Goal of the current tier: 13 x tier + 15 (18 until the first initialisation).
  int maxCount = 18;
  bool allowAnimated = false;
  // Refreshes the event from the save after a level (the bars, the week timer and the tier rewards
  // come with the event's screens; here: the copies of the saved model and tier, and the goal).
  void InitData(bool isAnimated);
  // A triple of `goodIndex` was matched: counts three when it is the week's model and a tier is
  // still open.
  void CheckFoundedGoods(int goodIndex);

 private:
  inline static WeeklyFindManager* _instance = nullptr;
};

}  // namespace qm
