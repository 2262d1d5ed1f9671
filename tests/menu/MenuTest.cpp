// The main menu: tab changes and the strip, the flights of earned gold and clover, the first-time
// openings, the play button with and without lives, the life counter, and the shop's free gold.
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/HomeContent.h"
#include "game/pages/MenuUI.h"
#include "game/pages/ShopContent.h"
#include "game/progression/LifeController.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UIManager.h"
#include "tests/menu/MenuFixture.h"

namespace qm::test {
namespace {

// Drives the main menu inside the running game: taps and bridge commands go in, and results come
// back from the menu's state, the saved keys, the log and the service journals. Reading a journal
// also empties it, so tests often read one first to drop earlier entries. Screen() reaches the
// live MenuUI for calls that a tap cannot make, such as a tab out of range or a single first-time
// check. The waits are tuned to the menu's animation times, so changing a duration there shifts
// the numbers here.
MenuUI* Screen() { return UIManager::Instance()->GetUI("MenuUI")->GetComponent<MenuUI>(); }

// Keeps the order of the entries but drops their level, so a test that cares about errors has to
// read the raw log instead.
std::vector<std::string> LogTexts(const nlohmann::json& log) {
  std::vector<std::string> out;
  for (auto& l : log) out.push_back(l["text"].get<std::string>());
  return out;
}

class HomeMenu : public MenuFixture {};

TEST_F(HomeMenu, EachTabSlidesTheStripToItsPageAndKeepsOnlyThatPage) {
  struct Case {
    const char* button;
    float x;
    const char* page;
    const char* name;
  };
  // Pages lie 1253 apart with home at 0, so the shop, two pages to one side, needs the strip at 2
  // * 1253 = 2506. Home comes last so that it is tested as a return from another page.
  const Case cases[] = {{"ShopTab", 2506, "ShopPage", "SHOP"},
                        {"ChallengeTab", 1253, "ChallengePage", "CHALLENGE"},
                        {"DailyTab", -1253, "DailyPage", "DAILY"},
                        {"ThemesTab", -2506, "ThemesPage", "THEMES"},
                        {"HomeTab", 0, "HomePage", "HOME"}};
  for (const Case& c : cases) {
    Value({{"cmd", "log"}});
    TapOk(std::string("MenuUI/TabBar/") + c.button);
    // Two frames in, the strip is still moving, and every page must be on because pages between
    // the old and new tab pass through view.
    Step(2);
    json sliding = Menu();
    EXPECT_TRUE(sliding["sliding"]) << c.name;
    for (auto& [page, active] : sliding["pages"].items()) EXPECT_TRUE(active) << c.name << " " << page;
    // Long enough for the slide to end; only then are the other four pages switched off.
    WaitMs(350);
    json menu = Menu();
    EXPECT_EQ(menu["tab"], c.name);
    EXPECT_EQ(menu["tabTitle"], c.name);
    EXPECT_FLOAT_EQ(menu["stripX"].get<float>(), c.x) << c.name;
    for (auto& [page, active] : menu["pages"].items()) EXPECT_EQ(active.get<bool>(), page == c.page) << page;
    std::vector<std::string> log = LogTexts(Value({{"cmd", "log"}}));
    EXPECT_THAT(log, ::testing::Contains(std::string("Change Tab ") + c.name));
    EXPECT_THAT(log, ::testing::Contains("Change menu content"));
    if (std::string(c.name) == "SHOP") {
      EXPECT_THAT(log, ::testing::Contains("There is nothing to refresh"));
    }
  }
}

TEST_F(HomeMenu, ATabOutsideTheFiveIsRefusedAndIconsAtRestStayPut) {
  TapOk("MenuUI/TabBar/ShopTab");
  WaitMs(350);
  Value({{"cmd", "log"}});
  // Tries both ends of the range, 7 through the click handler and -1 through CurrentTab, so each
  // way in has to refuse by itself.
  Screen()->ClickTab(7);
  Screen()->CurrentTab(static_cast<MENU_TAB>(-1));
  WaitMs(350);
  json menu = Menu();
  EXPECT_EQ(menu["tab"], "SHOP");
  EXPECT_FLOAT_EQ(menu["stripX"].get<float>(), 2506.0f);
  json log = Value({{"cmd", "log"}});
  // Exactly one line per refused call, which also rules out a "Change Tab" line from a change that
  // was partly carried out.
  ASSERT_EQ(log.size(), 2u) << log.dump();
  for (auto& l : log) {
    EXPECT_EQ(l["text"], "Can't change tab");
    EXPECT_EQ(l["level"], "error");
  }
  // An icon resting at 0 is left alone; the one leaving the highlight drops to 125.
  Screen()->tabIconsTrans[3]->transform()->SetLocalPosition(glm::vec3(216.0f, 0.0f, 0.0f));
  TapOk("MenuUI/TabBar/HomeTab");
  WaitMs(350);
  menu = Menu();
  EXPECT_FLOAT_EQ(menu["icons"][3]["y"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(menu["icons"][0]["y"].get<float>(), 125.0f);
  EXPECT_FLOAT_EQ(menu["icons"][2]["y"].get<float>(), 206.0f);
}

TEST_F(HomeMenu, EarnedGoldAndCloverFlyAndTheCountersChangeOnlyOnArrival) {
  SetKey("gold", 40);
  SetKey("clover", 3);
  // This first show puts 40 and 3 on the counters. The larger values saved next are therefore a
  // gain that the labels do not show yet.
  ShowMenu(2000);
  SetKey("gold", 50);
  SetKey("clover", 4);
  SetKey("showGainResources", true);
  Value({{"cmd", "show_ui"}, {"name", "MenuUI"}});
  WaitMs(1700);
  // The flag must outlast the wait before the flight and be cleared once the pieces exist, so that
  // one gain is flown once.
  EXPECT_TRUE(KeyJson("showGainResources"));
  Object* group = nullptr;
  // Steps single frames to catch the group soon after it appears, before its first piece has
  // grown; the timings below count from that growth.
  for (int i = 0; i < 20 && !group; ++i) {
    Step(1);
    group = engine.Find("Canvas/MenuUI/Pages/HomePage/GoldPieces");
  }
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(KeyJson("showGainResources"));
  auto scale = [&](int piece) { return group->transform().GetChild(piece)->localScale().x; };
  ASSERT_EQ(group->transform().childCount(), 10);
  // From the frame the first piece starts growing.
  while (scale(0) == 0.0f) Step(1);
  // Pieces start 0.05 s apart, so piece 8 starts at 8 * 0.05 = 0.40 s and piece 9 at 0.45 s. This
  // wait falls between the two.
  WaitMs(400);
  EXPECT_GT(scale(8), 0.0f);
  EXPECT_EQ(scale(9), 0.0f);  // the last piece starts 0.45 s after the first
  // The waits add up from the first piece's start: 400 + 67 = 467 ms here, then 1300, 1450, 1870
  // and 2000 ms, each pair falling just before and just after a landing.
  WaitMs(67);
  EXPECT_GT(scale(9), 0.0f);
  json counters = Menu()["counters"];
  EXPECT_EQ(counters["gold"], "40");
  EXPECT_EQ(counters["clover"], "3");
  WaitMs(833);  // 1.3 s: the clover lands at 1.4 s
  EXPECT_EQ(Menu()["counters"]["clover"], "3");
  WaitMs(150);
  EXPECT_EQ(Menu()["counters"]["clover"], "4");
  WaitMs(420);  // 1.87 s: the last gold piece lands at 1.95 s
  EXPECT_EQ(Menu()["counters"]["gold"], "40");
  WaitMs(130);
  EXPECT_EQ(Menu()["counters"]["gold"], "50");
  Step(1);
  EXPECT_EQ(engine.Find("Canvas/MenuUI/Pages/HomePage/GoldPieces"), nullptr);
  // Once spent, the next visit flies nothing.
  ShowMenu(2000);
  EXPECT_EQ(engine.Find("Canvas/MenuUI/Pages/HomePage/GoldPieces"), nullptr);
}

TEST_F(HomeMenu, PlayNeedsALifeOrAnUnlimitedPeriod) {
  struct Case {
    int life;
    bool unlimited;
    bool plays;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{0, true, true}}) {
    SetKey("life", c.life);
    // Returns pending, so the menu's regeneration check leaves the count as it is.
    const DateTime later = LifeController::UtcNow().AddSeconds(3000);
    // One return date for each life missing from the full five: life 0 gets five dates and life 1
    // gets four.
    SetKey("lifeRegainDates", json(std::vector<std::string>(5 - c.life, later.ToString())));
    SetKey("isUnlimitedLife", c.unlimited);
    SetKey("unlimitedDate",
           c.unlimited ? LifeController::DateText(LifeController::UtcNow().AddSeconds(1800)) : std::string());
    // The menu is shown again after the keys are written, so that it picks up this case's lives
    // and unlimited period before the press.
    LeaveToMenu();
    EXPECT_EQ(Menu()["unlimited"], c.unlimited) << c.life;
    TapOk(std::string(kHome) + "PlayHolder/PlayBtn");
    json ui = Ui();
    EXPECT_EQ(ui["toast"], c.plays ? json(nullptr) : json("No life left")) << c.life << c.unlimited;
    EXPECT_EQ(ui["screens"]["Transition"], c.plays);
    WaitMs(1550);
    EXPECT_EQ(Ui()["currentUIName"], c.plays ? "IngameUI" : "MenuUI") << c.life << c.unlimited;
    WaitMs(1600);
  }
}

TEST_F(HomeMenu, ASecondPressWhileTheWipeClosesStartsNoSecondLevel) {
  Value({{"cmd", "log"}});
  TapOk(std::string(kHome) + "PlayHolder/PlayBtn");
  WaitMs(350);
  // Calls the handler directly, so the second press reaches it even if the wipe already covers the
  // button. At 350 ms the change of screen is still to come.
  Screen()->home->ClickPlay();
  WaitMs(3500);
  int switches = 0;
  // Each change of screen logs this line, so a second start would show up as a count of 2 even
  // though the final screen looks the same.
  for (const std::string& l : LogTexts(Value({{"cmd", "log"}})))
    if (l == "Change current UI Name ===> IngameUI") ++switches;
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(Ui()["currentUIName"], "IngameUI");
}

// Every button on the home page answers a press with the click and one light vibration.
TEST_F(HomeMenu, EveryHomeButtonClicksAndVibrates) {
  for (const char* button : {"LevelsSide/Btn", "RateSide/Btn", "DailySide/Btn", "PlayHolder/PlayBtn"}) {
    SCOPED_TRACE(button);
    // The levels and play buttons lead away from the menu, so each round has to come back first.
    // The journals are emptied after that, leaving only this press to be counted.
    LeaveToMenu();
    Drain("sounds");
    Drain("haptics");
    TapOk(std::string(kHome) + button);
    json sounds = Drain("sounds");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0]["clip"], "CLICK");
    EXPECT_EQ(Haptics(), 1);
    WaitMs(500);
    // An open dialog would otherwise stay over the home page and get in the way of the next
    // button.
    for (const char* dialog : {"RateUI", "DailyRewardUI"})
      if (Shown(dialog)) UIManager::Instance()->HideDialog(dialog);
  }
}

TEST_F(HomeMenu, TheShopsFreeGoldAsksForTheAdvertAndItsRewardReachesTheCounter) {
  TapOk("MenuUI/TabBar/ShopTab");
  WaitMs(350);
  Drain("adverts");
  TapOk("MenuUI/Pages/ShopPage/FreeGold/WatchAdsBtn");
  Step(2);
  json ads = Drain("adverts");
  ASSERT_FALSE(ads.empty());
  EXPECT_EQ(ads[0]["event"], "opened");
  EXPECT_EQ(ads[0]["kind"], "rewarded");
  WaitMs(1500);
  // Read after the advert has had time to run, so anything it paid is already in this base and the
  // difference below comes from RewardCoin alone.
  const int gold = Key("gold");
  ShopContent::RewardCoin(ShopContent::kAdvertGold);
  EXPECT_EQ(Key("gold"), gold + 100);
  EXPECT_EQ(Menu()["counters"]["gold"], std::to_string(gold + 100));
}

// The first-time openings compare the saved level with one level and check one saved flag.
class FirstTime : public MenuFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override { return {{"unlockedLevel", 13}}; }
};

