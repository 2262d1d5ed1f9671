// The level HUD and the challenge HUD on the running game: start times, the timer's states, the
// one-minute warning, time-out, the boosters from stock and from an empty stock, their locks,
// replay, the booster buttons by level and their tutorials, and the challenge HUD's differences.
#include <gmock/gmock.h>

#include <functional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/ingame/Tutorial.h"
#include "game/save/DataPersistenceManager.h"
#include "game/scenes/art/BackdropArt.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

using testing::Contains;
using testing::Not;

class HudScreens : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 2}, {"hammer", 2}, {"freeze", 2}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  IngameUI* Level() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
  ChallengeUI* Chall() { return UIManager::Instance()->GetUI("ChallengeUI")->GetComponent<ChallengeUI>(); }
  // The first move of the level, which starts the countdown.
  void FirstMove() { ASSERT_TRUE(SolveStep()); }
  bool Pressable(const std::string& button) { return Hud()["buttons"].value(button, false); }
  // The label's text stays inside its rect on a single line.
  static bool FitsOnOneLine(Text* t) {
    glm::vec2 rect = RectTransform::Of(t->gameObject())->rect().size;
    glm::vec2 used = t->preferredSize();
    return used.x <= rect.x + 0.5f && t->textInfo().lineCount == 1;
  }
};

TEST(HudTimes, StartTimeTablesOfLevelsAndChallenges) {
  struct Case {
    int number;
    float level, challenge;
  } cases[] = {{0, 240, 360},  {1, 240, 495},  {2, 240, 630},  {3, 240, 810},  {4, 330, 990}, {14, 330, 990},
               {15, 420, 990}, {19, 420, 990}, {20, 540, 990}, {34, 540, 990}, {35, 660, 990}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelHud::LevelStartTime(c.number), c.level) << c.number;
    EXPECT_EQ(LevelHud::ChallengeStartTime(c.number), c.challenge) << c.number;
  }
}

TEST_F(HudScreens, ShowingTheHudStartsTheLevelWithItsLabelsAndAStoppedTimer) {
  struct Case {
    int level;
    const char* time;
  } cases[] = {{3, "04:00"}, {4, "05:30"}, {19, "07:00"}, {20, "09:00"}, {35, "11:00"}};
  for (const Case& c : cases) {
    PlayLevel(c.level);
    json hud = Hud();
    EXPECT_EQ(hud["time"], c.time) << c.level;
    EXPECT_EQ(hud["level"], fmt::format("Level {}", c.level));
    EXPECT_FALSE(hud["timerIsRunning"]);
    EXPECT_EQ(hud["hammer"], "2");
    EXPECT_FALSE(hud["comboShown"]);
    LeaveToMenu();
  }
}

TEST_F(HudScreens, TheTimerRunsFromTheFirstDropAndStopsWhenTheHudHides) {
  PlayLevel(5);
  WaitMs(1000);
  EXPECT_FLOAT_EQ(Hud()["TimeRemaining"].get<float>(), 330.0f);
  FirstMove();
  EXPECT_TRUE(Hud()["timerIsRunning"]);
  WaitMs(2000);
  EXPECT_LT(Hud()["TimeRemaining"].get<float>(), 328.5f);
  Value({{"cmd", "show_ui"}, {"name", "MenuUI"}});
  EXPECT_FALSE(Level()->timerIsRunning);
}

TEST_F(HudScreens, TimeOutWritesTimeOutOpensTheTimeUpDialogAndLogsOnce) {
  PlayLevel(5);
  FirstMove();
  Events();
  Level()->TimeRemaining(0.5f);
  WaitMs(1000);
  EXPECT_EQ(Hud()["time"], "Time out!");
  EXPECT_TRUE(FitsOnOneLine(Level()->timeTM.get()));
  EXPECT_FALSE(Hud()["timerIsRunning"]);
  EXPECT_TRUE(Shown("TimeUpUI"));
  auto events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "time_up_5"), 1);
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));  // below level 20
}

