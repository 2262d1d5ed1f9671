// The menu's screens as a player sees them: nothing clipped at the screen's edge, no label running
// into its neighbour, every picture inside its tile, at the sizes a phone and a resized window give.
// Labels are measured with the renderer's glyphs.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/pages/ThemeStickerController.h"
#include "tests/ingame/ScreensFixture.h"
#include "tests/ui_screens/CanvasBoxes.h"

namespace qm::test {
namespace {

class ScreenLook : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 8}, {"isShowSticker", true}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    Home();
  }
  void TearDown() override {
    Screen::Reset();
    ScreensFixture::TearDown();
  }
  void Home() {
    ShowScreen("MenuUI", 2500);
    ASSERT_TRUE(Value({{"cmd", "menu"}})["shown"]);
  }
  Object* Find(const std::string& path) {
    Object* o = engine.Find("Canvas/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Text* TextAt(const std::string& path) {
    Object* o = Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
  }
  // The sticker picture on the home page.
  Object* Picture() {
    for (Transform* t : Find(kHome)->transform().children())
      if (t->gameObject()->activeSelf() && t->gameObject()->GetComponent<ThemeStickerController>())
        return t->gameObject();
    return nullptr;
  }

  static constexpr const char* kHome = "MenuUI/Pages/HomePage";
  RealGlyphs glyphs;
};

TEST_F(ScreenLook, TheWeeklyFindCaptionAndItsCountdownKeepApartOnEveryDay) {
  // Monday to Saturday count days; Sunday counts the last hours down, the longest text.
  for (int day = 2; day <= 8; ++day) {
    const std::string date = fmt::format("2026-03-{:02} 00:00:01", day);
    Value({{"cmd", "clock"}, {"local", date}, {"utc", date}});
    Value({{"cmd", "weekly"}, {"init", true}});
    Step(2);
    const std::string bar = std::string(kHome) + "/WeeklyFindHomeBar";
    const std::string time = Label("Canvas/" + bar + "/TimeCounter");
    EXPECT_NE(time.find(day == 8 ? "h:" : "d left"), std::string::npos) << date << ": " << time;
    const Box caption = InkBox(TextAt(bar + "/Caption"));
    const Box countdown = InkBox(TextAt(bar + "/TimeCounter"));
    EXPECT_GE(caption.GapTo(countdown), 12.0f) << time << ": " << caption << " " << countdown;
    EXPECT_GE(caption.MarginIn(CanvasBox(Find(bar))), 0.0f) << caption;
    EXPECT_GE(countdown.MarginIn(CanvasBox(Find(bar))), 0.0f) << countdown;
  }
}

TEST_F(ScreenLook, TheSideButtonsAndTheStickerGlowStayOnScreenBesideThePicture) {
  Object* picture = Picture();
  ASSERT_NE(picture, nullptr);
  const Box frame = CanvasBox(picture->transform().Find("Frame")->gameObject());
  const std::string sticker = std::string(kHome) + "/StickerHolder/";
  // The glow and the tutorial's highlight are drawn when they show; their rects are where.
  const std::vector<std::string> right = {sticker + "StickerBtn", sticker + "Behind", sticker + "TutorialBG",
                                          std::string(kHome) + "/ChestStarBtn"};
  const std::vector<std::string> left = {std::string(kHome) + "/LevelsSide",
                                         std::string(kHome) + "/RateSide"};
  // The game's window, a phone in the browser and a window resized by hand.
  const glm::ivec2 sizes[] = {{720, 1280}, {390, 844}, {500, 700}};
  Canvas* canvas = Canvas::Of(Find(kHome));
  ASSERT_NE(canvas, nullptr);
  for (glm::ivec2 size : sizes) {
    Screen::SetSize(size.x, size.y);
    for (const std::vector<std::string>* side : {&right, &left})
      for (const std::string& path : *side) {
        const Box b = CanvasBox(Find(path));
        // On screen with a pixel to spare, in the screen's own pixels.
        const glm::vec2 lo = canvas->CanvasToScreenPoint(b.min), hi = canvas->CanvasToScreenPoint(b.max);
        EXPECT_GE(lo.x, 1.0f) << path << " at " << size.x << " x " << size.y;
        EXPECT_LE(hi.x, float(size.x) - 1.0f) << path << " at " << size.x << " x " << size.y;
        EXPECT_GE(b.GapTo(frame), 4.0f) << path << " " << b << " and the picture " << frame;
      }
  }
}

