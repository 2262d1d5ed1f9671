// world_to_screen: the screen point of a good is where a pick touches it, so a script that touches
// the page there picks that good.
#include <gtest/gtest.h>

#include "tests/bridge/GameFixture.h"

namespace qm::test {
namespace {

class WindowCommandsTest : public GameFixture {};

TEST_F(WindowCommandsTest, WorldToScreenOfAGoodIsWherePickTouches) {
  Value({{"cmd", "step"}, {"frames", 60}});
  const nlohmann::json board = Value({{"cmd", "board"}});
  const nlohmann::json& good = board["shelves"][0]["layers"][0][0];
  const nlohmann::json s = Value({{"cmd", "world_to_screen"}, {"position", good["position"]}});
  const nlohmann::json picked = Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", good["spot"]}});
  EXPECT_NEAR(s["x"].get<double>(), picked["screen"][0].get<double>(), 0.5);
  EXPECT_NEAR(s["y"].get<double>(), picked["screen"][1].get<double>(), 0.5);
  EXPECT_GT(s["depth"].get<double>(), 0.0);
}

TEST_F(WindowCommandsTest, WorldToScreenRefusesWhatIsNotAPoint) {
  for (const char* bad : {"[1,2]", "[1,2,\"x\"]", "[]"}) {
    EXPECT_EQ(Error({{"cmd", "world_to_screen"}, {"position", nlohmann::json::parse(bad)}}),
              std::string("world_to_screen: \"position\" must be three numbers [x, y, z], got ") + bad)
        << bad;
  }
  EXPECT_EQ(Error({{"cmd", "world_to_screen"}, {"position", 3}}),
            "world_to_screen: argument \"position\" must be an array, got integer 3");
}

}  // namespace
}  // namespace qm::test