TEST_F(HudScreens, TheOneMinuteWarningComesOnceFromLevelTwenty) {
  PlayLevel(19);
  FirstMove();
  Level()->TimeRemaining(62.0f);
  WaitMs(3000);
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));

  LeaveToMenu();
  PlayLevel(20);
  FirstMove();
  EXPECT_TRUE(Hud()["timerIsRunning"]);
  Level()->TimeRemaining(62.0f);
  WaitMs(1200);
  EXPECT_TRUE(Shown("NotifyTimeUpUI"));
  EXPECT_FALSE(Hud()["timerIsRunning"]);
  EXPECT_LE(Hud()["TimeRemaining"].get<float>(), 61.0f);
  TapOk("NotifyTimeUpUI/board/CloseBtn");
  WaitMs(700);
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));
  EXPECT_TRUE(Hud()["timerIsRunning"]);  // closing the warning lets the timer run again
  WaitMs(2000);
  EXPECT_FALSE(Shown("NotifyTimeUpUI"));  // once per level
}

// A 30-s advert over a running level costs no play time, whichever kind covers it; the countdown
// goes on from where it was once the advert has gone.
TEST_F(HudScreens, TheCountdownHoldsStillWhileAnAdvertCoversTheLevel) {
  struct Case {
    const char* advert;
    std::function<void()> start;  // ends with the advert playing
    float added;                  // what its reward adds to the clock
    bool runsAfter;
  } cases[] = {
      {"the one-minute warning's video",
       [&] {
         Level()->TimeRemaining(62.0f);
         WaitMs(1200 + 5200);  // the warning, then its five seconds
       },
       60.0f, false},  // extra time waits for the next drop
      {"the top-up dialog's video",
       [&] {
         SetKey("hammer", 0);
         WaitMs(1500);  // a match of the first move locks the buttons
         TapOk("IngameUI/BottomBar/HammerBtn");
         WaitMs(800);
         TapOk("BuyMoreUI/board/BuyAdsBtn");
         Step(2);
       },
       0.0f, true},
      {"an app-open advert on a return to the game",
       [&] {
         SetKey("firstLoginDate", "2020-01-01 08:00:00");
         Value({{"cmd", "app_state"}, {"state", "background"}});
         Value({{"cmd", "app_state"}, {"state", "foreground"}});
         WaitMs(300);
       },
       0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.advert);
    Value({{"cmd", "ads"}, {"length_ms", 30000}});
    PlayLevel(20);
    FirstMove();
    c.start();
    ASSERT_NE(Ui()["ads"]["playing"], nullptr);
    const float before = Hud()["TimeRemaining"];
    WaitMs(10000);
    EXPECT_FLOAT_EQ(Hud()["TimeRemaining"].get<float>(), before);
    WaitMs(21000);  // the advert over, its reward in
    ASSERT_EQ(Ui()["ads"]["playing"], nullptr);
    EXPECT_EQ(Hud()["timerIsRunning"].get<bool>(), c.runsAfter);
    const float after = Hud()["TimeRemaining"];
    EXPECT_NEAR(after, before + c.added, c.runsAfter ? 1.5f : 0.01f);  // running: since the end
    WaitMs(1000);
    EXPECT_NEAR(Hud()["TimeRemaining"].get<float>(), after - (c.runsAfter ? 1.0f : 0.0f), 0.05f);
    if (Shown("BuyMoreUI")) TapOk("BuyMoreUI/board/CloseBtn");
    LeaveToMenu();
  }
}

TEST_F(HudScreens, HammerFromStockThenTheLastOneThenAnEmptyStock) {
  SetKey("hammer", 2);
  PlayLevel(5);
  int goods = Board()["allGoods"];
  TapOk("IngameUI/BottomBar/HammerBtn");
  EXPECT_EQ(Key("hammer"), 1);
  EXPECT_EQ(Hud()["hammer"], "1");
  // The hammer button stays off for 1700 ms while the hammer strikes.
  WaitMs(1500);
  EXPECT_FALSE(Level()->tools[0]->GetComponent<Button>()->interactable);
  WaitMs(300);
  EXPECT_TRUE(Level()->tools[0]->GetComponent<Button>()->interactable);
  EXPECT_EQ(Board()["allGoods"].get<int>(), goods - 3);

  TapOk("IngameUI/BottomBar/HammerBtn");
  EXPECT_EQ(Hud()["hammer"], "+");
  EXPECT_EQ(Key("hammer"), 0);
  WaitMs(1800);
  TapOk("IngameUI/BottomBar/HammerBtn");
  WaitMs(600);
  EXPECT_TRUE(Shown("BuyMoreUI"));
  EXPECT_EQ(Label("Canvas/BuyMoreUI/board/Title"), "Hammer");
  EXPECT_EQ(Key("hammer"), 0);
  EXPECT_THAT(Events(), Contains("hammer_ads"));

  // A stock below zero in the save reads as empty.
  LeaveToMenu();
  SetKey("hammer", -2);
  PlayLevel(5);
  EXPECT_EQ(Hud()["hammer"], "+");
}

