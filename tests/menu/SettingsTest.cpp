// The settings dialogs of the menu and of a level (switches, the music and vibrations they cause,
// their buttons), the rating dialog, the review flow and the store pages the game asks to open.
#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/ingame/SettingIngameUI.h"
#include "game/services/SfxManager.h"
#include "game/ui/UIManager.h"
#include "tests/menu/MenuFixture.h"

namespace qm::test {
namespace {

class Settings : public MenuFixture {
 protected:
  bool MusicPaused() { return SfxManager::Instance()->_bmgSource->isPaused(); }
  // A tap, then the dialog's button lock (400 ms) and the press block let go.
  void Press(const std::string& path) {
    TapOk(path);
    WaitMs(450);
  }
  float KnobX(const char* name) {
    return engine.Find(std::string("Canvas/SettingHomeUI/board/") + name + "/Knob")
        ->transform()
        .localPosition()
        .x;
  }
  SettingIngameUI* Ingame() {
    return UIManager::Instance()->GetUI("SettingIngameUI")->GetComponent<SettingIngameUI>();
  }
  json Urls() { return Drain("urls"); }
};

TEST_F(Settings, TheMenuSwitchesSaveAndPauseOrResumeTheMusicWithOneVibration) {
  WaitMs(500);  // the menu music has started
  ASSERT_TRUE(SfxManager::Instance()->_bmgSource->isPlaying());
  Press("MenuUI/TopBar/SettingBtn");
  WaitMs(200);
  EXPECT_FLOAT_EQ(KnobX("SoundSwitch"), 45.0f);
  Press("SettingHomeUI/board/SoundSwitch");
  EXPECT_FALSE(KeyJson("isSoundOn"));
  EXPECT_TRUE(MusicPaused());
  EXPECT_FLOAT_EQ(KnobX("SoundSwitch"), -45.0f);
  Drain("sounds");
  Press("SettingHomeUI/board/SoundSwitch");
  EXPECT_TRUE(KeyJson("isSoundOn"));
  EXPECT_FALSE(MusicPaused());
  // The click is heard only once sound is back on.
  json sounds = Drain("sounds");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0]["clip"], "CLICK");

  Drain("haptics");
  Press("SettingHomeUI/board/VibrateSwitch");
  EXPECT_FALSE(KeyJson("isVibrateOn"));
  EXPECT_EQ(Haptics(), 0);
  EXPECT_FLOAT_EQ(KnobX("VibrateSwitch"), -45.0f);
  Press("SettingHomeUI/board/VibrateSwitch");
  EXPECT_TRUE(KeyJson("isVibrateOn"));
  EXPECT_EQ(Haptics(), 1);

  // Reopened, the dialog reads the saved switches again.
  SetKey("isSoundOn", false);
  Press("SettingHomeUI/board/CloseBtn");
  WaitMs(200);
  EXPECT_FALSE(Shown("SettingHomeUI"));
  Press("MenuUI/TopBar/SettingBtn");
  EXPECT_FLOAT_EQ(KnobX("SoundSwitch"), -45.0f);
}