TEST_F(ScreenLook, EveryStickerOfferKeepsItsPictureInItsTileAndItsNameClearOfThePrice) {
  const char* themes[] = {"halloween", "christmas", "camping", "princess", "birthday"};
  int offers = 0;
  for (int t = 0; t < 5; ++t) {
    SetKey("currentBackground", t);
    std::vector<int> owned;
    for (int i = 0; i <= t; ++i) owned.push_back(i);
    SetKey("boughtedBg", owned);
    const int max = Value({{"cmd", "stickers"}, {"rebuild", true}})["max"].get<int>();
    // Placed from the first on, so each sticker is offered once in a group of three.
    for (int placed = 0; placed < max; placed += 3) {
      std::vector<int> list;
      for (int i = 0; i < placed; ++i) list.push_back(i);
      SetKey(fmt::format("{}Stickers", themes[t]), list);
      Home();
      TapOk(std::string(kHome) + "/StickerHolder/StickerBtn");
      WaitMs(800);
      ASSERT_TRUE(Shown("StickerUI")) << themes[t];
      for (int j = 0; j < 3; ++j) {
        Object* offer = engine.Find(fmt::format("Canvas/StickerUI/board/ItemSticker{}", j));
        if (!offer || !offer->activeInHierarchy()) continue;
        ++offers;
        const std::string at = fmt::format("StickerUI/board/ItemSticker{}", j);
        Text* name = TextAt(at + "/Name");
        const std::string what = fmt::format("{} sticker {}: {}", themes[t], placed + j, name->text);
        const Box tile = CanvasBox(offer), frame = CanvasBox(Find(at + "/PictureFrame"));
        const Box picture = CanvasBox(Find(at + "/PictureFrame/Fit/Picture"));
        const Box ink = InkBox(name), price = CanvasBox(Find(at + "/Price"));
        EXPECT_GE(picture.MarginIn(frame), 0.0f) << what << ": " << picture << " in " << frame;
        EXPECT_GE(frame.MarginIn(tile), 0.0f) << what;
        EXPECT_GE(ink.GapTo(frame), 8.0f) << what;
        EXPECT_GE(ink.GapTo(price), 8.0f) << what << ": " << ink << " and " << price;
        EXPECT_GE(ink.MarginIn(tile), 0.0f) << what;
      }
      TapOk("StickerUI/board/Close/CloseBtn");
      WaitMs(600);
    }
  }
  EXPECT_GE(offers, 40);  // every sticker of the five themes
}

TEST_F(ScreenLook, TheSeventhDayShowsTheAmountOfEachOfItsRewards) {
  Home();
  TapOk("MenuUI/TabBar/DailyTab");
  WaitMs(1500);
  TapOk("MenuUI/Pages/DailyPage/DailyRewardBtn");
  WaitMs(2500);  // the tiles fly in
  const std::string day7 = "DailyRewardUI/board/Content/ViewPort/Day7/";
  const char* amounts[] = {"x1", "x100", "x1"};  // a hammer, 100 gold, a freeze
  Box last;
  for (int i = 0; i < 3; ++i) {
    Text* amount = TextAt(day7 + fmt::format("Amount{}", i));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text, amounts[i]);
    const Box ink = InkBox(amount), icon = CanvasBox(Find(day7 + fmt::format("Icon{}", i)));
    // Under its own icon, clear of it and of the amount before.
    EXPECT_NEAR((ink.min.x + ink.max.x) / 2, (icon.min.x + icon.max.x) / 2, 4.0f) << amounts[i];
    EXPECT_GE(ink.GapTo(icon), 0.0f) << amounts[i] << ": " << ink << " under " << icon;
    if (i > 0) {
      EXPECT_GE(ink.GapTo(last), 40.0f) << amounts[i];
    }
    EXPECT_GE(ink.MarginIn(CanvasBox(Find(day7.substr(0, day7.size() - 1)))), 0.0f) << amounts[i];
    last = ink;
  }
}

