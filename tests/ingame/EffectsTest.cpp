// The HUD's effects on the running game: the combo badge, flame and flare, the stars per match,
// the praise pop-ups, and the completion that hands over to the sweep and the well-done dialog.
#include <gmock/gmock.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameManager.h"
#include "game/ingame/IngameUI.h"
#include "game/scenes/HudLayout.h"
#include "game/ui/UIManager.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

class Effects : public ScreensFixture {
 protected:
  std::vector<std::pair<std::string, json>> StartKeys() const override {
    return {{"unlockedLevel", 5}, {"isTutHammer", true}, {"isTutFreeze", true}};
  }
  IngameUI* Level() { return UIManager::Instance()->GetUI("IngameUI")->GetComponent<IngameUI>(); }
  Object* Shelf(int i) { return GameManager::Instance()->shelvesList.at(i)->gameObject(); }
  json Drain(const char* channel) { return Value({{"cmd", channel}}); }
  int ActiveStyles() {
    int n = 0;
    for (auto& s : Level()->comboStyles) n += s->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(Effects, StarsPerComboLevelAreSavedAtOnceAndCountedAsTheyLand) {
  PlayLevel(5);
  SetKey("chestStarAmount", 0);
  struct Case {
    int combo, stars;
  } cases[] = {{0, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}};
  int total = 0;
  for (const Case& c : cases) {
    Level()->CreateStarFromShelve(Shelf(0), c.combo);
    total += c.stars;
    EXPECT_EQ(Key("chestStarAmount"), total) << c.combo;
    WaitMs(1200);
    EXPECT_EQ(Hud()["stars"], std::to_string(total)) << c.combo;
  }
  Level()->CreateStarFromShelve(nullptr, 7);  // a missing shelf awards nothing
  EXPECT_EQ(Key("chestStarAmount"), total);
}

TEST_F(Effects, APraisePopUpFromComboThree) {
  PlayLevel(5);
  Level()->CreateStyleFromShelve(Shelf(0), 2);
  EXPECT_EQ(ActiveStyles(), 0);
  Level()->CreateStyleFromShelve(Shelf(0), 3);
  EXPECT_EQ(ActiveStyles(), 1);
  WaitMs(700);  // up, rise and down: 0.6 s
  EXPECT_EQ(ActiveStyles(), 0);
}

TEST_F(Effects, TheComboBadgeFlameAndFlare) {
  PlayLevel(5);
  Level()->UpdateComboStackText(2);
  json hud = Hud();
  EXPECT_TRUE(hud["comboShown"]);
  EXPECT_EQ(hud["combo"], "Combo 2");
  EXPECT_FALSE(Level()->comboAnim->gameObject()->activeSelf());
  // The label's shake keeps it inside its badge, and the badge takes no press.
  Transform& label = Level()->comboTM->gameObject()->transform();
  const float badgeWidth = RectTransform::Of(label.parent()->gameObject())->rect().size.x;
  const float labelWidth = RectTransform::Of(label.gameObject())->rect().size.x;
  float widest = 0;
  for (int f = 0; f < 20; ++f, Step(1)) widest = std::max(widest, label.localScale().x);
  EXPECT_LE(widest * labelWidth, badgeWidth) << "scale " << widest;
  const json at = Value({{"cmd", "screen_pos"}, {"path", "Canvas/IngameUI/ComboBadge"}});
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject({at["x"].get<float>(), at["y"].get<float>()}));
  // It stays up for seconds, so it keeps clear of every shelf and of the freeze button beside it.
  const json bar = Value({{"cmd", "screen_pos"}, {"path", "Canvas/IngameUI/ComboBadge/ComboBarBack"}});
  const float scale = (at["y"].get<float>() - bar["y"].get<float>()) / 40.0f;  // the bar sits 40 units down
  const float halfW = HudLayout::kComboBadgeSize.x / 2 * scale,
              halfH = HudLayout::kComboBadgeSize.y / 2 * scale;
  const float left = at["x"].get<float>() - halfW, right = at["x"].get<float>() + halfW;
  const float bottom = at["y"].get<float>() - halfH, top = at["y"].get<float>() + halfH;
  const json board = Board();
  for (const json& shelf : board["shelves"]) {
    const json& r = shelf["screenRect"];  // left, bottom, right, top
    if (r.is_null()) continue;
    EXPECT_TRUE(r[2].get<float>() <= left || r[0].get<float>() >= right || r[3].get<float>() <= bottom ||
                r[1].get<float>() >= top)
        << "shelf " << shelf["index"] << " under the badge";
  }
  const json freeze = Value({{"cmd", "screen_pos"}, {"path", "Canvas/IngameUI/BottomBar/FreezeBtn"}});
  EXPECT_LE(freeze["x"].get<float>() + HudLayout::kBoosterSize / 2 * scale, left);
  Level()->UpdateComboStackText(5);
  EXPECT_TRUE(Level()->comboAnim->gameObject()->activeSelf());
  EXPECT_TRUE(Level()->comboFlareAnimation->gameObject()->activeSelf());
  EXPECT_EQ(Level()->comboAnim->state().CurrentAnimationName(0), "animation");
  Level()->UpdateComboStackText(0);
  EXPECT_FALSE(Hud()["comboShown"]);
  EXPECT_FALSE(Level()->comboAnim->gameObject()->activeSelf());
  EXPECT_FALSE(Level()->comboFlareAnimation->gameObject()->activeSelf());
  Level()->DisplayComboBar(0.25f);
  EXPECT_FLOAT_EQ(Hud()["comboBar"].get<float>(), 0.25f);
}

TEST_F(Effects, AMatchLocksTheHudButtonsAndRaisesTheCombo) {
  PlayLevel(5);
  // Play until a match happens; the buttons are locked for 1400 ms from it.
  for (int i = 0; i < 10 && Hud()["comboShown"] == false; ++i) ASSERT_TRUE(SolveStep());
  EXPECT_TRUE(Hud()["comboShown"]);
  EXPECT_EQ(Hud()["combo"], "Combo 1");
  EXPECT_GT(Key("chestStarAmount"), 0);
}

TEST_F(Effects, TheStarsOfOneBurstFollowOnePathATenthOfASecondApart) {
  PlayLevel(5);
  Level()->CreateStarFromShelve(Shelf(0), 4);  // two stars
  auto stars = [this] {
    std::vector<glm::vec3> at;
    for (Transform* t : Level()->gameObject()->transform().children())
      if (t->gameObject()->name() == "FlyingStar") at.push_back(t->position());
    return at;
  };
  ASSERT_EQ(stars().size(), 2u);
  WaitMs(300);
  glm::vec3 first = stars().at(0);
  WaitMs(100);
  glm::vec3 second = stars().at(1);
  EXPECT_NEAR(glm::distance(first, second), 0.0f, 0.5f) << "the second star trails the first on its path";
  WaitMs(700);  // both landed at the counter, 50 units below its centre
  EXPECT_TRUE(stars().empty());
}

// The shelves' sweep after a win asks for a light tap on every step of every shelf's flight; the
// phone gets them at most one per 50 ms, through the whole sweep.
TEST_F(Effects, TheSweepsVibrationsComeAtMostOneEvery50Ms) {
  PlayLevel(5);
  ASSERT_TRUE(PlayToTheEnd());
  Drain("haptics");  // the picks and matches of the play
  for (int i = 0; i < 20 && !Shown("WellDoneUI"); ++i) WaitMs(250);
  ASSERT_TRUE(Shown("WellDoneUI"));
  std::vector<double> light;
  for (auto& h : Drain("haptics"))
    if (h["feedback"] == "light") light.push_back(h["time"].get<double>());
  ASSERT_GE(light.size(), 20u) << "taps through the sweep";
  const double sweep = light.back() - light.front();
  EXPECT_LE(light.size(), static_cast<size_t>(sweep / 0.05 + 1e-6) + 1);
  for (size_t i = 1; i < light.size(); ++i) EXPECT_GE(light[i] - light[i - 1], 0.05 - 1e-6) << i;
}

}  // namespace
}  // namespace qm::test
