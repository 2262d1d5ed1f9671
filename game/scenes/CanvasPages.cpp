// The menu's feature pages: the challenge cards, the daily page with the achievements and the
// way to the daily calendar, the background list, and the dialogs around them (the daily
// calendar, the challenge announcement and the new-background dialog).
#include "game/scenes/CanvasPages.h"

#include <fmt/format.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/pages/AchievementContent.h"
#include "game/pages/ChallengeContent.h"
#include "game/pages/DailyRewardContent.h"
#include "game/pages/HomeContent.h"
#include "game/pages/MenuUI.h"
#include "game/pages/ThemeContent.h"
#include "game/progression/LifeController.h"
#include "game/scenes/CanvasMenu.h"
#include "game/scenes/CanvasParts.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/scenes/art/PageArt.h"
#include "game/ui/CanvasKit.h"
#include "game/ui/MENU_TAB.h"
#include "game/ui/Transition.h"
#include "game/ui/UIManager.h"

namespace qm {

using namespace ui_kit;

namespace {

const glm::vec4 kGoldCoin{1.0f, 0.80f, 0.20f, 1.0f};
// This and the bar's back are black with partial alpha, so they darken whatever lies under them
// and fit any card colour.
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kBarBack{0.0f, 0.0f, 0.0f, 0.15f};
// The pages' one-line texts may shrink a little further than the HUD's counters.
const float kPageLineMin = 18.0f;

// White leaves a sprite's own colours unchanged, and radius 0 does not round its corners. Raycasts
// are off so that a tap on the picture reaches the button around it.
Image* Picture(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
  Image* img = Panel(parent, name, pos, size, kWhite, 0);
  img->raycastTarget = false;
  return img;
}

// Returns the fill, not the back, because the fill is what callers change to show progress. Both
// have the same size and a radius of half the height, so a bar 34 tall has round ends of radius
// 17.
Image* Bar(Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color) {
  Image* back = Panel(parent, name, pos, size, kBarBack, size.y / 2);
  back->raycastTarget = false;
  Image* fill = Panel(back->gameObject(), "Fill", glm::vec2(0.0f), size, color, size.y / 2);
  fill->raycastTarget = false;
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  return fill;
}

// A page of the strip with its title.
Object* Page(Object* strip, const std::string& name, int index, const std::string& title) {
  // Index 2 is the middle of the strip, where the home page stands. Challenge with 1 lies one
  // spacing to the left, daily with 3 one to the right and themes with 4 two to the right. The
  // index has to match the tab's place in the menu.
  Object* page =
      Rect(strip, name, glm::vec2((index - 2) * kMenuPageSpacing, 0.0f), glm::vec2(1080.0f, 1920.0f));
  Label(page, "Title", glm::vec2(0.0f, 680.0f), glm::vec2(900.0f, 140.0f), title, 96, kCardEdge)->outline =
      true;
  return page;
}

// A vertical scroll view; its content's origin is its centre, `height` tall, top at the view's top.
RectTransform* ScrollList(Object* page, const std::string& name, glm::vec2 pos, glm::vec2 size,
                          float height) {
  // The clear panel shows nothing, but unlike the decorative panels it keeps its raycast setting,
  // so a drag that starts between two entries has something to land on. The mask cuts off what
  // scrolls outside it.
  Image* view = Panel(page, name, pos, size, kClear, 0);
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  Object* c = page->scene()->CreateObject("Content", view->gameObject());
  RectTransform* content = RectTransform::Of(c);
  // Anchored to the middle of the view's top edge with a centred pivot, the content has to hang
  // down by half its height. For 2820 the centre lies 1410 below the view's top, so the two top
  // edges meet. The height is fixed by the caller and does not grow with the entries.
  content->anchorMin = content->anchorMax = glm::vec2(0.5f, 1.0f);
  content->pivot = glm::vec2(0.5f);
  content->sizeDelta = glm::vec2(size.x, height);
  content->SetAnchoredPosition(glm::vec2(0.0f, -height / 2));
  scroll->content = content;
  scroll->viewport = view->rectTransform();
  return content;
}

// ---- Challenges ----

Template ChallengeCard() {
  // The card is a Button on the same object as its frame image, so the full 440 by 540 can be
  // tapped. The panels and pictures laid on it have raycasts switched off, so they do not take
  // that tap.
  return Template("ItemChallenge", [](Object& o) {
    RectTransform::Of(&o)->sizeDelta = glm::vec2(440.0f, 540.0f);
    auto* card = o.AddComponent<ItemChallenge>();
    Image* frame = o.AddComponent<Image>();
    frame->color = kWhite;
    card->borderImg = frame;
    auto* button = o.AddComponent<Button>();
    // The handle is copied into the click handler, which checks it, so a tap after the card is
    // gone does nothing.
    Handle<ItemChallenge> h(card);
    button->onClick += ([h] {
      if (h) h->OnClick();
    });
    card->itemImg = Picture(&o, "Picture", glm::vec2(0.0f, 40.0f), glm::vec2(300.0f, 240.0f));
    Image* reward = Panel(&o, "Reward", glm::vec2(0.0f, -150.0f), glm::vec2(260.0f, 80.0f), kCardEdge, 40);
    reward->raycastTarget = false;
    Image* coin =
        Panel(reward->gameObject(), "Coin", glm::vec2(-80.0f, 0.0f), glm::vec2(60.0f), kGoldCoin, 30);
    coin->raycastTarget = false;
    Label(coin->gameObject(), "Mark", glm::vec2(0.0f), glm::vec2(60.0f), "$", 36, kCardEdge);
    card->goldTM = OneLine(Label(reward->gameObject(), "GoldText", glm::vec2(30.0f, 0.0f),
                                 glm::vec2(150.0f, 70.0f), "100", 48, kWhite),
                           kPageLineMin);
    // The three looks: done (a replay by video), ready (play), locked (the level it needs).
    Object* done = Rect(&o, "Done", glm::vec2(0.0f), glm::vec2(440.0f, 540.0f));
    Image* ribbon = Panel(done, "Ribbon", glm::vec2(0.0f, 205.0f), glm::vec2(300.0f, 80.0f), kGreen, 40);
    ribbon->raycastTarget = false;
    OneLine(Label(ribbon->gameObject(), "Caption", glm::vec2(0.0f), glm::vec2(280.0f, 70.0f), "\u25B6 Replay",
                  44, kWhite),
            kPageLineMin);
    Object* ready = Rect(&o, "Ready", glm::vec2(0.0f), glm::vec2(440.0f, 540.0f));
    Image* play = Panel(ready, "PlayTag", glm::vec2(0.0f, 205.0f), glm::vec2(240.0f, 80.0f), kOrange, 40);
    play->raycastTarget = false;
    OneLine(
        Label(play->gameObject(), "Caption", glm::vec2(0.0f), glm::vec2(220.0f, 70.0f), "Play!", 48, kWhite),
        kPageLineMin);
    Object* lock = Rect(&o, "Locked", glm::vec2(0.0f), glm::vec2(440.0f, 540.0f));
    // Same centre as the picture and 10 larger each way, so the shade covers it with a margin of
    // 5.
    Image* shade = Panel(lock, "Shade", glm::vec2(0.0f, 40.0f), glm::vec2(310.0f, 250.0f), kShade, 20);
    shade->raycastTarget = false;
    // A padlock: the shackle (a ring) over the body with its keyhole.
    Image* shackle =
        Panel(shade->gameObject(), "Shackle", glm::vec2(0.0f, 40.0f), glm::vec2(80.0f, 90.0f), kWhite, 40);
    shackle->raycastTarget = false;
    // The hole is a grey panel laid on the white one, not a real opening. At 48 in a shackle of 80
    // it leaves 16 of white on each side.
    Panel(shackle->gameObject(), "Hole", glm::vec2(0.0f, -5.0f), glm::vec2(48.0f, 70.0f),
          glm::vec4(0.45f, 0.45f, 0.47f, 1), 24)
        ->raycastTarget = false;
    Image* body =
        Panel(shade->gameObject(), "Padlock", glm::vec2(0.0f, -20.0f), glm::vec2(120.0f, 90.0f), kWhite, 16);
    body->raycastTarget = false;
    Panel(body->gameObject(), "Keyhole", glm::vec2(0.0f, 0.0f), glm::vec2(20.0f, 36.0f), kGrey, 10)
        ->raycastTarget = false;
    // Wide enough for "Win Challenge 8", the gate after a card's level.
    Image* need = Panel(lock, "Need", glm::vec2(0.0f, 205.0f), glm::vec2(380.0f, 80.0f), kGrey, 40);
    need->raycastTarget = false;
    card->lockedTM = OneLine(Label(need->gameObject(), "LockedText", glm::vec2(0.0f),
                                   glm::vec2(360.0f, 70.0f), "Level 5", 44, kWhite),
                             kPageLineMin);
    // The list has no labels, so position alone tells the looks apart: done, ready, locked. The
    // state is set after the list and the lock text are in place, and a new card starts out
    // locked.
    card->group = {done, ready, lock};
    card->CurrentState(ITEM_STATE::ITEM_LOCK);
  });
}

// Fills in what the cards are made from and then builds them. Template, frames, pictures and the
// list's content therefore have to be assigned before BuildCards is called. The page is switched
// off afterwards.
ChallengeContent* BuildChallengePage(CanvasParts& parts, MenuUI* menu, Object* strip) {
  Object* page = Page(strip, "ChallengePage", 1, "CHALLENGE");
  auto* content = page->AddComponent<ChallengeContent>();
  content->itemChal = ChallengeCard();
  content->menuUI = menu;
  content->transition = parts.transition;
  content->borders = PageArt::CardFrames();
  content->items = PageArt::ChallengePictures();
  // The view is 1300 tall at y -60 and so spans -710 to 590. Its bottom meets the top edge of the
  // tab bar, and its top stays 20 below the title's box. With 2820 of content, 1520 can be
  // scrolled.
  content->contentRectTrans =
      ScrollList(page, "List", glm::vec2(0.0f, -60.0f), glm::vec2(1080.0f, 1300.0f), 2820.0f);
  content->BuildCards();
  page->SetActive(false);
  return content;
}

// ---- Daily reward (in its dialog) ----

Template DayTile(bool big) {
  // `big` is captured by value because the template keeps the function after DayTile has returned.
  // One builder serves both tiles, and the positions below are taken from `size` where they have
  // to differ.
  return Template(big ? "DailyItem2" : "DailyItem", [big](Object& o) {
    const glm::vec2 size = big ? glm::vec2(700.0f, 230.0f) : glm::vec2(220.0f, 250.0f);
    RectTransform::Of(&o)->sizeDelta = size;
    auto* tile = o.AddComponent<DailyItem>();
    Image* back = o.AddComponent<Image>();
    back->color = glm::vec4(1.0f, 0.93f, 0.78f, 1.0f);
    back->cornerRadius = 30.0f;
    back->raycastTarget = false;
    // As large as the tile and drawn over its background, so switching it on recolours the whole
    // tile.
    Image* frame =
        Panel(&o, "UnlockedFrame", glm::vec2(0.0f), size, glm::vec4(0.55f, 0.85f, 0.45f, 1.0f), 30);
    frame->raycastTarget = false;
    tile->unlockedFrame = frame->gameObject();
    tile->tmDay = OneLine(Label(&o, "DayText", glm::vec2(0.0f, size.y / 2 - 32.0f),
                                glm::vec2(size.x - 20, 50.0f), "Day 1", 38, kCardEdge),
                          kPageLineMin);
    // Gives -90 for the small tile and -80 for the big one, so in both the amount's centre is 35
    // above the bottom edge.
    const float amountY = -size.y / 2 + 35.0f;
    if (big) {
      // The seventh day's own picture: the three rewards together, each with its own amount.
      const daily_rules::Reward r = daily_rules::RewardOf(daily_rules::kDays, 1);
      const std::pair<const char*, int> rewards[3] = {
          {"DailyHammer", r.hammer}, {"DailyGold", r.gold}, {"DailyFreeze", r.freeze}};
      for (int i = 0; i < 3; ++i) {
        // The three columns stand at x -200, 0 and 200, and the amounts are centred under their
        // pictures.
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        Image* img = Picture(&o, fmt::format("Icon{}", i), glm::vec2(x, 0.0f), glm::vec2(100.0f));
        img->SetSprite(rewards[i].first);
        OneLine(Label(&o, fmt::format("Amount{}", i), glm::vec2(x, amountY), glm::vec2(180.0f, 56.0f),
                      fmt::format("x{}", rewards[i].second), 44, kInk),
                kPageLineMin);
      }
    } else {
      tile->icon = Picture(&o, "Icon", glm::vec2(0.0f, 5.0f), glm::vec2(110.0f));
      tile->tmAmount = OneLine(
          Label(&o, "AmountText", glm::vec2(0.0f, amountY), glm::vec2(size.x - 20, 56.0f), "x1", 44, kInk),
          kPageLineMin);
    }
    Label(&o, "Tick", glm::vec2(big ? 300.0f : 70.0f, big ? 40.0f : -10.0f), glm::vec2(60.0f), "\u2714", 54,
          kGreen)
        ->outline = true;
    // The chained assignment above leaves no pointer to the label, so it is found again by its
    // name. The two \"Tick\" strings have to stay the same, because the result of Find is used
    // without a null check.
    tile->tick = o.transform().Find("Tick")->gameObject();
    // The star scales with the tile's height: 225 for the small tile and 207 for the big one.
    Text* spark = Label(&o, "Spark", glm::vec2(0.0f), glm::vec2(size.y), "\u2739", size.y * 0.9f,
                        glm::vec4(1.0f, 0.95f, 0.5f, 0.6f));
    // Index 0 is the green frame. At 1 the star lies over the frame but under the day, pictures,
    // amounts and tick, which were created before it and would otherwise be covered.
    spark->transform()->SetSiblingIndex(1);
    spark->gameObject()->SetActive(false);
    tile->spark = spark->gameObject();
  });
}

// Splits the dialog in two components: DailyRewardUI on the root and DailyRewardContent on a
// holder inside the board, linked through `ui->content`. The buttons call the content. `dot`
// belongs to the side button on the home page, so it must exist before this is called.
void BuildDailyDialog(CanvasParts& parts, MenuUI* menu, Object* dot) {
  Object* board = nullptr;
  Object* root =
      DialogCard(parts.canvas, "DailyRewardUI", glm::vec2(900.0f, 1380.0f), "Daily Reward", &board);
  auto* ui = root->AddComponent<DailyRewardUI>();
  ui->board = RectTransform::Of(board);
  // As large as the board and centred on it, so positions on the holder and on the board mean the
  // same place.
  Object* holder = Rect(board, "Content", glm::vec2(0.0f), glm::vec2(900.0f, 1380.0f));
  auto* daily = holder->AddComponent<DailyRewardContent>();
  ui->content = daily;
  daily->dailyItemPrefab = DayTile(false);
  daily->dailyItem2Prefab = DayTile(true);
  daily->sprites = PageArt::DailyIcons();
  // Spans y -320 to 580. The claim buttons start below it at -375, and the countdown below those
  // at -520.
  daily->viewPort =
      RectTransform::Of(Rect(holder, "ViewPort", glm::vec2(0.0f, 130.0f), glm::vec2(840.0f, 900.0f)));
  daily->menuUI = menu;
  daily->lifeController = parts.lives;
  daily->dotGO = dot;
  daily->claimBtn = MakeButton(holder, "ClaimBtn", glm::vec2(-200.0f, -440.0f), glm::vec2(340.0f, 130.0f),
                               kGreen, "Claim", On(daily, &DailyRewardContent::ClickClaim));
  daily->claimX2Btn = MakeButton(holder, "ClaimX2Btn", glm::vec2(200.0f, -440.0f), glm::vec2(340.0f, 130.0f),
                                 kBlue, "\u25B6 Claim x2", On(daily, &DailyRewardContent::OnClaimX2), 46);
  daily->countdownTM = OneLine(Label(holder, "CountdownText", glm::vec2(0.0f, -560.0f),
                                     glm::vec2(760.0f, 80.0f), "Take your reward", 50, kCardEdge),
                               kPageLineMin);
  // The board's corner is at (450, 690), so a button of 100 centred at (400, 640) fits right into
  // it. It is a child of the board, but its click goes to the content like those of the claim
  // buttons.
  Button* close = MakeButton(board, "CloseBtn", glm::vec2(400.0f, 640.0f), glm::vec2(100.0f), kRed, "\u2716",
                             On(daily, &DailyRewardContent::OnClose), 56);
  // The three buttons of the dialog are kept as one list, so a button added here needs an entry as
  // well.
  daily->dailyBtnList = {daily->claimBtn, daily->claimX2Btn, close};
}

// ---- Achievements (the daily page) ----

Template GoalRow() {
  return Template("ItemAchievement", [](Object& o) {
    // At a height of 92 and the page's row spacing of 98, rows are 6 apart. Making the row taller
    // means raising `rowSpacing` in BuildDailyPage.
    RectTransform::Of(&o)->sizeDelta = glm::vec2(900.0f, 92.0f);
    auto* row = o.AddComponent<ItemAchievement>();
    Image* back = o.AddComponent<Image>();
    back->color = kCard;
    back->cornerRadius = 30.0f;
    back->raycastTarget = false;
    Image* badge = Panel(&o, "Badge", glm::vec2(-395.0f, 0.0f), glm::vec2(76.0f), kOrange, 38);
    badge->raycastTarget = false;
    Label(badge->gameObject(), "Star", glm::vec2(0.0f, 2.0f), glm::vec2(76.0f), "\u2605", 52, kWhite);
    // Text and bar are both 500 wide at x -95, so their left edges line up at -345, clear of the
    // badge, which ends at -357.
    row->taskTM = OneLine(Label(&o, "TaskText", glm::vec2(-95.0f, 18.0f), glm::vec2(500.0f, 48.0f), "", 36,
                                kInk, TextAnchor::MiddleLeft),
                          kPageLineMin);
    row->bar = Bar(&o, "Bar", glm::vec2(-95.0f, -24.0f), glm::vec2(500.0f, 22.0f), kGreen);
    row->progressTM = OneLine(
        Label(&o, "ProgressText", glm::vec2(270.0f, 0.0f), glm::vec2(180.0f, 56.0f), "0 / 0", 38, kCardEdge),
        kPageLineMin);
    // The tick has its own place right of the progress text, which ends at 360 while the tick
    // starts at 362, so both can be shown. It is hidden at first.
    Text* tick = Label(&o, "Tick", glm::vec2(400.0f, 0.0f), glm::vec2(76.0f), "\u2714", 60, kGreen);
    tick->outline = true;
    tick->gameObject()->SetActive(false);
    row->tick = tick->gameObject();
  });
}

Template GoldBurstPieces() {
  return Template("GoldPieces", [](Object& group) {
    // A template of its own, although it has the same name as the menu's: eight pieces of 56 that
    // use the gold sprite, where the menu's has ten drawn coins of 70.
    RectTransform::Of(&group)->sizeDelta = glm::vec2(200.0f);
    const glm::vec2 at[8] = {{0, 0},    {-50, 20},  {45, 30}, {-25, -40},
                             {35, -35}, {-65, -10}, {70, -5}, {10, 55}};
    for (int i = 0; i < 8; ++i) {
      Image* coin = Picture(&group, fmt::format("Piece{}", i), at[i], glm::vec2(56.0f));
      coin->SetSprite("DailyGold");
    }
  });
}

// Needs `menu->goldsEndTrans` to be set, because it is copied here. `dailyBtnOut` is written
// without a check and must not be null.
AchievementContent* BuildDailyPage(Object* strip, MenuUI* menu, Object** dailyBtnOut) {
  Object* page = Page(strip, "DailyPage", 3, "DAILY");
  auto* panel = page->AddComponent<AchievementContent>();
  // The way to the daily calendar.
  Button* daily = MakeButton(page, "DailyRewardBtn", glm::vec2(0.0f, 545.0f), glm::vec2(620.0f, 110.0f),
                             kOrange, "\u2600 Daily Reward", [] {
                               if (UIManager* ui = UIManager::Instance()) ui->ShowDialog("DailyRewardUI");
                             });
  menu->menuBtnList.push_back(daily);
  *dailyBtnOut = daily->gameObject();
  // The overall bar with its three chests at 3, 6 and 10 goals.
  Object* track = Rect(page, "Progress", glm::vec2(0.0f, 400.0f), glm::vec2(900.0f, 150.0f));
  panel->tasksProgressBar =
      Bar(track, "TasksBar", glm::vec2(-20.0f, -10.0f), glm::vec2(820.0f, 34.0f), kOrange);
  panel->chestStates = PageArt::ChestStates();
  // The bar's centre is at -20 and its width 820, so it runs from -430 to 390. The chests stand
  // where the fill reaches their goal: 3 of 10 gives -184, 6 of 10 gives 62 and 10 of 10 the right
  // end at 390.
  const float xs[3] = {-430.0f + 820.0f * 0.3f, -430.0f + 820.0f * 0.6f, 390.0f};
  Handle<AchievementContent> h(panel);
  for (int n = 1; n <= 3; ++n) {
    // Chests are numbered from 1 for OnPickChest, while the arrays start at 0, hence the n - 1.
    Button* chest = MakeButton(track, fmt::format("Chest{}", n), glm::vec2(xs[n - 1], 15.0f),
                               glm::vec2(130.0f), kWhite, "", [h, n] {
                                 if (h) h->OnPickChest(n);
                               });
    chest->GetComponent<Image>()->cornerRadius = 0.0f;
    // `chestStates` is assigned before this loop and has to hold at least three sprites. The
    // corner radius is cleared first so that the sprite is not rounded off.
    chest->GetComponent<Image>()->SetSprite(panel->chestStates[n - 1]);
    // Shows 50, 100 and 150. This is text alone; changing it here does not change what picking a
    // chest does.
    OneLine(Label(chest->gameObject(), "Gold", glm::vec2(0.0f, -78.0f), glm::vec2(120.0f, 40.0f),
                  fmt::format("{}", 50 * n), 32, kCardEdge),
            kPageLineMin);
    panel->tresureChests.push_back(chest);
  }
  panel->endAnimPos = menu->goldsEndTrans;
  panel->goldPiece = GoldBurstPieces();
  // Just an origin for the rows; its height of 10 limits nothing, and unlike the challenge list it
  // has no mask or scrolling.
  Object* rows = Rect(page, "Goals", glm::vec2(0.0f, 250.0f), glm::vec2(900.0f, 10.0f));
  panel->scrollViewContent = RectTransform::Of(rows);
  panel->itemAchievement = GoalRow();
  panel->rowSpacing = 98.0f;
  // Comes after the template, the parent and the spacing have been set, since the rows are made
  // from them.
  panel->BuildRows();
  page->SetActive(false);
  return panel;
}

// ---- Backgrounds ----

Template ThemeEntry() {
  return Template("ItemTheme", [](Object& o) {
    // The picture fills the left side from x -370 to -10, and the title and progress share the
    // right side around x 200.
    RectTransform::Of(&o)->sizeDelta = glm::vec2(900.0f, 800.0f);
    auto* item = o.AddComponent<ItemTheme>();
    Image* frame = o.AddComponent<Image>();
    frame->color = kWhite;
    item->itemFrame = frame;
    auto* button = o.AddComponent<Button>();
    Handle<ItemTheme> h(item);
    button->onClick += ([h] {
      if (h) h->OnClick();
    });
    // A connecting piece centred 40 above the entry's top edge at 400. It spans 390 to 490, so it
    // overlaps this entry by 10 and reaches 90 towards the one above.
    Image* joint = Panel(&o, "Line", glm::vec2(0.0f, 440.0f), glm::vec2(24.0f, 100.0f), kCardEdge, 12);
    joint->raycastTarget = false;
    item->lineGO = joint->gameObject();
    // Has the proportions 4 to 7, as do the small picture beside the page's title, 80 by 140, and
    // the one in the unlock dialog, 280 by 490, so the previews keep one shape.
    item->pic = Picture(&o, "Pic", glm::vec2(-190.0f, 0.0f), glm::vec2(360.0f, 630.0f));
    // The plate, the name picture and the name text share nearly the same centre and are created
    // in that order, so the text ends up on top.
    item->itemtTitleFrame = Picture(&o, "TitleFrame", glm::vec2(200.0f, 200.0f), glm::vec2(420.0f, 130.0f));
    item->itemName = Picture(&o, "Name", glm::vec2(200.0f, 200.0f), glm::vec2(400.0f, 90.0f));
    item->nameTM =
        OneLine(Label(&o, "NameText", glm::vec2(200.0f, 204.0f), glm::vec2(360.0f, 70.0f), "", 50, kWhite),
                kPageLineMin);
    item->nameTM->outline = true;
    item->nameTM->outlineColor = kCardEdge;
    // Caption, bar and count are grouped under one object, so `progressBarGO` shows or hides the
    // three together.
    Object* progress = Rect(&o, "Progress", glm::vec2(200.0f, -60.0f), glm::vec2(400.0f, 160.0f));
    Label(progress, "Caption", glm::vec2(0.0f, 50.0f), glm::vec2(380.0f, 50.0f), "Stickers", 38, kCardEdge);
    item->bar = Bar(progress, "Bar", glm::vec2(0.0f, -5.0f), glm::vec2(360.0f, 30.0f), kGreen);
    item->countTM = OneLine(
        Label(progress, "CountText", glm::vec2(0.0f, -55.0f), glm::vec2(300.0f, 56.0f), "0 / 10", 42, kInk),
        kPageLineMin);
    item->progressBarGO = progress;
  });
}

// Sets up the sprites, the scroll list and the two markers. The entries are not built here, unlike
// the cards and goal rows, whose pages do that during the build.
ThemeContent* BuildThemesPage(Object* strip) {
  Object* page = Page(strip, "ThemesPage", 4, "THEMES");
  auto* themes = page->AddComponent<ThemeContent>();
  themes->themeItemPrefab = ThemeEntry();
  // The lists filled with `true` and with `false` are counterparts: `boughtedItemIcons` goes with
  // `itemIcons`, and `boughtednameList` with `nameList`. Keep the flags of each pair opposite.
  themes->themeList = PageArt::ThemePreviews(true);
  themes->boughtedItemIcons = PageArt::ThemePreviews(true);
  themes->itemIcons = PageArt::ThemePreviews(false);
  themes->nameList = PageArt::ThemeTitlePlates(false);
  themes->boughtednameList = PageArt::ThemeTitlePlates(true);
  themes->itemBorders = PageArt::ThemeFrames();
  themes->titleBorders = PageArt::ThemeFrames();
  // The background in use, small, beside the title.
  Image* current = Panel(page, "Current", glm::vec2(400.0f, 680.0f), glm::vec2(80.0f, 140.0f), kWhite, 0);
  current->raycastTarget = false;
  themes->background = current;
  themes->contentTrans =
      ScrollList(page, "List", glm::vec2(0.0f, -60.0f), glm::vec2(1080.0f, 1300.0f), 4600.0f);
  Object* c = themes->contentTrans->gameObject();
  // The entries hang downwards from this point: the scrolled content's top edge (half its 4600 height
  // above its centre), so the first entry sits at the top of the list.
  RectTransform* origin = RectTransform::Of(Rect(c, "Entries", glm::vec2(0.0f, 2300.0f), glm::vec2(10.0f)));
  // The field first holds the scrolled content and is then pointed at the origin inside it.
  // Scrolling is not affected, because the ScrollRect keeps its own link to the content.
  themes->contentTrans = origin;
  // The tick and the arrow are children of the entries' origin, so they use the same coordinates
  // as the entries and scroll along with them.
  Text* tick = Label(origin->gameObject(), "Tick", glm::vec2(0.0f), glm::vec2(120.0f), "\u2714", 100, kGreen);
  tick->outline = true;
  tick->outlineColor = kWhite;
  themes->tickTrans = tick->rectTransform();
  Text* arrow = Label(origin->gameObject(), "Arrow", glm::vec2(0.0f), glm::vec2(120.0f), "\u25BC", 100, kRed);
  arrow->outline = true;
  arrow->outlineColor = kWhite;
  arrow->gameObject()->SetActive(false);
  themes->arrowTrans = arrow->rectTransform();
  page->SetActive(false);
  return themes;
}

}  // namespace

// Called by BuildMenuScreen once the home page and the top bar exist, since it uses the gold
// target and the home page's left edge. It builds the pages on the strip, adds a button to the
// home page, and puts the calendar dialog on the canvas, outside the menu. The returned pages go
// into the menu's `contents`.
FeaturePages BuildFeaturePages(CanvasParts& parts, MenuUI* menu, HomeContent* home, Object* strip) {
  FeaturePages out;
  ChallengeContent* challenges = BuildChallengePage(parts, menu, strip);
  Object* dailyBtn = nullptr;
  AchievementContent* achievements = BuildDailyPage(strip, menu, &dailyBtn);
  ThemeContent* themes = BuildThemesPage(strip);
  out.challenge = challenges;
  out.daily = achievements;
  out.themes = themes;
  menu->challengeList = challenges;
  home->themes = themes;

  // The daily calendar's side button on the home page, with the reward-waiting dot.
  Object* pageObj = home->gameObject();
  // At y -100 it continues the column of side buttons at 260 and 80 in steps of 180, which leaves
  // 30 between buttons of 150.
  RectTransform* slot = RectTransform::Of(
      Rect(pageObj, "DailySide", glm::vec2(home->leftEdgeX + 80.0f, -100.0f), glm::vec2(150.0f)));
  Handle<HomeContent> homePage(home);
  Object* b = menu_kit::GlyphButton(slot->gameObject(), "Btn", glm::vec2(0.0f), 150.0f, kOrange, "\u2600",
                                    "Daily", [homePage] {
                                      if (HomeContent* h = homePage.get()) h->ButtonInteraction();
                                      if (UIManager* ui = UIManager::Instance())
                                        ui->ShowDialog("DailyRewardUI");
                                    });
  menu->menuBtnList.push_back(b->GetComponent<Button>());
  home->leftTrans.push_back(slot);
  // Centred at (55, 55) with a width of 40, the dot reaches 75, exactly the slot's top-right
  // corner. It is made after the button and so lies over it.
  Image* dot = Panel(slot->gameObject(), "Dot", glm::vec2(55.0f, 55.0f), glm::vec2(40.0f), kRed, 20);
  dot->raycastTarget = false;
  dot->gameObject()->SetActive(false);
  BuildDailyDialog(parts, menu, dot->gameObject());
  // BuildDailyDialog returns nothing, so its content is looked up by the dialog's name, which has
  // to match the one given there. The content sits on a holder deeper down, and `true` includes
  // inactive objects in the search.
  if (Transform* d = parts.canvas->transform().Find("DailyRewardUI"))
    menu->dailyReward = d->gameObject()->GetComponentInChildren<DailyRewardContent>(true);
  (void)dailyBtn;
  return out;
}

// Has to run after BuildMenuScreen, because it finds the menu by name and takes the challenge dot,
// the pages and the home page from it. Without a menu the dialogs are still built, but those links
// stay unset.
void BuildFeatureDialogs(CanvasParts& parts) {
  Transform* menuT = parts.canvas->transform().Find("MenuUI");
  MenuUI* menu = menuT ? menuT->gameObject()->GetComponent<MenuUI>() : nullptr;

  // The challenges' announcement, with turning rays behind its card.
  {
    Object* root = parts.scene->CreateObject("UnlockChallengeUI", parts.canvas);
    RectTransform* rt = RectTransform::Of(root);
    // Anchors at opposite corners with no extra size make the root cover the canvas at any screen
    // size.
    rt->anchorMin = glm::vec2(0.0f);
    rt->anchorMax = glm::vec2(1.0f);
    rt->sizeDelta = glm::vec2(0.0f);
    StretchPanel(root, "Backdrop", kDim);
    // Made between the backdrop and the card, so the rays show only around the card: they are 1300
    // wide and the card 860. They ignore raycasts, so a tap on them falls through to the backdrop.
    Text* rays = Label(root, "Lighter", glm::vec2(0.0f, 60.0f), glm::vec2(1300.0f), "\u2739", 1200,
                       glm::vec4(1.0f, 0.90f, 0.45f, 0.5f));
    rays->wrap = false;
    rays->raycastTarget = false;
    Image* card = Panel(root, "board", glm::vec2(0.0f), glm::vec2(860.0f, 900.0f), kCard, 48);
    Panel(card->gameObject(), "Edge", glm::vec2(0.0f, 390.0f), glm::vec2(860.0f, 120.0f), kCardEdge, 48);
    Label(card->gameObject(), "Title", glm::vec2(0.0f, 390.0f), glm::vec2(820.0f, 110.0f), "New Challenges!",
          64, kWhite);
    Image* pic = Picture(card->gameObject(), "Picture", glm::vec2(0.0f, 120.0f), glm::vec2(300.0f, 240.0f));
    // Takes the first challenge picture, so that list must not be empty.
    pic->SetSprite(PageArt::ChallengePictures()[0]);
    Label(card->gameObject(), "Message", glm::vec2(0.0f, -120.0f), glm::vec2(760.0f, 160.0f),
          "Challenge levels are open! Find them on the challenge tab.", 46);
    auto* ui = root->AddComponent<UnlockChallengeUI>();
    ui->board = card->rectTransform();
    ui->lighter = rays->rectTransform();
    if (menu) {
      ui->dotTrans = menu->challengeDot;
      ui->menuRoot = menu->gameObject();
    }
    MakeButton(card->gameObject(), "CloseBtn", glm::vec2(0.0f, -340.0f), glm::vec2(400.0f, 130.0f), kGreen,
               "OK", On(ui, &UnlockChallengeUI::OnClose));
    // Called by hand after the board, the rays and the menu links are set, so that it finds them
    // filled, and before the root is switched off.
    ui->Awake();
    root->SetActive(false);
  }

  // The next background's dialog.
  {
    Object* board = nullptr;
    Object* root = DialogCard(parts.canvas, "UnlockThemeUI", glm::vec2(860.0f, 1100.0f), "NEW THEME", &board);
    auto* ui = root->AddComponent<UnlockThemeUI>();
    ui->board = RectTransform::Of(board);
    // Relies on DialogCard naming its heading \"Title\". Find can return null and the result is
    // not checked, so a new name there has to be followed here.
    ui->titleTM = board->transform().Find("Title")->gameObject()->GetComponent<Text>();
    ui->itemSprites = PageArt::ThemePreviews(true);
    ui->unlockItemImage = Picture(board, "Picture", glm::vec2(0.0f, 80.0f), glm::vec2(280.0f, 490.0f));
    if (menu) {
      // The cast is not checked at run time. It holds because BuildMenuScreen puts the themes page
      // last in `contents`, at the index of its tab.
      ui->themeContent = static_cast<ThemeContent*>(menu->contents[static_cast<int>(MENU_TAB::THEMES)].get());
      ui->homeContent = menu->home;
    }
    MakeButton(board, "UnlockBtn", glm::vec2(0.0f, -300.0f), glm::vec2(460.0f, 130.0f), kGreen, "Unlock",
               On(ui, &UnlockThemeUI::OnUnlock));
    // The board's corner is at (430, 550), so this button of 100 sits 10 inside both edges.
    MakeButton(board, "CloseBtn", glm::vec2(370.0f, 490.0f), glm::vec2(100.0f), kRed, "\u2716",
               On(ui, &UnlockThemeUI::OnClose), 56);
  }
}

}  // namespace qm