TEST_F(FirstTime, TheShopOpensOnceAtLevelThirteen) {
  // No tab is tapped: the menu's own check at level 13 makes the change and saves isShowShop,
  // which keeps the next show on the home page.
  WaitMs(300);
  EXPECT_EQ(Menu()["tab"], "SHOP");
  EXPECT_TRUE(KeyJson("isShowShop"));
  ShowMenu(2500);
  EXPECT_EQ(Menu()["tab"], "HOME");
}

TEST_F(FirstTime, ThemesAndDailyOpenAtTheirLevelsWhileTheirFlagsAreUnset) {
  struct Case {
    int level;
    const char* flag;
    void (MenuUI::*check)();
    const char* tab;
  };
  // The save still starts at level 13, so without this the shop's opening would take the tab away
  // from the checks below.
  SetKey("isShowShop", true);
  WaitMs(300);
  for (const Case& c : {Case{9, "isShowTheme", &MenuUI::CheckShowTheme, "THEMES"},
                        Case{11, "isShowAchivement", &MenuUI::CheckAchivement, "DAILY"}}) {
    ShowMenu(400);
    // Each condition fails once on its own: first the level is one too high, then the level fits
    // but the flag is set. Only the third call, with both right, may change the tab.
    SetKey("unlockedLevel", c.level + 1);
    (Screen()->*c.check)();
    WaitMs(350);
    EXPECT_EQ(Menu()["tab"], "HOME") << c.flag;
    SetKey("unlockedLevel", c.level);
    SetKey(c.flag, true);
    (Screen()->*c.check)();
    WaitMs(350);
    EXPECT_EQ(Menu()["tab"], "HOME") << c.flag;
    SetKey(c.flag, false);
    (Screen()->*c.check)();
    WaitMs(350);
    EXPECT_EQ(Menu()["tab"], c.tab) << c.flag;
  }
}