TEST_F(HudScreens, FreezeHoldsTheCountdownForTwentySecondsAndAnEmptyStockOpensTheTopUp) {
  SetKey("freeze", 1);
  PlayLevel(8);
  FirstMove();
  WaitMs(1300);  // the match locked the HUD's buttons for 1400 ms
  TapOk("IngameUI/BottomBar/FreezeBtn");
  EXPECT_EQ(Hud()["freeze"], "+");
  EXPECT_TRUE(Hud()["isFreeze"]);
  EXPECT_EQ(Hud()["freezeLeft"], "20") << "the button counts the freeze down";
  float at = Hud()["TimeRemaining"];
  WaitMs(10000);
  EXPECT_EQ(Hud()["freezeLeft"], "10");
  SolveStep();  // a drop during the freeze does not restart the level timer
  EXPECT_FLOAT_EQ(Hud()["TimeRemaining"].get<float>(), at);
  EXPECT_FALSE(Hud()["timerIsRunning"]);
  WaitMs(10500);
  EXPECT_FALSE(Hud()["isFreeze"]);
  EXPECT_TRUE(Hud()["freezeLeft"].is_null());
  EXPECT_TRUE(Hud()["timerIsRunning"]);
  WaitMs(600);
  TapOk("IngameUI/BottomBar/FreezeBtn");
  WaitMs(600);
  EXPECT_TRUE(Shown("BuyMoreUI"));
  EXPECT_EQ(Label("Canvas/BuyMoreUI/board/Title"), "Freeze");
  EXPECT_EQ(Key("freeze"), 0);
  EXPECT_THAT(Events(), Contains("freeze_ads"));
}

// A freeze belongs to the level it was used in: a replay ends it, and one left running when the
// player leaves never starts the next level's clock before its first drop.
TEST_F(HudScreens, AFreezeEndsWithItsLevel) {
  SetKey("freeze", 3);
  PlayLevel(8);
  FirstMove();
  WaitMs(1500);
  TapOk("IngameUI/BottomBar/FreezeBtn");
  ASSERT_TRUE(Hud()["isFreeze"]);
  WaitMs(2000);
  TapOk("IngameUI/TopBar/ReplayBtn");
  WaitMs(1000);
  json hud = Hud();
  EXPECT_FALSE(hud["isFreeze"]);
  EXPECT_TRUE(hud["freezeLeft"].is_null());
  EXPECT_FALSE(Level()->freezeAnim->gameObject()->activeSelf()) << "no frost over the new deal";
  EXPECT_TRUE(hud["timerIsRunning"]);
  EXPECT_TRUE(Pressable("FreezeBtn"));

  FirstMove();
  WaitMs(1500);
  TapOk("IngameUI/BottomBar/FreezeBtn");
  ASSERT_TRUE(Hud()["isFreeze"]);
  LeaveToMenu();
  PlayLevel(5);
  EXPECT_FALSE(Hud()["isFreeze"]);
  WaitMs(21000);
  EXPECT_FALSE(Hud()["timerIsRunning"]) << "the old freeze's end must not start this level's clock";
  EXPECT_FALSE(Level()->freezeAnim->gameObject()->activeSelf());
}

// From ten seconds left the clock turns red and beats once a second; before, and frozen, it does not.
TEST_F(HudScreens, TheTimerTurnsRedAndBeatsInItsLastTenSeconds) {
  PlayLevel(5);
  FirstMove();
  Text* time = Level()->timeTM.get();
  Transform* card = Level()->timerCard->transform();
  Level()->TimeRemaining(10.6f);
  WaitMs(200);
  EXPECT_EQ(time->color, LevelHud::kTimeColor) << "10.4 s left";
  EXPECT_EQ(card->localScale(), glm::vec3(1.0f));
  float biggest = 1, smallest = 2;
  for (int f = 0; f < 60; ++f, Step(1)) {
    biggest = std::max(biggest, card->localScale().x);
    smallest = std::min(smallest, card->localScale().x);
  }
  EXPECT_EQ(time->color, LevelHud::kHurryColor);
  EXPECT_GT(biggest, 1.1f) << "a beat";
  EXPECT_LT(smallest, 1.02f) << "and back";
  Level()->TimeRemaining(100.0f);
  Step(2);
  EXPECT_EQ(time->color, LevelHud::kTimeColor);
  EXPECT_EQ(card->localScale(), glm::vec3(1.0f));
}

