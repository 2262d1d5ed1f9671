// Each change between the menu and a level, started with its real button and followed frame by
// frame in game time, takes the wipe's own time and nothing more: the hole shuts, the next screen
// shows 1.5 s after the tap, the hole starts opening 1.5 s after that and is gone 0.8 s later, and
// the board is dealt (or the menu up) before the hole opens.
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ScreenChangeTiming : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 4},       {"isTutHammer", true},      {"isTutFreeze", true},
            {"isShowAchivement", true}, {"isShowTheme", true},      {"isShowShop", true},
            {"isShowSticker", true},    {"isUnlockChallenge", true}};
  }

  struct Timeline {
    double switched = -1, ready = -1, opens = -1, gone = -1;
  };
  // Steps one frame at a time from a tap until the wipe has gone (at most 6 s): when `screen`
  // became the current screen, when `ready` first held, when the wipe's sound marked the opening.
  Timeline Follow(const std::string& screen, const std::function<bool()>& ready) {
    Timeline t;
    Value({{"cmd", "sounds"}});
    for (int frame = 1; frame <= 360; ++frame) {
      Step(1);
      const double now = frame * kFrame;
      json ui = Ui();
      if (t.switched < 0 && ui["currentUIName"] == screen) t.switched = now;
      if (t.ready < 0 && ready()) t.ready = now;
      for (auto& s : Value({{"cmd", "sounds"}}))
        if (t.opens < 0 && s.value("clip", "") == "TRANSITION") t.opens = now;
      if (t.opens >= 0 && !ui["screens"].value("Transition", true)) {
        t.gone = now;
        break;
      }
    }
    return t;
  }
  static void ExpectTheWipesOwnTimes(const Timeline& t, const std::string& what) {
    // A wait resumes on the first frame that reaches it: up to two frames late, never early.
    EXPECT_NEAR(t.switched, 1.5, 2 * kFrame) << what;
    EXPECT_NEAR(t.opens, 3.0, 3 * kFrame) << what;
    EXPECT_NEAR(t.gone, 3.8, 4 * kFrame) << what;
    EXPECT_GE(t.ready, 0.0) << what;
    EXPECT_LT(t.ready, t.opens) << what;
  }
  bool BoardDealt() { return Board()["allGoods"].get<int>() > 0; }
  bool MenuUp() { return Value({{"cmd", "menu"}})["shown"].get<bool>() && !Shown("IngameUI"); }
  void PlayFromHome() {
    WaitMs(1000);
    TapOk("MenuUI/Pages/HomePage/PlayHolder/PlayBtn");
  }
};

TEST_F(ScreenChangeTiming, PlayLeadsToTheDealtLevelInTheWipesTime) {
  PlayFromHome();
  ExpectTheWipesOwnTimes(Follow("IngameUI", [this] { return BoardDealt(); }), "play");
}

TEST_F(ScreenChangeTiming, ContinueAfterAWinLeadsHomeInTheWipesTime) {
  PlayFromHome();
  WaitMs(4000);
  WinToWellDone();
  WaitMs(1500);  // the card's show
  TapOk("WellDoneUI/board/ConfirmBtn");
  ExpectTheWipesOwnTimes(Follow("MenuUI", [this] { return MenuUp(); }), "continue");
}

TEST_F(ScreenChangeTiming, QuittingAndGivingUpLeadHomeInTheWipesTime) {
  PlayFromHome();
  WaitMs(4000);
  TapOk("IngameUI/TopBar/SettingBtn");
  WaitMs(600);
  TapOk("IngameUI/TopBar/ExitBtn");
  WaitMs(800);
  TapOk("ConfirmExitUI/board/ConfirmBtn");
  ExpectTheWipesOwnTimes(Follow("MenuUI", [this] { return MenuUp(); }), "quit");

  SetKey("life", 5);
  PlayFromHome();
  WaitMs(4000);
  Value({{"cmd", "show_ui"}, {"name", "TimeUpUI"}, {"dialog", true}});
  WaitMs(800);
  TapOk("TimeUpUI/board/ExitLevelBtn");
  ExpectTheWipesOwnTimes(Follow("MenuUI", [this] { return MenuUp(); }), "give up");
}

}  // namespace
}  // namespace qm::test
