#pragma once
// The star chest button on the home tab: progress text "{0}/{1}", a bar, and the chest icon
// ("icon_idle" while filling, "icon" when full). A won level's stars move into the chest at once
// (SaveDataAfterComplete) and fly in as a labelled bundle when the player is back on the menu.
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/board/BoardScreens.h"

namespace qm {

class Text;
class Image;
class SkeletonGraphic;
class StickerRewardItem;

class ChestStarBtn : public Component, public BoardChest {
 public:
  Handle<SkeletonGraphic> chestStarAnim;
  Handle<Text> starChestTM;
  Handle<Image> barImg;
  // The star bundle, labelled with the stars just earned, that flies into the chest after a level.
  Handle<StickerRewardItem> starRewardItem;
  bool allowToTouch = false;
  int maxStarCount = 80;

  // The size of the chest by "chestStarLevel".
  static int ChestSize(int chestStarLevel);

  void Start() override;

  int ChestStar() const { return _chestStar; }
  // Redraws text, bar and icon at once, without animation.
  void ChestStar(int value);

  // "starAmount" += "chestStarAmount", "chestStarAmount" = 0.
  void SaveDataAfterComplete() override;
  // What the last completed level earned. The completion credits the chest first, then clover and
  // gold: the stars are the ones just moved, the gold and clover the change since then.
  int EarnedStars() const { return _earnedStars; }
  int EarnedGold() const;
  int EarnedClover() const;
  // Animates the chest's new count in (text shake, bar tween, icon state).
  void AddNewStarAfterPlay();
  // Re-reads the chest size and count and redraws without animation.
  void RefreshData();
  // Opens a full chest: the dialog, the surplus carried into the next, larger chest.
  void ClickStarChest();

  void ShowCompletePercentageText(int starAmount, bool playAnim);
  void ShowCompletePercentageBar(int starAmount, bool playAnim);
  void ShowChestAnimState(int starAmount);
  // The star bundle's flight into the chest.
  Task<> StarFlyInto();

 private:
  int _earnedStars = 0, _goldBefore = 0, _cloverBefore = 0;
  Task<> AddNewStarAfterPlayTask();
  int _chestStar = 240;
};

}  // namespace qm