TEST_F(HudScreens, ReplayLocksTheButtonsDealsAgainAndRunsTheTimerAtOnce) {
  PlayLevel(5);
  FirstMove();
  WaitMs(1300);  // the match locked the HUD's buttons for 1400 ms
  TapOk("IngameUI/TopBar/ReplayBtn");
  EXPECT_FALSE(Pressable("SettingBtn"));
  EXPECT_FALSE(Hud()["timerIsRunning"]);
  WaitMs(450);
  EXPECT_TRUE(Pressable("SettingBtn"));
  WaitMs(500);
  json hud = Hud();
  EXPECT_TRUE(hud["timerIsRunning"]);
  EXPECT_NEAR(hud["TimeRemaining"].get<float>(), 330.0f, 1.0f);
}

TEST_F(HudScreens, BoosterButtonsByLevel) {
  struct Case {
    int level;
    bool hammer, hammerLocked, freeze, freezeLocked;
  } cases[] = {{3, false, true, false, true}, {5, true, false, false, true}, {8, true, false, true, false}};
  for (const Case& c : cases) {
    PlayLevel(c.level);
    json tools = Hud()["tools"];
    EXPECT_EQ(tools["hammer"], c.hammer) << c.level;
    EXPECT_EQ(tools["hammerLocked"], c.hammerLocked) << c.level;
    EXPECT_EQ(tools["freeze"], c.freeze) << c.level;
    EXPECT_EQ(tools["freezeLocked"], c.freezeLocked) << c.level;
    LeaveToMenu();
  }
}

TEST_F(HudScreens, TheHammerTutorialOfLevelFourStrikesForFree) {
  SetKey("isTutHammer", false);
  SetKey("hammer", 2);
  SetKey("unlockedLevel", 4);
  Value({{"cmd", "show_ui"}, {"name", "IngameUI"}});
  WaitMs(500);
  json tools = Hud()["tools"];
  EXPECT_FALSE(tools["hammer"]);
  EXPECT_FALSE(tools["hammerLocked"]);
  WaitMs(700);  // 0.8 s after the show
  EXPECT_TRUE(KeyJson("isTutHammer"));
  int goods = Board()["allGoods"];
  TapOk("IngameUI/Tutorial/Buttons/TutHammerBtn");
  WaitMs(1600);
  EXPECT_EQ(Key("hammer"), 2);
  EXPECT_EQ(Board()["allGoods"].get<int>(), goods - 3);
  EXPECT_TRUE(Hud()["tools"]["hammer"]);

  // Seen once: the next start of level 4 shows the hammer button at once.
  LeaveToMenu();
  PlayLevel(4);
  EXPECT_TRUE(Hud()["tools"]["hammer"]);
  EXPECT_FALSE(Hud()["tools"]["hammerLocked"]);
}

TEST_F(HudScreens, TheFreezeTutorialOfLevelSevenFreezesForFree) {
  SetKey("isTutFreeze", false);
  SetKey("freeze", 1);
  PlayLevel(7);
  EXPECT_FALSE(Hud()["tools"]["freeze"]);
  FirstMove();
  WaitMs(10500);  // the board starts it 10 s after the first drop
  TapOk("IngameUI/Tutorial/Buttons/TutFreezeBtn");
  Step(2);
  EXPECT_TRUE(Hud()["isFreeze"]);
  EXPECT_TRUE(Hud()["tools"]["freeze"]);
  EXPECT_EQ(Key("freeze"), 1);
  EXPECT_TRUE(KeyJson("isTutFreeze"));
}

