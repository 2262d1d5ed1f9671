// The daily calendar: the first claim and the 24-hour wait, claims across calendar days with the
// local clock apart from UTC, each day's reward once and doubled by advert, the week's end and a
// broken saved day, and claims that must not pay (a second one inside the wait, an advert watched
// after the claim was taken, the button lock letting the buttons back).
#include <gmock/gmock.h>

#include "engine/time/DateTime.h"
#include "game/progression/LifeController.h"
#include "game/services/AdsManager.h"
#include "tests/menu/PagesFixture.h"

namespace qm::test {
namespace {

class DailyReward : public PagesFixture {
 protected:
  void Claim() {
    TapOk(std::string(kDaily) + "ClaimBtn");
    WaitMs(500);
  }
  void ClaimDoubled() {
    TapOk(std::string(kDaily) + "ClaimX2Btn");
    WaitMs(1300);  // the advert plays, then pays at the end of its frame
  }
  struct Stock {
    int hammer, gold, life, freeze;
  };
  Stock Read() { return {Key("hammer"), Key("gold"), Key("life"), Key("freeze")}; }
};

TEST_F(DailyReward, TheFirstClaimPaysAHammerAndOpensTheNextOne24HoursLater) {
  Clock("2026-03-02 09:00:00", "2026-03-02 17:00:00");
  ShowMenu();
  json d = Daily();
  EXPECT_TRUE(d["dot"]) << "never claimed";
  EXPECT_EQ(d["countdown"], "Take your reward");
  OpenDaily();
  d = Daily();
  ASSERT_EQ(d["tiles"].size(), 7u);
  EXPECT_EQ(d["tiles"][5]["amount"], "x30'");
  EXPECT_EQ(d["tiles"][0]["icon"], "DailyHammer");
  EXPECT_EQ(d["tiles"][1]["icon"], "DailyGold");
  EXPECT_EQ(d["tiles"][5]["icon"], "DailyUnlimited");
  EXPECT_EQ(d["tiles"][6]["dayText"], "Day 7");
  const int hammer = Key("hammer");
  Clips();
  Claim();
  EXPECT_THAT(Clips(), ::testing::Contains("DAILY"));
  EXPECT_EQ(Key("hammer"), hammer + 1);
  EXPECT_EQ(Key("daily"), 1);
  // Local time (a few seconds of menu and dialog have passed), in the fixed form.
  const std::string claimed = KeyJson("lastLoginDate").get<std::string>();
  EXPECT_THAT(claimed, ::testing::MatchesRegex("2026-03-02 09:00:0[0-9]"));
  d = Daily();
  EXPECT_TRUE(d["tiles"][0]["claimed"]);
  EXPECT_TRUE(d["tiles"][0]["spark"]);
  EXPECT_FALSE(d["dot"]);
  EXPECT_FALSE(d["claimEnabled"]);
  EXPECT_FALSE(d["claimX2Enabled"]) << "the 400 ms lock gives back only what is open";
  EXPECT_EQ(d["countdown"], "23h:59m:59s");
  EXPECT_FALSE(Tap(std::string(kDaily) + "ClaimBtn"));
  // The countdown runs with the clock and the claim opens at 24 hours.
  Clock(DateTime::Parse(claimed)->AddHours(24).AddSeconds(-2).ToSortableString());
  WaitMs(100);
  EXPECT_EQ(Daily()["countdown"], "00h:00m:01s");
  WaitMs(2100);
  d = Daily();
  EXPECT_TRUE(d["open"]);
  EXPECT_TRUE(d["claimEnabled"]);
  EXPECT_TRUE(d["dot"]);
  EXPECT_EQ(d["countdown"], "Take your reward");
}

TEST_F(DailyReward, ClaimsFollowTheLocalCalendar) {
  struct Case {
    const char* claimed;
    const char* visit;
    const char* utc;  // the same moment in UTC, hours apart from local
    bool open;
    const char* countdown;
  };
  const Case cases[] = {
      {"2026-03-02 23:00:00", "2026-03-03 08:00:00", "2026-03-03 16:00:00", false, "15h:00m:00s"},
      {"2026-03-02 23:00:00", "2026-03-04 00:30:00", "2026-03-03 15:30:00", true, "Take your reward"},
      {"2026-03-02 10:00:00", "2026-03-04 09:00:00", "2026-03-04 01:00:00", true, "Take your reward"},
      // Past 24 hours on the next calendar day: open, and the dot says so.
      {"2026-03-02 10:00:00", "2026-03-03 15:00:00", "2026-03-03 23:00:00", true, "Take your reward"},
      // A claim date ahead of the clock (turned back): closed until 24 hours after it.
      {"2026-03-05 10:00:00", "2026-03-04 10:00:00", "2026-03-04 18:00:00", false, "48h:00m:00s"},
  };
  for (const Case& c : cases) {
    SetKey("lastLoginDate", c.claimed);
    Clock(c.visit, c.utc);
    ShowMenu(100);
    json d = Daily();
    EXPECT_EQ(d["open"], c.open) << c.claimed << " -> " << c.visit;
    EXPECT_EQ(d["dot"], c.open) << c.claimed << " -> " << c.visit;
    EXPECT_EQ(d["countdown"], c.countdown) << c.claimed << " -> " << c.visit;
  }
}

TEST_F(DailyReward, EachDayPaysItsRewardOnceOrDoubledAfterTheAdvert) {
  struct Case {
    int day;
    Stock add;  // for a multiplier of 1
    int unlimitedMinutes;
  };
  const Case cases[] = {{1, {1, 0, 0, 0}, 0},  {2, {0, 100, 0, 0}, 0}, {3, {0, 0, 3, 0}, 0},
                        {4, {0, 0, 0, 1}, 0},  {5, {0, 200, 0, 0}, 0}, {6, {0, 0, 0, 0}, 30},
                        {7, {1, 100, 0, 1}, 0}};
  OpenDaily();
  for (int m : {1, 2}) {
    for (const Case& c : cases) {
      SetKey("daily", c.day - 1);
      SetKey("lastLoginDate", "2026-01-01 10:00:00");
      SetKey("life", 1);
      SetKey("lifeRegainDates", json(std::vector<std::string>(
                                    4, LifeController::DateText(LifeController::UtcNow().AddSeconds(3000)))));
      SetKey("isUnlimitedLife", false);
      SetKey("unlimitedDate", "");
      CloseDaily();
      OpenDaily();
      const Stock before = Read();
      m == 1 ? Claim() : ClaimDoubled();
      const Stock after = Read();
      EXPECT_EQ(after.hammer - before.hammer, m * c.add.hammer) << "day " << c.day << " x" << m;
      EXPECT_EQ(after.gold - before.gold, m * c.add.gold) << "day " << c.day << " x" << m;
      EXPECT_EQ(after.life - before.life, m * c.add.life) << "day " << c.day << " x" << m;
      EXPECT_EQ(after.freeze - before.freeze, m * c.add.freeze) << "day " << c.day << " x" << m;
      EXPECT_EQ(Key("daily"), c.day);
      if (c.add.gold) {
        EXPECT_EQ(Menu()["counters"]["gold"], fmt::format("{}", after.gold));
      }
      if (c.add.life) {
        EXPECT_EQ(Menu()["counters"]["life"], fmt::format("{}", after.life));
      }
      EXPECT_EQ(KeyJson("isUnlimitedLife").get<bool>(), c.unlimitedMinutes > 0) << "day " << c.day;
      if (c.unlimitedMinutes) {
        const double left = LifeController::Find()->UnlimitedTimeRemaing();
        EXPECT_NEAR(left, 60.0 * c.unlimitedMinutes * m, 5.0) << "x" << m;
        LifeController::Find()->DisableUnlimitedLifeCooldown();
      }
    }
  }
}

TEST_F(DailyReward, AClaimThatIsNotOpenPaysNothing) {
  OpenDaily();
  // The doubled claim's advert, closed early: its grant is the one replayed below.
  Value({{"cmd", "ads"}, {"kind", "rewarded"}, {"choice", "close"}});
  TapOk(std::string(kDaily) + "ClaimX2Btn");
  WaitMs(1500);
  Claim();
  const Stock before = Read();
  // The doubled claim's reward arriving after the claim was taken.
  Value({{"cmd", "log"}});
  GameManager::Instance()->Ads->RewardAgain("reward_daily");
  WaitMs(200);
  // And the buttons' lock ending does not let a second claim through.
  TapOk("DailyRewardUI/board/CloseBtn");
  WaitMs(600);
  OpenDaily();
  EXPECT_FALSE(Tap(std::string(kDaily) + "ClaimBtn"));
  EXPECT_FALSE(Tap(std::string(kDaily) + "ClaimX2Btn"));
  const Stock after = Read();
  EXPECT_EQ(after.gold, before.gold);
  EXPECT_EQ(after.hammer, before.hammer);
  EXPECT_EQ(Key("daily"), 1);
}

TEST_F(DailyReward, TheWeekStartsAgainAfterDaySevenAndAMissedWeekKeepsTheDay) {
  // The week done: the calendar starts again at day 1 with no ticks when it first opens.
  SetKey("daily", 7);
  SetKey("lastLoginDate", "2026-01-01 10:00:00");
  OpenDaily();
  EXPECT_EQ(Key("daily"), 0);
  const json restarted = Daily();
  for (auto& tile : restarted["tiles"]) EXPECT_FALSE(tile["claimed"]);
  CloseDaily();
  // Ten days away in mid-week: the next day of the cycle, not day 1.
  SetKey("daily", 3);
  SetKey("lastLoginDate", "2026-01-01 10:00:00");
  OpenDaily();
  const int freeze = Key("freeze");
  Claim();
  EXPECT_EQ(Key("daily"), 4);
  EXPECT_EQ(Key("freeze"), freeze + 1);
  CloseDaily();
  // A saved day outside the week while the calendar is up: saved as 0 first, day 1 paid.
  for (int broken : {9, -2}) {
    SetKey("daily", broken);
    SetKey("lastLoginDate", "2026-01-01 10:00:00");
    OpenDaily();
    const int hammer = Key("hammer");
    Claim();
    EXPECT_EQ(Key("daily"), 1) << broken;
    EXPECT_EQ(Key("hammer"), hammer + 1) << broken;
    CloseDaily();
  }
}

TEST_F(DailyReward, AClaimDateThatIsNotADateLeavesTheClaimOpenAndSaysWhere) {
  SetKey("lastLoginDate", "last tuesday");
  Value({{"cmd", "log"}});
  ShowMenu(100);
  EXPECT_TRUE(Daily()["open"]);
  bool named = false;
  for (auto& l : Value({{"cmd", "log"}}))
    named |= l["level"] == "error" && l["text"].get<std::string>().find("lastLoginDate") != std::string::npos;
  EXPECT_TRUE(named);
  // An older save's other date form is still read.
  SetKey("lastLoginDate", "3/2/2026 11:00:00 PM");
  Clock("2026-03-03 08:00:00");
  ShowMenu(100);
  EXPECT_EQ(Daily()["countdown"], "15h:00m:00s");
}

}  // namespace
}  // namespace qm::test
