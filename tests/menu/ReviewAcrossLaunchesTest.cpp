// The rating card across launches, as the stores' review services pace it: after "Not now" not
// again for 30 days, and never again once the player has rated.
#include <gtest/gtest.h>

#include "tests/bridge/Launches.h"

namespace qm::test {
namespace {

class ReviewAcrossLaunches : public Launches {
 protected:
  // A launch past the fifth onto the home page; true when the rating card came up.
  bool CardAtLaunch(const DateTime& when) {
    SetClock(when);
    Launch([this] { Value({{"cmd", "ads"}, {"kind", "app_open"}, {"fill", false}}); });
    WaitMs(2500);  // the opening wipe and the review service's two steps
    return Value({{"cmd", "ui"}})["screens"].value("ReviewCard", false);
  }
  void Answer(const std::string& button) {
    ASSERT_TRUE(Ask({{"cmd", "tap"}, {"path", "Canvas/ReviewCard/board/" + button}})["ok"]) << button;
    WaitMs(500);
  }
};

TEST_F(ReviewAcrossLaunches, NotNowHoldsTheCardOffForThirtyDaysAndARatingForGood) {
  Launch();
  Set("unlockedLevel", 5);  // a player past the first levels opens on the home page
  Set("openGameTime", 6);
  Quit();
  const DateTime first(2026, 12, 23, 10, 0, 0);
  ASSERT_TRUE(CardAtLaunch(first));
  Answer("CloseBtn");  // "Not now"
  Quit();
  EXPECT_FALSE(CardAtLaunch(first.AddDays(1)));
  Quit();
  EXPECT_FALSE(CardAtLaunch(first.AddDays(29)));
  Quit();
  ASSERT_TRUE(CardAtLaunch(first.AddDays(31)));
  Answer("Star4");
  Quit();
  EXPECT_FALSE(CardAtLaunch(first.AddDays(62)));
  Quit();
  EXPECT_FALSE(CardAtLaunch(first.AddDays(400)));
}

}  // namespace
}  // namespace qm::test