TEST_F(HudScreens, TheChallengeHudDiffers) {
  PlayChallenge(1);
  json hud = Hud();
  EXPECT_EQ(hud["name"], "ChallengeUI");
  EXPECT_EQ(hud["level"], "Challenge 1");
  Chall()->SetLevelLabel("Challenge 123456");
  EXPECT_TRUE(FitsOnOneLine(Chall()->levelTM.get()));
  EXPECT_EQ(hud["time"], "08:15");
  EXPECT_FALSE(hud.contains("tools"));
  Events();
  TapOk("ChallengeUI/BottomBar/FreezeBtn");
  auto events = Events();
  EXPECT_THAT(events, Not(Contains("freeze_ads")));
  // The freeze button stays pressable while the freeze acts.
  WaitMs(500);
  EXPECT_TRUE(Chall()->isFreeze);
  EXPECT_TRUE(Pressable("FreezeBtn"));
  // No freeze hint at 30 s.
  Chall()->timerIsRunning = true;
  Chall()->TimeRemaining(29.0f);
  WaitMs(100);
  EXPECT_FALSE(Hud()["freezeHint"]);
  Chall()->ShowGameOver();
  EXPECT_THAT(Events(), Contains("full_slot_chall_1"));
}

TEST_F(HudScreens, LevelsAndChallengesArePlayedOnTheirPaintedBackdrop) {
  // The backdrop is a white quad: a theme material without its picture leaves a flat colour. Each
  // level shows the background the player chose.
  for (int i = 0; i < 6; ++i) {
    const bool challenge = i % 2 == 1;
    if (i > 0) LeaveToMenu();
    DataPersistenceManager::Instance()->Set(&GameData::currentBackground, i % 5);
    challenge ? PlayChallenge(1 + i / 2) : PlayLevel(3 + i / 2);
    LevelHud* hud = challenge ? static_cast<LevelHud*>(Chall()) : Level();
    MeshRenderer* bg = hud->backgroundMesh.get();
    ASSERT_NE(bg, nullptr) << i;
    const std::shared_ptr<Material>& shown = bg->sharedMaterial();
    ASSERT_TRUE(shown) << i;
    EXPECT_EQ(shown, BackdropArt::ThemeMaterials().at(static_cast<size_t>(i % 5))) << i;
    EXPECT_TRUE(shown->texture) << shown->name;
  }
}

TEST_F(HudScreens, TheFreezeHintBobsFromThirtySecondsUntilTheHudHides) {
  PlayLevel(8);
  FirstMove();
  Level()->TimeRemaining(30.5f);
  WaitMs(300);
  EXPECT_FALSE(Hud()["freezeHint"]);
  WaitMs(400);
  EXPECT_TRUE(Hud()["freezeHint"]);
  Value({{"cmd", "show_ui"}, {"name", "MenuUI"}});
  Step(1);
  EXPECT_FALSE(Level()->freezeArrowTrans->gameObject()->activeSelf());
}

TEST_F(HudScreens, TheFreezeHintGoesWhenTheTimeIsUpAndTheDialogOffersTheWaysOn) {
  PlayLevel(8);
  FirstMove();
  Level()->TimeRemaining(0.6f);
  WaitMs(300);
  EXPECT_TRUE(Hud()["freezeHint"]) << "the last seconds point at the freeze";
  WaitMs(700);
  ASSERT_TRUE(Shown("TimeUpUI"));
  EXPECT_FALSE(Hud()["freezeHint"]) << "no arrow under the time-up dialog";
  WaitMs(1000);
  EXPECT_FALSE(Hud()["freezeHint"]);
}

TEST_F(HudScreens, TheSettingsStripOpensAndClosesWithoutAnimation) {
  PlayLevel(5);
  TapOk("IngameUI/TopBar/SettingBtn");
  EXPECT_TRUE(Hud()["settingStrip"]);
  EXPECT_TRUE(Shown("SettingIngameUI"));
  WaitMs(450);
  auto* exit = Level()->listSettingBtn[1].get();
  auto* settings = RectTransform::Of(Level()->ingameBtnList[1]->gameObject());
  EXPECT_NEAR(exit->anchoredPosition().y, settings->anchoredPosition().y - 140.0f, 0.5f);
  EXPECT_NEAR(Level()->listSettingBtn[0]->anchoredPosition().y, settings->anchoredPosition().y - 20.0f, 0.5f);
  TapOk("IngameUI/TopBar/SettingBtn");
  EXPECT_FALSE(Hud()["settingStrip"]);
  EXPECT_EQ(exit->anchoredPosition(), settings->anchoredPosition());
  WaitMs(100);
  EXPECT_FALSE(Shown("SettingIngameUI"));
}

