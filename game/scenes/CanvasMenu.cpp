// The main menu: the top bar with the counters, the strip of five pages (shop, challenges, home,
// daily, themes), the tab bar, the home page with the play button and its side buttons, and the
// templates of the gold and clover that fly to the counters.
#include "game/scenes/CanvasMenu.h"

#include <fmt/format.h>

#include <array>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/ChestStarBtn.h"
#include "game/pages/HomeContent.h"
#include "game/pages/MenuUI.h"
#include "game/pages/ShopContent.h"
#include "game/progression/LifeController.h"
#include "game/progression/StickerRewardItem.h"
#include "game/scenes/CanvasPages.h"
#include "game/scenes/CanvasParts.h"
#include "game/services/GoogleReviewManager.h"
#include "game/ui/BaseContent.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

using namespace ui_kit;

namespace menu_kit {

// The one point serves as both anchors and as the pivot, so the rect keeps its fixed size and
// `pos` is an offset from that edge or corner. With anchor (1, 1) and pos (-20, -20) its top-right
// corner lands 20 left of and 20 below the parent's top-right corner. The position is set last,
// when the values it is measured against are in place.
RectTransform* Anchored(Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
  Object* o = parent->scene()->CreateObject(name, parent);
  RectTransform* rt = RectTransform::Of(o);
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

// The button is made with an empty caption of its own, and the glyph and the name are added as two
// labels so that they can be sized apart. The click handler is moved into the button. The return
// value is the button's object, so a caller that needs the Button itself fetches it with
// GetComponent, as the side buttons do.
Object* GlyphButton(Object* parent, const std::string& name, glm::vec2 pos, float size, glm::vec4 color,
                    const char* glyph, const std::string& caption, std::function<void()> onClick) {
  Button* b = MakeButton(parent, name, pos, glm::vec2(size), color, "", std::move(onClick));
  // With a caption the glyph moves up 12 to make room; without one it stays centred. For size 150
  // the glyph is 82.5 high.
  Text* icon = Label(b->gameObject(), "Icon", glm::vec2(0.0f, caption.empty() ? 0.0f : 12.0f),
                     glm::vec2(size), glyph, size * 0.55f, kWhite);
  icon->wrap = false;
  if (!caption.empty()) {
    // For size 150 the caption's centre is 51 below the middle and its box is 40 tall, so it spans
    // -71 to -31 and stays within the button's half height of 75. Wrapping is off and autoSize on,
    // so a long name has to fit on its one line.
    Text* label = Label(b->gameObject(), "Caption", glm::vec2(0.0f, -size * 0.34f), glm::vec2(size, 40.0f),
                        caption, 30.0f, kWhite);
    label->wrap = false;
    label->autoSize = true;
  }
  return b->gameObject();
}

}  // namespace menu_kit

using namespace menu_kit;

namespace {

const glm::vec4 kGoldRim{0.85f, 0.55f, 0.10f, 1.0f};
// Deeper than the reward chips' clover: it stands on the menu's light bar.
const glm::vec4 kMenuClover{0.30f, 0.70f, 0.30f, 1.0f};
const glm::vec4 kWood{0.62f, 0.40f, 0.24f, 1.0f};
const glm::vec4 kCream{0.98f, 0.88f, 0.72f, 1.0f};

// A gold coin: a rim and a face with the coin's mark.
Image* Coin(Object* parent, const std::string& name, glm::vec2 pos, float size) {
  // The radii are half of the sizes, which makes both panels circles: size 84 gives a rim of
  // radius 42 and a face 67.2 wide with radius 33.6, leaving 8.4 of rim showing all round. Both
  // panels ignore raycasts, so a coin does not take the tap meant for what lies under it.
  Image* rim = Panel(parent, name, pos, glm::vec2(size), kGoldRim, size / 2);
  rim->raycastTarget = false;
  Image* face = Panel(rim->gameObject(), "Face", glm::vec2(0.0f), glm::vec2(size * 0.8f), kGold, size * 0.4f);
  face->raycastTarget = false;
  Label(face->gameObject(), "Mark", glm::vec2(0.0f), glm::vec2(size * 0.8f), "$", size * 0.5f, kGoldRim);
  return rim;
}

// The glyph is the same character, colour and outline as in CloverPiece, so the flying clover
// matches the icon it lands on. Change the two together.
Text* CloverGlyph(Object* parent, const std::string& name, glm::vec2 pos, float size) {
  Text* t = Label(parent, name, pos, glm::vec2(size), "\u2618", size * 0.9f, kMenuClover);
  t->outline = true;
  t->outlineColor = kWhite;
  return t;
}

// A decorative shelf of goods, in the board's wood and colours.
void ShopWindow(Object* page, glm::vec2 pos) {
  // The frame is 700 by 420 and the inside 650 by 370, which leaves a wooden border of 25 on each
  // side. The panels here have raycasts switched off, since the window is no control.
  Image* frame = Panel(page, "ShopWindow", pos, glm::vec2(700.0f, 420.0f), kWood, 36);
  frame->raycastTarget = false;
  Image* inside = Panel(frame->gameObject(), "Inside", glm::vec2(0.0f), glm::vec2(650.0f, 370.0f),
                        glm::vec4(0.84f, 0.74f, 0.60f, 1), 24);
  inside->raycastTarget = false;
  const std::array<glm::vec4, 6> colours = {
      glm::vec4(0.86f, 0.2f, 0.2f, 1), glm::vec4(0.26f, 0.56f, 0.9f, 1),  glm::vec4(0.96f, 0.6f, 0.18f, 1),
      glm::vec4(0.45f, 0.3f, 0.7f, 1), glm::vec4(0.36f, 0.74f, 0.29f, 1), glm::vec4(0.95f, 0.45f, 0.6f, 1)};
  for (int row = 0; row < 2; ++row) {
    // A plank's centre is 60 below its row's goods. In row 0 the goods, 100 tall at y 70, end at
    // 20, and the plank, 24 tall at y 10, starts at 22, so they overlap by 2 and no gap shows. Row
    // 1 repeats this 180 lower.
    const float y = row == 0 ? 70.0f : -110.0f;
    Image* plank = Panel(inside->gameObject(), fmt::format("Plank{}", row), glm::vec2(0.0f, y - 60.0f),
                         glm::vec2(650.0f, 24.0f), kWood, 6);
    plank->raycastTarget = false;
    for (int k = 0; k < 3; ++k) {
      // Two rows of three give the indices 0 to 5, so the six colours are used once each. The
      // modulo matters only if rows or goods are added.
      const glm::vec4 c = colours[(row * 3 + k) % colours.size()];
      // Shapes alternate like a chessboard: in row 0 the outer two goods are round, in row 1 the
      // middle one is.
      const bool round = (row + k) % 2 == 0;
      Image* good =
          Panel(inside->gameObject(), fmt::format("Good{}{}", row, k), glm::vec2(-200.0f + 200.0f * k, y),
                glm::vec2(round ? 110.0f : 96.0f, 100.0f), c, round ? 55.0f : 18.0f);
      good->raycastTarget = false;
      Image* shine = Panel(good->gameObject(), "Shine", glm::vec2(-22.0f, 22.0f), glm::vec2(26.0f),
                           glm::vec4(1, 1, 1, 0.45f), 13);
      shine->raycastTarget = false;
    }
  }
}

// The counters of the top bar.
struct TopBar {
  // BuildTopBar returns these so that BuildMenuScreen can link them: `bar` and `cloverBoard` go to
  // the home page, while the two icons become the end points of the flying pieces and the parents
  // of the bursts.
  RectTransform* bar = nullptr;
  RectTransform* cloverBoard = nullptr;
  Object* goldIcon = nullptr;
  Object* cloverIcon = nullptr;
};

// Builds the counters from left to right and stores their texts in the menu as it goes. At 1080
// wide the boxes span -505 to -185, -155 to 125, 135 to 365 and 400 to 510, so widening one means
// moving its neighbours.
TopBar BuildTopBar(CanvasParts& parts, MenuUI* menu, Object* root) {
  TopBar top;
  top.bar = RectTransform::Of(Rect(root, "TopBar", glm::vec2(0.0f, 865.0f), glm::vec2(1080.0f, 150.0f)));
  Object* bar = top.bar->gameObject();

  // Lives: the heart with the count, the countdown badge, and the unlimited symbol over the heart.
  Image* lifeBox =
      Panel(bar, "LifeCounter", glm::vec2(-345.0f, 0.0f), glm::vec2(320.0f, 110.0f), kCardEdge, 55);
  Text* heart =
      Label(lifeBox->gameObject(), "Heart", glm::vec2(-105.0f, 4.0f), glm::vec2(120.0f), "\u2665", 120, kRed);
  heart->outline = true;
  heart->outlineColor = kWhite;
  Text* count = OneLine(
      Label(lifeBox->gameObject(), "LifeText", glm::vec2(-105.0f, 2.0f), glm::vec2(80.0f), "5", 50, kWhite));
  // The same text is also handed to the LifeController below, so two owners refer to this one
  // label.
  menu->lifeTM = count;
  // The right half: the countdown badge, or "Full" in its place while no life is on its way back.
  auto half = [lifeBox](const char* name, const char* label, const char* text) {
    // Both uses of this helper put their badge on the same spot, so one of the two has to be
    // hidden. It returns the inner label, and the badge is therefore reached as the label's
    // parent.
    Image* back = Panel(lifeBox->gameObject(), name, glm::vec2(60.0f, 0.0f), glm::vec2(170.0f, 80.0f),
                        glm::vec4(0, 0, 0, 0.3f), 40);
    return OneLine(
        Label(back->gameObject(), label, glm::vec2(0.0f), glm::vec2(160.0f, 76.0f), text, 44, kWhite));
  };
  Text* cooldown = half("Cooldown", "CooldownText", "00:00");
  // The whole badge is switched off, not just its text; otherwise its dark back would lie over the
  // one of \"Full\". The bar thus starts out showing \"Full\".
  cooldown->transform()->parent()->gameObject()->SetActive(false);
  Object* full = half("Full", "FullText", "Full")->transform()->parent()->gameObject();
  // Placed on the heart's own x of -105 and created after the heart and the count, so it covers
  // both when it is switched on.
  Image* infinite =
      Panel(lifeBox->gameObject(), "Infinite", glm::vec2(-105.0f, 0.0f), glm::vec2(86.0f), kRed, 43);
  infinite->raycastTarget = false;
  Label(infinite->gameObject(), "Symbol", glm::vec2(0.0f, 4.0f), glm::vec2(86.0f), "\u221E", 70, kWhite);
  infinite->gameObject()->SetActive(false);
  // parts.lives must be set before the menu is built. When it is null the links are skipped, and
  // the counter keeps the placeholder texts given above.
  if (LifeController* lives = parts.lives) {
    lives->lifeTM = count;
    lives->cooldownTM = cooldown;
    lives->fullGO = full;
    lives->infiniteSymbol = infinite->gameObject();
  }

  Image* goldBox =
      Panel(bar, "GoldCounter", glm::vec2(-15.0f, 0.0f), glm::vec2(280.0f, 100.0f), kCardEdge, 50);
  top.goldIcon = Coin(goldBox->gameObject(), "GoldIcon", glm::vec2(-100.0f, 0.0f), 84.0f)->gameObject();
  menu->goldTM = OneLine(Label(goldBox->gameObject(), "GoldText", glm::vec2(35.0f, 0.0f),
                               glm::vec2(180.0f, 90.0f), "0", 52, kWhite));

  Image* cloverBox =
      Panel(bar, "CloverBoard", glm::vec2(250.0f, 0.0f), glm::vec2(230.0f, 100.0f), kCardEdge, 50);
  top.cloverBoard = cloverBox->rectTransform();
  top.cloverIcon =
      CloverGlyph(cloverBox->gameObject(), "CloverIcon", glm::vec2(-70.0f, 2.0f), 90.0f)->gameObject();
  menu->cloverTM = OneLine(Label(cloverBox->gameObject(), "CloverText", glm::vec2(35.0f, 0.0f),
                                 glm::vec2(140.0f, 90.0f), "0", 52, kWhite));

  Button* settings = MakeButton(bar, "SettingBtn", glm::vec2(455.0f, 0.0f), glm::vec2(110.0f), kOrange,
                                "\u2699", On(menu, &MenuUI::ClickSetting), 70.0f);
  menu->menuBtnList.push_back(settings);
  return top;
}

struct TabSpec {
  // The button's object name, the character shown on its icon and the icon's background colour,
  // for one tab.
  const char* button;
  const char* glyph;
  glm::vec4 color;
};

// Layers the bar from back to front: background, tap areas, highlight, icons. The tap areas are
// clear buttons, and the highlight and icon panels above them ignore raycasts, so a tap on an icon
// reaches the tab below it. Returns the bar's rect, which BuildMenuScreen passes to the home page.
RectTransform* BuildTabBar(MenuUI* menu, Object* root) {
  RectTransform* barRt =
      RectTransform::Of(Rect(root, "TabBar", glm::vec2(0.0f, -835.0f), glm::vec2(1080.0f, 250.0f)));
  Object* bar = barRt->gameObject();
  Image* back = StretchPanel(bar, "Back", kCardEdge);
  back->cornerRadius = 40.0f;
  // At 208 wide the highlight leaves 4 free on each side of a 216 wide tab. The tab's name is its
  // child and so moves along with it.
  Image* select = Panel(bar, "SelectField", glm::vec2(0.0f), glm::vec2(208.0f, 236.0f),
                        glm::vec4(1.0f, 0.84f, 0.45f, 1.0f), 40);
  select->raycastTarget = false;
  menu->selectFieldTrans = select->rectTransform();
  Text* title = Label(select->gameObject(), "TabName", glm::vec2(0.0f, -80.0f), glm::vec2(200.0f, 56.0f),
                      "HOME", 40, kWhite);
  OneLine(title)->outline = true;
  title->outlineColor = kCardEdge;
  menu->tabNameTM = title;

  // The order is a contract: the index goes to ClickTab, is compared with MENU_TAB below, and
  // follows the order of the menu's `contents`. Move an entry in one place and the others have to
  // follow.
  const std::array<TabSpec, kMenuTabCount> tabs = {
      TabSpec{"ShopTab", "$", kGreen}, TabSpec{"ChallengeTab", "\u2694", kRed},
      TabSpec{"HomeTab", "\u2302", kBlue}, TabSpec{"DailyTab", "\u2600", kOrange},
      TabSpec{"ThemesTab", "\u273F", glm::vec4(0.62f, 0.42f, 0.80f, 1.0f)}};
  // Icons rest 125 above their row (the selected one rises to 206 and grows).
  Object* icons = Rect(bar, "Icons", glm::vec2(0.0f, -110.0f), glm::vec2(1080.0f, 10.0f));
  // The click handlers outlive this function, so they hold a handle and check it; once the menu is
  // gone a tap does nothing.
  Handle<MenuUI> h(menu);
  for (int i = 0; i < kMenuTabCount; ++i) {
    // Index 2 is the middle tab at x 0, and the ends lie at -432 and 432. Five tabs of 216 fill
    // the 1080 of the bar exactly, so another tab needs a new width here and in the highlight.
    const float x = (i - 2) * 216.0f;
    Button* tab =
        MakeButton(bar, tabs[i].button, glm::vec2(x, 0.0f), glm::vec2(216.0f, 250.0f), kClear, "", [h, i] {
          if (h) h->ClickTab(i);
        });
    // Index 0 is the background. Inserting each new tab at 1 pushes the earlier tabs up, so they
    // end in reverse order, which does not show because they do not overlap.
    tab->transform()->SetSiblingIndex(1);  // under the highlight and the icons
    Image* icon =
        Panel(icons, fmt::format("Icon{}", i), glm::vec2(x, 125.0f), glm::vec2(100.0f), tabs[i].color, 50);
    icon->raycastTarget = false;
    // A resting icon is drawn at 90 instead of its 100.
    icon->transform()->SetLocalScale(glm::vec3(0.9f));
    Text* glyph = Label(icon->gameObject(), "Glyph", glm::vec2(0.0f, 2.0f), glm::vec2(100.0f), tabs[i].glyph,
                        60, kWhite);
    glyph->wrap = false;
    menu->tabIconsTrans.push_back(icon->rectTransform());
    // The dot is a child of the icon, so it follows when the icon rises and grows. It starts
    // hidden, and BuildFeatureDialogs later hands it to the challenge announcement.
    if (i == static_cast<int>(MENU_TAB::CHALLENGE)) {
      Image* dot =
          Panel(icon->gameObject(), "ChallengeDot", glm::vec2(38.0f, 38.0f), glm::vec2(34.0f), kRed, 17);
      dot->raycastTarget = false;
      dot->gameObject()->SetActive(false);
      menu->challengeDot = dot->gameObject();
    }
  }
  return barRt;
}

// The page takes the leftmost place, index 0 in the scheme that the feature pages use, where x is
// (index - 2) times the spacing. It is switched off at the end; of the five pages the home page
// alone is left on.
ShopContent* BuildShopPage(Object* strip) {
  Object* page = Rect(strip, "ShopPage", glm::vec2(-2 * kMenuPageSpacing, 0.0f), glm::vec2(1080.0f, 1920.0f));
  auto* shop = page->AddComponent<ShopContent>();
  Label(page, "Title", glm::vec2(0.0f, 680.0f), glm::vec2(900.0f, 140.0f), "SHOP", 96, kCardEdge)->outline =
      true;
  Image* card = Panel(page, "FreeGold", glm::vec2(0.0f, 220.0f), glm::vec2(820.0f, 620.0f), kCard, 48);
  Panel(card->gameObject(), "Edge", glm::vec2(0.0f, 250.0f), glm::vec2(820.0f, 120.0f), kCardEdge, 48);
  Label(card->gameObject(), "Caption", glm::vec2(0.0f, 250.0f), glm::vec2(780.0f, 110.0f), "Free Gold", 64,
        kWhite);
  // Five coins from x -160 to 160 in steps of 80. The odd ones sit 30 higher, at y 110 instead of
  // 80, and being 110 wide the neighbours overlap.
  for (int k = 0; k < 5; ++k)
    Coin(card->gameObject(), fmt::format("Coin{}", k),
         glm::vec2(-160.0f + 80.0f * k, 80.0f + (k % 2) * 30.0f), 110.0f);
  // The amount is formatted from ShopContent's constant, so the text follows when that constant
  // changes.
  Label(card->gameObject(), "Amount", glm::vec2(0.0f, -50.0f), glm::vec2(700.0f, 100.0f),
        fmt::format("+{} Gold", ShopContent::kAdvertGold), 70, kGoldRim);
  MakeButton(card->gameObject(), "WatchAdsBtn", glm::vec2(0.0f, -200.0f), glm::vec2(560.0f, 150.0f), kBlue,
             "Watch Video", On(shop, &ShopContent::OnWatchAdsForGold));
  Label(page, "Hint", glm::vec2(0.0f, -200.0f), glm::vec2(860.0f, 180.0f),
        "Watch a short video to the end for free gold. Spend gold on boosters and extra time.", 44, kInk);
  page->SetActive(false);
  return shop;
}

// Needs `home->rightEdgeX` to be set already. With 531 the slot's centre is at 451, and its 160
// width ends exactly at 531.
void BuildChest(CanvasParts& parts, HomeContent* home, Object* page) {
  RectTransform* slot = RectTransform::Of(
      Rect(page, "ChestStarBtn", glm::vec2(home->rightEdgeX - 80.0f, 260.0f), glm::vec2(160.0f, 240.0f)));
  // The image is the card behind the chest and sits on the same object as the Button, so the whole
  // 160 by 240 slot is the tap area.
  Image* chestBtn = slot->gameObject()->AddComponent<Image>();
  chestBtn->color = kCard;
  chestBtn->cornerRadius = 40.0f;
  auto* chest = slot->gameObject()->AddComponent<ChestStarBtn>();
  slot->gameObject()->AddComponent<Button>()->onClick.Subscribe(On(chest, &ChestStarBtn::ClickStarChest));
  chest->chestStarAnim =
      CanvasSkeleton(slot->gameObject(), "ChestIcon", glm::vec2(0.0f, 45.0f), glm::vec2(120.0f),
                     {CanvasAnimation("icon_idle", 1.0f, true, "pulse", kOrange),
                      CanvasAnimation("icon", 0.6f, true, "shake", kOrange)});
  Label(chest->chestStarAnim->gameObject(), "Star", glm::vec2(0.0f), glm::vec2(120.0f), "\u2605", 100,
        kOrange)
      ->outline = true;
  chest->starChestTM = OneLine(
      Label(slot->gameObject(), "Progress", glm::vec2(0.0f, -40.0f), glm::vec2(150.0f, 56.0f), "0/80", 40));
  Image* back = Panel(slot->gameObject(), "BarBack", glm::vec2(0.0f, -90.0f), glm::vec2(130.0f, 24.0f),
                      glm::vec4(0, 0, 0, 0.2f), 12);
  Image* bar = Panel(back->gameObject(), "Bar", glm::vec2(0.0f), glm::vec2(130.0f, 24.0f), kOrange, 12);
  // The fill has the same size as its back, and progress is shown by how much of it is drawn, not
  // by resizing it.
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  chest->barImg = bar;
  // The star bundle labelled "+N": it rests over the shop window and flies into the chest.
  Image* bundle = Panel(page, "StarRewardItem", glm::vec2(0.0f, 330.0f), glm::vec2(120.0f), kOrange, 60);
  Label(bundle->gameObject(), "Star", glm::vec2(0.0f), glm::vec2(120.0f), "\u2605", 90, kWhite);
  // The bundle is a child of the page, not of the chest's slot, so it has its own place while the
  // slot moves. Its start position is read back after it has been placed, and its target is the
  // chest's icon, which therefore has to exist first.
  auto* starItem = bundle->gameObject()->AddComponent<StickerRewardItem>();
  starItem->movingPart = {Handle<Object>(bundle->gameObject())};
  starItem->rectTransform = RectTransform::Of(bundle->gameObject());
  starItem->originLocalPos = bundle->transform()->localPosition();
  starItem->amountTM = Label(bundle->gameObject(), "Amount", glm::vec2(0.0f, -95.0f),
                             glm::vec2(220.0f, 70.0f), "+0", 56, kCardEdge);
  starItem->textTrans = starItem->amountTM->gameObject();
  starItem->endTransform = chest->chestStarAnim->gameObject();
  bundle->gameObject()->SetActive(false);
  chest->starRewardItem = starItem;
  parts.chest = chest;
  // The slot is registered, not the icon in it, so moving it carries the icon, the count and the
  // bar together.
  home->rightTrans.push_back(slot);
}

// Fills the HomeContent while building, back to front: sunburst, title, shop window, ribbon, play
// button, sticker button, side buttons, chest, dimming layer. Later siblings are drawn over
// earlier ones, so the order of the blocks is also the order of the layers.
HomeContent* BuildHomePage(CanvasParts& parts, MenuUI* menu, Object* strip) {
  Object* page = Rect(strip, "HomePage", glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f));
  auto* home = page->AddComponent<HomeContent>();
  home->transition = parts.transition;
  // The side buttons rest a little inside the screen's edges: at a phone's width a button flush
  // with the edge loses its rounded corner, and its glow the outer half.
  home->leftEdgeX = -531.0f;
  // Half of the 1080 width is 540, so both edges lie 9 inside it. They are set before the side
  // buttons and the chest, which compute their places from them, and BuildFeaturePages reads the
  // left one later.
  home->rightEdgeX = 531.0f;

