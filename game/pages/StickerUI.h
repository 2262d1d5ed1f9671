#pragma once
// The sticker dialog: the current theme's name and progress, up to three offered stickers with
// their clover prices, and, once the theme is complete, the chest that pays for finishing it.
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class HomeContent;
class Image;
class ItemSticker;
class MenuUI;
class RectTransform;
class SkeletonGraphic;
class StickerRewardItem;
class Text;

class StickerUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;
  Handle<Object> background;
  Handle<MenuUI> menuUI;
  Handle<HomeContent> homeContent;
  Template itemStickerPrefab;
  Handle<Text> titleTM, progressTM;
  Handle<Image> progressBar;
  Handle<RectTransform> stickerBtnTrans, playBtnTrans;
  Handle<RectTransform> completeChestTransform;
  // Gold, the chest's boosters in button order, life.
  std::vector<Handle<StickerRewardItem>> rewards;
  Handle<Object> tapToOpenGO, chestOpenEffectGO;
  Handle<RectTransform> tapTxtTrans;
  Handle<SkeletonGraphic> chestAnim, bannerAnim;
  glm::vec3 chestOrinLocalPos{0.0f};
  std::vector<Handle<ItemSticker>> stickerList;
  Sequence chestSeq;
  float duration = 0.8f;
  int tapCount = 0;

  static constexpr int kGold = 150, kUnlimitedSeconds = 1800;

  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  Task<> ShowAction() override;
  Task<> HideAction() override;

  void TryBuySticker(int stickerIndex, int stickerCost);
  void ShowCompleteReward();
  void HideOtherOptions();
  void OnClose();
  void onTap();
  // The offered sticker indices: the lowest not yet placed, at most three.
  std::vector<int> Offers() const;
  // Whether the rewards of this completion have been handed out (they are paid once).
  bool rewardsGiven() const { return _rewardsGiven; }

 private:
  void Refresh();
  Task<> ChestSequence();
  Task<> GrantReward(int item);
  Task<> PlacementShow(int index);
  Task<> CloseAfterRewards();
  void SetPrompt(const char* text);
  EventToken _chestToken = 0;
  bool _listening = false;
  bool _completion = false;
  bool _rewardsGiven = false;
};

}  // namespace qm