TEST_F(FirstTime, TheStickerOpeningHoldsTheScreenAtLevelTwoUntilTheTutorialIsDone) {
  // Each menu show at level 2 holds input for 1.5 s after 1.8 s, then points at the sticker button.
  SetKey("unlockedLevel", 2);
  // 1.9 s is just inside the hold, which runs from 1.8 s to 3.3 s; the next wait reaches 3.35 s,
  // just past its end.
  ShowMenu(1900);
  EXPECT_TRUE(Ui()["blockUI"]);
  WaitMs(1450);
  EXPECT_FALSE(Ui()["blockUI"]);
  EXPECT_EQ(Value({{"cmd", "stickers"}})["tutorialStep"], 1);
  // The level is still 2, so the saved flag alone must keep the hold from starting.
  SetKey("isShowSticker", true);
  ShowMenu(1900);
  EXPECT_FALSE(Ui()["blockUI"]);
}

// The life counter shows the saved count from the first show on, with the badge counting to the
// next return.
class LifeCounter : public MenuFixture {
 protected:
  static constexpr int64_t kNow = 1798020000000;  // 2026-12-23 10:00:00 UTC
  // The manual clock has to be in place before the base class starts the game. The saved return
  // dates are counted from kNow, and against the real time they would not be 2 and 7 minutes
  // ahead.
  void SetUp() override {
    WallClock::SetCurrent(std::make_unique<ManualClock>(kNow, kNow));
    MenuFixture::SetUp();
  }
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    const DateTime now = DateTime::FromUnixMilliseconds(kNow);
    return {
        {"unlockedLevel", 5},
        {"life", 3},
        {"lifeRegainDates", json::array({now.AddSeconds(120).ToString(), now.AddSeconds(420).ToString()})}};
  }
};

TEST_F(LifeCounter, ShowsTheSavedLivesAndTheCountdownToTheNextReturn) {
  json menu = Menu();
  EXPECT_EQ(menu["counters"]["life"], "3");
  EXPECT_EQ(Key("life"), 3);
  EXPECT_TRUE(menu["lifeBadge"]["shown"]);
  // The first return is 120 s after kNow, and starting the game has used up about 2 s of that,
  // leaving 118 s.
  EXPECT_EQ(menu["lifeBadge"]["text"], "01:58");
  EXPECT_FALSE(menu["unlimited"]);
  // About 121 s after kNow the first date has passed but the second, at 420 s, has not, so exactly
  // one life comes back.
  WaitMs(119000);
  EXPECT_EQ(Menu()["counters"]["life"], "4");
  EXPECT_EQ(Key("life"), 4);
}

}  // namespace
}  // namespace qm::test