  // A slow sunburst behind the title and the shop window.
  Text* light = Label(page, "SpinningLight", glm::vec2(0.0f, 360.0f), glm::vec2(1000.0f), "\u2739", 900,
                      glm::vec4(1.0f, 0.93f, 0.62f, 0.55f));
  light->wrap = false;
  // One turn of -360 degrees takes 30 seconds, or 12 degrees a second. FastBeyond360 is needed
  // because a turn of 360 ends at the angle where it began. Linear easing avoids a slowdown at
  // each turn's end, and -1 loops without end.
  TweenLocalRotate(light->transform(), glm::vec3(0, 0, -360), 30.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  home->spinningLight = light->rectTransform();
  Text* title =
      Label(page, "Title", glm::vec2(0.0f, 650.0f), glm::vec2(1000.0f, 180.0f), "Quillmart", 140, kOrange);
  title->outline = true;
  title->outlineColor = kCardEdge;
  title->outlineWidth = 6.0f;
  ShopWindow(page, glm::vec2(0.0f, 300.0f));

  // The level caption on its ribbon (the rank board).
  Image* ribbon = Panel(page, "RankBoard", glm::vec2(0.0f, -20.0f), glm::vec2(560.0f, 140.0f), kRed, 70);
  ribbon->gameObject()->AddComponent<RankContent>();
  home->levelTM = OneLine(Label(ribbon->gameObject(), "LevelCaption", glm::vec2(0.0f),
                                glm::vec2(520.0f, 120.0f), "LEVEL 1", 84, kWhite));

  // The play button rests at its holder's origin (the sticker tutorial moves it away and back).
  Object* playHolder = Rect(page, "PlayHolder", glm::vec2(0.0f, -300.0f), glm::vec2(600.0f, 200.0f));
  // Made before the button so that it lies behind it. At 700 by 290 around a button of 600 by 200
  // it shows 50 at the sides and 45 above and below. It starts hidden.
  Image* glow = Panel(playHolder, "PlayGlow", glm::vec2(0.0f), glm::vec2(700.0f, 290.0f),
                      glm::vec4(1.0f, 0.92f, 0.4f, 0.7f), 100);
  glow->raycastTarget = false;
  glow->gameObject()->SetActive(false);
  home->playBtnBgGO = glow->gameObject();
  Button* play = MakeButton(playHolder, "PlayBtn", glm::vec2(0.0f), glm::vec2(600.0f, 200.0f), kGreen, "Play",
                            On(home, &HomeContent::ClickPlay), 100.0f);
  home->playTrans = RectTransform::Of(play->gameObject());
  menu->menuBtnList.push_back(play);
  Text* arrow =
      Label(playHolder, "PlayArrow", glm::vec2(0.0f, 190.0f), glm::vec2(100.0f), "\u25BC", 90, kRed);
  arrow->outline = true;
  arrow->outlineColor = kWhite;
  arrow->gameObject()->SetActive(false);
  home->playArrowTrans = arrow->rectTransform();

  Object* stickerHolder = Rect(page, "StickerHolder", glm::vec2(0.0f, -490.0f), glm::vec2(420.0f, 120.0f));
  // As with the play button, the button sits at its holder's origin, so (0, 0) is its resting
  // place. The holder's top at -430 leaves 30 below the play holder's bottom at -400.
  Button* sticker = MakeButton(stickerHolder, "StickerBtn", glm::vec2(0.0f), glm::vec2(420.0f, 120.0f), kBlue,
                               "Stickers", On(home, &HomeContent::ClickSticker), 56.0f);
  home->stickerTrans = RectTransform::Of(sticker->gameObject());
  sticker->gameObject()->SetActive(false);

  // Side buttons: the level map and the rating dialog on the left, the star chest on the right.
  auto side = [&](const char* name, float y, glm::vec4 color, const char* glyph, const char* caption,
                  std::function<void()> fn) {
    // The slot's centre is 80 in from the edge value, at -451, so a 150 wide button starts at
    // -526. The slot goes into `leftTrans` and the button into `menuBtnList`. The lambda captures
    // by reference, which is fine because it is called only while this function runs.
    RectTransform* slot =
        RectTransform::Of(Rect(page, name, glm::vec2(home->leftEdgeX + 80.0f, y), glm::vec2(150.0f)));
    Object* b =
        GlyphButton(slot->gameObject(), "Btn", glm::vec2(0.0f), 150.0f, color, glyph, caption, std::move(fn));
    menu->menuBtnList.push_back(b->GetComponent<Button>());
    home->leftTrans.push_back(slot);
  };
  // The two click handlers keep a handle instead of the raw pointer, since they can run long after
  // the build. UIManager is looked up at the tap, and without an instance nothing opens.
  Handle<HomeContent> homePage(home);
  side("LevelsSide", 260.0f, kBlue, "\u2630", "Levels", [homePage] {
    if (HomeContent* h = homePage.get()) h->ButtonInteraction();
    if (UIManager* ui = UIManager::Instance()) ui->Show("LevelUI");
  });
  side("RateSide", 80.0f, kOrange, "\u2605", "Rate", [homePage] {
    if (HomeContent* h = homePage.get()) h->ButtonInteraction();
    if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("RateUI");
  });
  BuildChest(parts, home, page);

  // The dimming the sticker tutorial lays over the page.
  Object* layer = Stretch(page, "HighlightStickerLayer");
  home->highlightBG = StretchPanel(layer, "HighlightBG", glm::vec4(0, 0, 0, 0.0f));
  layer->SetActive(false);
  home->highlightStickerLayer = layer;

  // Created without a parent, so switching off the menu's root does not switch it off too.
  home->review = parts.scene->CreateObject("GoogleReviewManager")->AddComponent<GoogleReviewManager>();
  return home;
}

// Ten gold pieces in a loose heap; each flies from its own place in the heap.
Template GoldPieces() {
  return Template("GoldPieces", [](Object& group) {
    // The box is not the bound of the heap: the piece at (85, -10) is 70 wide and reaches x 120,
    // past the box's half width of 100.
    RectTransform::Of(&group)->sizeDelta = glm::vec2(200.0f);
    const std::array<glm::vec2, 10> at = {glm::vec2(0, 0), {-60, 20}, {55, 30}, {-30, -50}, {40, -45},
                                          {-80, -20},      {85, -10}, {10, 60}, {-45, 65},  {60, 75}};
    for (size_t i = 0; i < at.size(); ++i) Coin(&group, fmt::format("Piece{}", i), at[i], 70.0f);
  });
}

Template CloverPiece() {
  return Template("CloverPiece", [](Object& o) {
    RectTransform::Of(&o)->sizeDelta = glm::vec2(160.0f);
    // The text is put on the template's own object instead of a child label, so its size, colour
    // and outline are set by hand here.
    auto* t = o.AddComponent<Text>();
    t->text = "\u2618";
    t->fontSize = 150.0f;
    t->color = kMenuClover;
    t->outline = true;
    t->outlineColor = kWhite;
  });
}

}  // namespace

// The order of the steps matters. The home page comes before the feature pages, which read its
// left edge and add a button to it; the top bar comes before them because the daily page copies
// the gold target. Both bars are made after the strip, so the pages pass beneath them. The root is
// switched off last.
void BuildMenuScreen(CanvasParts& parts) {
  Object* root = Stretch(parts.canvas, "MenuUI");
  auto* menu = root->AddComponent<MenuUI>();
  StretchPanel(root, "Background", kCream)->raycastTarget = false;
  for (int k = 0; k < 6; ++k) {
    // Six discs, alternately at y 520 and -620, with diameters of 90, 120 and 150 in turn. They
    // are created before the strip and so stay behind the pages.
    Image* dot =
        Panel(root, fmt::format("Dot{}", k), glm::vec2(-420.0f + 170.0f * k, k % 2 ? -620.0f : 520.0f),
              glm::vec2(90.0f + 30.0f * (k % 3)), glm::vec4(1.0f, 0.95f, 0.85f, 1.0f), 75.0f);
    dot->raycastTarget = false;
  }

  // The pages are children of this one rect at fixed offsets, so moving it sideways moves the five
  // together.
  Object* strip = Rect(root, "Pages", glm::vec2(0.0f), glm::vec2(1080.0f, 1920.0f));
  menu->horizontalContentLayout = RectTransform::Of(strip);
  ShopContent* shop = BuildShopPage(strip);
  HomeContent* home = BuildHomePage(parts, menu, strip);
  menu->home = home;
  parts.menu = menu;
  parts.home = home;

  TopBar top = BuildTopBar(parts, menu, root);
  // Has to be set before BuildFeaturePages: the daily page copies this value into its own field
  // while it is built, so setting it later would not reach that copy.
  menu->goldsEndTrans = top.goldIcon;
  const FeaturePages features = BuildFeaturePages(parts, menu, home, strip);
  // The position in this list is the tab's index. BuildFeatureDialogs casts the entry at
  // MENU_TAB::THEMES to ThemeContent without a check, so a changed order would break that cast.
  menu->contents = {shop, features.challenge, home, features.daily, features.themes};

  home->bgTopTransform = top.bar;
  home->cloverBoardTrans = top.cloverBoard;
  home->tabTrans = BuildTabBar(menu, root);

  menu->goldsTrans = GoldPieces();
  menu->cloverTrans = CloverPiece();
  menu->goldsEndTrans = top.goldIcon;
  menu->cloverEndTrans = top.cloverIcon;
  // `effect` is the burst at the clover and `effect2` the one at the gold. As children of the
  // icons they stay on the counters wherever the bar moves.
  menu->effect = CanvasBurst(top.cloverIcon, "CloverBurst", glm::vec2(0.0f), kMenuClover)->gameObject();
  menu->effect2 = CanvasBurst(top.goldIcon, "GoldBurst", glm::vec2(0.0f), kGold)->gameObject();
  root->SetActive(false);
}

}  // namespace qm