TEST_F(Settings, TheLevelSwitchesSitInTheShownHudsStripAndVibrationOnGivesTwo) {
  PlayLevel(5);
  WaitMs(1500);  // the level music has started
  Press("IngameUI/TopBar/SettingBtn");
  ASSERT_TRUE(Hud()["settingStrip"]);
  Image* levelSound = Ingame()->frameSound.get();
  Image* challSound = Ingame()->frameSoundChall.get();
  ASSERT_TRUE(levelSound && challSound);
  const glm::vec4 on = Ingame()->_frameState[1], off = Ingame()->_frameState[0];
  EXPECT_EQ(levelSound->color, on);
  Press("IngameUI/TopBar/SoundBtn");
  EXPECT_FALSE(KeyJson("isSoundOn"));
  EXPECT_TRUE(MusicPaused());
  EXPECT_EQ(levelSound->color, off);
  EXPECT_EQ(challSound->color, on);
  Press("IngameUI/TopBar/SoundBtn");
  EXPECT_FALSE(MusicPaused());

  Drain("haptics");
  Press("IngameUI/TopBar/VibrateBtn");
  EXPECT_EQ(Haptics(), 0);
  Press("IngameUI/TopBar/VibrateBtn");
  EXPECT_EQ(Haptics(), 2);

  // Close folds the strip with the dialog.
  Press("IngameUI/TopBar/CloseBtn");
  EXPECT_FALSE(Hud()["settingStrip"]);
  EXPECT_FALSE(Shown("SettingIngameUI"));

  // During a challenge the challenge strip's images change, the level's stay.
  LeaveToMenu();
  PlayChallenge(2);
  Press("ChallengeUI/TopBar/SettingBtn");
  Press("ChallengeUI/TopBar/SoundBtn");
  EXPECT_EQ(challSound->color, off);
  EXPECT_EQ(levelSound->color, on);
}

// Sound switched off on one screen and on again on another resumes the music of the screen shown,
// not the track that was paused.
TEST_F(Settings, SoundBackOnPlaysTheShownScreensMusic) {
  auto playing = [] {
    AudioSource* music = SfxManager::Instance()->_bmgSource.get();
    return music->isPlaying() && music->clip ? music->clip->name() : std::string("none");
  };
  WaitMs(500);
  ASSERT_EQ(playing(), "MenuMusic");
  Press("MenuUI/TopBar/SettingBtn");
  Press("SettingHomeUI/board/SoundSwitch");
  Press("SettingHomeUI/board/CloseBtn");
  WaitMs(300);  // the dialog's card folds away
  TapOk(std::string(kHome) + "PlayHolder/PlayBtn");
  for (int i = 0; i < 12 && (!Shown("IngameUI") || Shown("Transition") || Ui()["blockUI"]); ++i) WaitMs(500);
  ASSERT_TRUE(Shown("IngameUI"));
  EXPECT_EQ(playing(), "none");
  Press("IngameUI/TopBar/SettingBtn");
  Press("IngameUI/TopBar/SoundBtn");
  EXPECT_EQ(playing(), "LevelMusic");
  EXPECT_LT(SfxManager::Instance()->_bmgSource->volume, 1.0f) << "it fades in";

  Press("IngameUI/TopBar/SoundBtn");
  Press("IngameUI/TopBar/CloseBtn");
  LeaveToMenu();
  Press("MenuUI/TopBar/SettingBtn");
  Press("SettingHomeUI/board/SoundSwitch");
  EXPECT_EQ(playing(), "MenuMusic");
}

TEST_F(Settings, TheLevelMapFromALevelLeavesItsBoardAndStartsNothing) {
  PlayLevel(5);
  ASSERT_FALSE(Board()["shelves"].empty());
  Press("IngameUI/TopBar/SettingBtn");
  Press("IngameUI/TopBar/LevelBtn");
  WaitMs(300);
  EXPECT_EQ(Ui()["currentUIName"], "LevelUI");
  EXPECT_TRUE(Board()["shelves"].empty());
  EXPECT_EQ(Value({{"cmd", "level_map"}})["current"], 5);
  Press("LevelUI/TopBar/HomeBtn");
  WaitMs(300);
  EXPECT_EQ(Ui()["currentUIName"], "MenuUI");
  EXPECT_TRUE(Board()["shelves"].empty());
  // The menu settings' level button closes the dialog over the map.
  Press("MenuUI/TopBar/SettingBtn");
  Press("SettingHomeUI/board/LevelBtn");
  WaitMs(300);
  EXPECT_EQ(Ui()["currentUIName"], "LevelUI");
  EXPECT_FALSE(Shown("SettingHomeUI"));
}

