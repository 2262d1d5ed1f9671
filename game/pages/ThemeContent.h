#pragma once
// The backgrounds tab: five backgrounds, one per sticker theme. Background 0 is owned from the
// start; each next one unlocks, in order, when the sticker picture of the current one is complete
// and the player confirms "UnlockThemeUI". Owned entries show their sticker progress and can be
// chosen; the chosen one is drawn behind the board.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"
#include "game/progression/THEME.h"
#include "game/ui/BaseContent.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonPressPattern.h"

namespace qm {

class Image;
class Text;
class RectTransform;
class HomeContent;
struct Sprite;

class ThemeContent;

class ItemTheme : public Component {
 public:
  Handle<Image> itemName, itemFrame, itemtTitleFrame, pic, bar;
  Handle<Object> progressBarGO, lineGO;
  Handle<Text> countTM;
  Handle<Text> nameTM;  // the title written on the name plate
  Handle<ThemeContent> themeContent;
  THEME theme = THEME::HALLOWEEN;
  bool isUnlocked = false;

  void Init(THEME type, ThemeContent* content, bool unlocked);
  void SetUpInfo(THEME type, ThemeContent* content, bool unlocked);
  // The entry's button: an owned background becomes the one in use.
  void OnClick();
};

class ThemeContent : public BaseContent, public ButtonPressPattern {
 public:
  using Sprites = std::vector<std::shared_ptr<const Sprite>>;
  Template themeItemPrefab;
  Handle<RectTransform> tickTrans, arrowTrans, contentTrans;
  Handle<Image> background;
  Sprites themeList, nameList, boughtednameList, itemBorders, titleBorders, itemIcons, boughtedItemIcons;
  std::vector<Handle<ItemTheme>> themeBtnList;
  std::vector<int> boughtedBg;
  float yOffset = 900.0f;

  void Start() override;
  void RefreshContentStatus() override;
  void ChangeBackground(int num);
  void ChangeTickPos();
  void CheckOpenThemeFirstTime();
  void DeactiveArrow();
  void BuyAdsSuccess() {}
  // A rewarded advert for a background ("buy_background"); no button asks for one yet.
  void WatchAdsForBackground();
  // Stickers placed in a theme, how many its picture has (the sticker manager's count, 0 without
  // one), and whether its picture is complete.
  int Placed(int theme) const;
  static int StickerCount(int theme);
  bool ThemeComplete(int theme) const;

 private:
  void CreateEntries();
};

class UnlockThemeUI : public BaseUI, public ButtonPressPattern {
 public:
  Handle<RectTransform> board;
  Handle<Image> background;
  Handle<ThemeContent> themeContent;
  Handle<HomeContent> homeContent;
  Handle<Text> titleTM;
  Handle<Image> unlockItemImage;
  std::vector<std::shared_ptr<const Sprite>> itemSprites;
  int currentBgNum = 0;

  void OnEnable() override;
  Task<> ShowAction() override;
  Task<> HideAction() override;
  void OnUnlock();
  void OnClose();

 private:
  void ButtonInteraction();
};

}  // namespace qm
