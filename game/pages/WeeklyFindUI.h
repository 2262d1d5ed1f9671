#pragma once
// The weekly find dialog: the second progress bar and one row per tier, the current tier framed and
// the paid ones ticked.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Tracked.h"
#include "game/ui/BaseUI.h"

namespace qm {

class ItemWeekly;
class RectTransform;
class WeeklyFindHomeBar;

class WeeklyFindUI : public BaseUI {
 public:
  Handle<RectTransform> board;
  Handle<WeeklyFindHomeBar> bar;
  std::vector<Handle<ItemWeekly>> items;  // one per tier, 7
  // Number frames: 0 other tiers, 1 the current one. Status: 0 open, 1 paid.
  std::array<std::string, 2> borderSp, statusSp;

  Task<> ShowAction() override;
  Task<> HideAction() override;
  // Numbers, frames and status images from the saved tier.
  void RefreshItems();
  void OnClose();
};

}  // namespace qm