TEST_F(ScreenLook, TheThemeChestsRewardsStandApartAndTheStickersFillInBeforeTheyPop) {
  SetKey("clover", 3);
  SetKey("halloweenStickers", json::array({0, 1, 2, 3, 4}));
  Home();
  TapOk(std::string(kHome) + "/StickerHolder/StickerBtn");
  WaitMs(800);
  TapOk("StickerUI/board/ItemSticker0");  // the last sticker: the whole picture is revealed
  Object* picture = Picture();
  ASSERT_NE(picture, nullptr);
  auto* theme = picture->GetComponent<ThemeStickerController>();
  const size_t count = theme->listOfFullPic.size();
  std::vector<bool> shown(count, false), appeared(count, false);
  bool revealing = false;
  // Frame by frame through the reveal, which starts by hiding every sticker (after the last one's
  // placement, which grows it as it fills in) and shows them one by one: each shows empty and wipes
  // in, then pops. (The dialog closes on the purchase and opens again in its completion form.)
  for (int frame = 0; frame < 60 * 9 && !(revealing && Shown("StickerUI")); ++frame) {
    Step(1);
    // The reveal's start: every sticker hidden over its outline.
    bool all = true;
    for (size_t i = 0; i < count; ++i)
      all = all && !theme->listOfFullPic[i]->gameObject()->activeSelf() &&
            theme->listOfHollowPic[i]->activeSelf();
    revealing = revealing || all;
    if (!revealing) continue;
    for (size_t i = 0; i < count; ++i) {
      Image* full = theme->listOfFullPic[i].get();
      const bool now = full->gameObject()->activeSelf();
      if (now && !shown[i]) {
        appeared[i] = true;
        EXPECT_LE(full->fillAmount(), 0.1f) << "sticker " << i << " shows half filled, its top cut flat";
      }
      // (The one just bought may still be growing from its placement, which fills it as it grows.)
      if (now && i + 1 < count && full->transform()->localScale().x != 1.0f) {
        EXPECT_EQ(full->fillAmount(), 1.0f) << "sticker " << i << " pops before it has filled in";
      }
      shown[i] = now;
    }
  }
  for (size_t i = 0; i < count; ++i) EXPECT_TRUE(appeared[i]) << "sticker " << i << " was revealed";
  WaitMs(10000);
  TapOk("StickerUI/TapToOpen");
  WaitMs(1800);
  const char* rewards[] = {"Gold", "Hammer", "Freeze", "Life"};
  std::vector<Box> icons, amounts;
  for (const char* r : rewards) {
    icons.push_back(CanvasBox(Find(fmt::format("StickerUI/{}/Icon", r))));
    amounts.push_back(InkBox(TextAt(fmt::format("StickerUI/{}/Amount", r))));
    EXPECT_FALSE(amounts.back().Empty()) << r;
    EXPECT_GE(icons.back().MarginIn(CanvasArea()), 0.0f) << r;
  }
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j) {
      EXPECT_GE(amounts[i].GapTo(amounts[j]), 16.0f) << rewards[i] << " and " << rewards[j];
      EXPECT_GE(icons[i].GapTo(icons[j]), 0.0f) << rewards[i] << " and " << rewards[j];
      EXPECT_GE(amounts[i].GapTo(icons[j]), 0.0f) << rewards[i] << "'s amount and " << rewards[j];
    }
}

// Every object under `o` in draw order (later ones on top).
void DrawOrder(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Transform* t : o->transform().children()) DrawOrder(t->gameObject(), out);
}

TEST_F(ScreenLook, TheNewGoodsRevealShowsAChestCardsThatTurnAndNothingOfTheLevelOverIt) {
  PlayLevel(2);
  WinToWellDone();
  WaitMs(1500);
  TapOk("WellDoneUI/board/ConfirmBtn");
  WaitMs(600);
  ASSERT_TRUE(Shown("NewGoodsUI"));
  WaitMs(1500);  // faded in, the chest opening, the cards flying in
  // The chest's circle holds a chest.
  Object* chest = Find("NewGoodsUI/Chest");
  for (const char* part : {"Box", "Lid", "Band"}) {
    Object* o = engine.Find(std::string("Canvas/NewGoodsUI/Chest/") + part);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_TRUE(o->activeInHierarchy()) << part;
    EXPECT_GE(CanvasBox(o).MarginIn(CanvasBox(chest)), 0.0f) << part;
  }
  // The backdrop hides the level: opaque, over the whole screen, and no particle of the level (the
  // last match's burst, the fireworks) is drawn after it.
  Object* backdrop = Find("NewGoodsUI/Backdrop");
  EXPECT_EQ(CanvasGroup::EffectiveAlpha(backdrop) * backdrop->GetComponent<Image>()->color.a, 1.0f);
  EXPECT_LE(CanvasBox(backdrop).MarginIn(CanvasArea()), 0.0f);
  std::vector<Object*> order;
  DrawOrder(engine.Find("Canvas"), order);
  const auto at = std::find(order.begin(), order.end(), backdrop);
  for (auto it = at; it != order.end(); ++it) {
    if (auto* ps = (*it)->GetComponent<ParticleSystem>(); ps && (*it)->activeInHierarchy()) {
      EXPECT_TRUE(ps->particles().empty()) << (*it)->Path() << " draws over the reveal";
    }
  }
  // Over a whole turn each card shows its face while it looks at the player and its back otherwise.
  const auto& items = Find("NewGoodsUI/Unlock0")->transform().children();
  ASSERT_FALSE(items.empty());
  int faces = 0, backs = 0;
  for (int step = 0; step < 13 * 10; ++step) {
    WaitMs(100);
    for (Transform* item : items) {
      const glm::mat4 m = item->localToWorldMatrix();
      const bool facing = m[0][0] * m[1][1] - m[0][1] * m[1][0] >= 0.0f;
      Object* face = item->Find("Picture")->gameObject();
      Transform* back = item->Find("Back");
      ASSERT_NE(back, nullptr) << item->gameObject()->name() << " has no back";
      EXPECT_EQ(face->activeSelf(), facing) << item->gameObject()->name() << " at step " << step;
      EXPECT_EQ(back->gameObject()->activeSelf(), !facing) << item->gameObject()->name();
      (facing ? faces : backs)++;
    }
  }
  EXPECT_GT(faces, 0);
  EXPECT_GT(backs, 0) << "the cards turn all the way round";
}

}  // namespace
}  // namespace qm::test