TEST_F(Settings, StorePagesOpenOnlyFromTheirButtonsAndAreOnlyRecordedHere) {
  Urls();
  Press("MenuUI/TopBar/SettingBtn");
  Press("SettingHomeUI/board/RateBtn");
  Press("SettingHomeUI/board/MoreGameBtn");
  Press("SettingHomeUI/board/ShareBtn");
  Press("SettingHomeUI/board/CloseBtn");
  WaitMs(200);
  // The rating dialog from its side button, with the review service failing: the store opens.
  Value({{"cmd", "review_service"}, {"outcome", "fail_request"}});
  Press(std::string(kHome) + "RateSide/Btn");
  EXPECT_TRUE(Shown("RateUI"));
  Press("RateUI/board/RateBtn");
  WaitMs(200);
  EXPECT_FALSE(Shown("RateUI"));
  json urls = Urls();
  ASSERT_EQ(urls.size(), 3u) << urls.dump();
  const char* expected[] = {"rate_listing", "publisher_page", "game_listing"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(urls[i]["address"], expected[i]);
    EXPECT_EQ(urls[i]["result"], "recorded");
    EXPECT_THAT(urls[i]["url"].get<std::string>(), ::testing::StartsWith("https://play.google.com/store/"));
  }
  EXPECT_TRUE(ReviewEvents().empty());
  Press(std::string(kHome) + "RateSide/Btn");
  Press("RateUI/board/CloseBtn");
  WaitMs(200);
  EXPECT_FALSE(Shown("RateUI"));
  EXPECT_TRUE(Urls().empty());
}

TEST_F(Settings, TheHomePagesReviewRequestOnlyLogsAFailureAndNeverOpensTheStore) {
  struct Case {
    int launches;
    const char* outcome;
    std::vector<std::string> events;
  };
  const Case cases[] = {{4, "fail_request", {}},
                        {5, "fail_request", {"request", "request_failed"}},
                        {5, "fail_flow", {"request", "flow_failed"}},
                        {5, "decline", {"request", "declined", "done"}}};
  for (const Case& c : cases) {
    SetKey("openGameTime", c.launches);
    Value({{"cmd", "review_service"}, {"outcome", c.outcome}});
    Value({{"cmd", "log"}});
    ShowMenu(1000);
    EXPECT_EQ(ReviewEvents(), c.events) << c.launches << " " << c.outcome;
    EXPECT_TRUE(Urls().empty()) << c.outcome;
    bool asked = false;
    for (auto& l : Value({{"cmd", "log"}})) asked |= l["text"] == "Request review";
    EXPECT_EQ(asked, c.launches > 4);
  }
}

TEST_F(Settings, ASuccessfulReviewShowsTheRatingCardOnceUntilThePlayerClosesIt) {
  SetKey("openGameTime", 6);
  Value({{"cmd", "review_service"}, {"outcome", "show"}});
  ReviewEvents();
  ShowMenu(1200);
  EXPECT_TRUE(Shown("ReviewCard"));
  EXPECT_EQ(ReviewEvents(), (std::vector<std::string>{"request", "shown"}));
  // The card lies over the menu until the player answers it.
  EXPECT_FALSE(Ask({{"cmd", "tap"}, {"path", "Canvas/MenuUI/TabBar/ShopTab"}})["ok"]);
  Press("ReviewCard/board/Star5");
  WaitMs(400);
  EXPECT_FALSE(Shown("ReviewCard"));
  json events = Drain("reviews");
  ASSERT_EQ(events.size(), 2u) << events.dump();
  EXPECT_EQ(events[0]["event"], "rated");
  EXPECT_EQ(events[0]["stars"], 5);
  EXPECT_EQ(events[1]["event"], "done");
  // The service's quota is used: later visits decline without a card.
  ShowMenu(1200);
  EXPECT_FALSE(Shown("ReviewCard"));
  EXPECT_EQ(ReviewEvents(), (std::vector<std::string>{"request", "declined", "done"}));
  EXPECT_TRUE(Urls().empty());
}

}  // namespace
}  // namespace qm::test