TEST_F(HudScreens, TheTimerLabelShowsMinutesAndSecondsAndNeverANegativeClock) {
  PlayLevel(5);
  // The countdown's last step goes just below zero; the step after it is the time-out.
  FirstMove();
  Level()->TimeRemaining(0.001f);
  for (int i = 0; i < 5 && Level()->TimeRemaining() > 0; ++i) Step(1);
  ASSERT_LE(Level()->TimeRemaining(), 0.0f);
  EXPECT_EQ(Hud()["time"], "00:00");
  WaitMs(100);
  EXPECT_EQ(Hud()["time"], "Time out!");

  struct Case {
    float seconds;
    const char* label;
  } cases[] = {{330, "05:30"},    {990, "16:30"}, {61.5f, "01:01"},
               {59.99f, "00:59"}, {0, "00:00"},   {-0.01f, "00:00"}};
  for (const Case& c : cases) {
    Level()->TimeRemaining(c.seconds);
    EXPECT_EQ(Hud()["time"], c.label) << c.seconds;
  }
}

TEST_F(HudScreens, OverlappingButtonLocksHoldTheButtonsUntilTheLastOneEnds) {
  PlayLevel(5);
  TapOk("IngameUI/TopBar/ReplayBtn");  // a 400 ms lock
  WaitMs(100);
  Level()->StopEnableOtherButtonInUI(1400);  // as a match does
  EXPECT_FALSE(Pressable("HammerBtn"));
  WaitMs(350);
  // The replay's lock has ended; the match's still holds every button, the strip's exit too.
  EXPECT_FALSE(Pressable("HammerBtn"));
  EXPECT_FALSE(Pressable("ReplayBtn"));
  for (auto& b : Level()->ingameBtnList) EXPECT_FALSE(b->interactable) << b->gameObject()->name();
  EXPECT_FALSE(Level()->buttonsEnabled);
  WaitMs(1100);
  EXPECT_TRUE(Pressable("HammerBtn"));
  EXPECT_TRUE(Level()->buttonsEnabled);
}

TEST_F(HudScreens, TheSeparateLevelLabelFollowsTheLevelPlayed) {
  PlayLevel(6);
  EXPECT_EQ(Label("Canvas/MenuUI/LevelText"), "Level 6");
  LeaveToMenu();
  PlayChallenge(2);
  EXPECT_EQ(Label("Canvas/MenuUI/LevelText"), "Challenge 2");
}

TEST_F(HudScreens, TheBoosterTutorialPointsAtItsButtonWithArrowAndSparkle) {
  PlayLevel(8);
  Tutorial* tut = Level()->tutorial.get();
  struct Case {
    const char* name;
    void (Tutorial::*present)();
    Button* button;
    float x;
  } cases[] = {{"hammer", &Tutorial::DoTutorialHammer, tut->buttonHammer.get(), 0.0f},
               {"freeze", &Tutorial::DoTutorialFreeze, tut->buttonFreeze.get(), 0.0f}};
  for (const Case& c : cases) {
    tut->Init();
    EXPECT_FALSE(tut->arrow->gameObject()->activeSelf()) << c.name;
    (tut->*c.present)();
    Transform* arrow = tut->arrow->transform();
    Transform* spark = &tut->spark->gameObject()->transform();
    EXPECT_TRUE(c.button->gameObject()->activeSelf()) << c.name;
    EXPECT_EQ(arrow->parent(), c.button->transform()) << c.name;
    EXPECT_EQ(spark->localPosition(), glm::vec3(c.x, 120.0f, 0.0f)) << c.name;
    EXPECT_EQ(arrow->localPosition(), glm::vec3(c.x, 190.0f, 0.0f)) << c.name;
    // Straight over the button it points at, not towards the screen's middle.
    EXPECT_NEAR(arrow->position().x, c.button->transform()->position().x, 0.5f) << c.name;
    WaitMs(600);  // one bob down to 20 below
    EXPECT_NEAR(arrow->localPosition().y, 170.0f, 1.0f) << c.name;
    EXPECT_EQ(arrow->localPosition().x, c.x) << c.name;
    WaitMs(1000);  // the sparkle's "a" has played once and hides
    EXPECT_FALSE(tut->spark->gameObject()->activeSelf()) << c.name;
  }
}

}  // namespace
}  // namespace qm::test
