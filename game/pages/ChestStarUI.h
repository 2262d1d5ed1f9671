#pragma once
// The dialog that opens a full star chest: the chest falls in and opens, its rewards (gold and each
// booster's chest amount) pop out, and a tap sends them to their counters. The rewards are
// credited the moment the dialog opens, so closing the game mid-show loses nothing.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Tracked.h"
#include "game/ui/BaseUI.h"

namespace qm {

class MenuUI;
class ParticleSystem;
class SkeletonGraphic;
class StickerRewardItem;

class ChestStarUI : public BaseUI {
 public:
  Handle<Object> background;
  Handle<SkeletonGraphic> chestStarAnim;
  Handle<MenuUI> menuUI;
  // 0 gold, then the chest's boosters in button order.
  std::vector<Handle<StickerRewardItem>> rewards;
  Handle<ParticleSystem> chestParticle;
  bool allowToClose = false;

  static constexpr int kGold = 50;

  void Start() override;
  void OnDestroy() override;
  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnClose();

 private:
  void OnChestOpened();
  Task<> OpenSound();
  EventToken _completeToken = 0;
  bool _listening = false;
};

}  // namespace qm
