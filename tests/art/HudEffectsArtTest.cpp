// The HUD's animations: each data plays under the name the HUD sets, draws something through the
// canvas renderer's effect kinds at every point of its animation, and stays inside its place; the
// lock cover's part kinds draw nothing, as the lock's own meshes show those parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SkeletonEffect2D.h"
#include "game/scenes/art/HudEffectsArt.h"

namespace qm {
namespace {

struct Case {
  const char* what;
  std::function<std::shared_ptr<const SkeletonData>()> data;
  const char* animation;
  bool loop;
  float reach;  // no shape's centre farther than this from the origin, in canvas units
};

TEST(HudEffectsArt, EveryAnimationDrawsInsideItsPlace) {
  const std::vector<Case> cases = {
      {"banner", HudEffectsArt::CompletionBanner, "animation", false, 520},
      {"fireworks", HudEffectsArt::Fireworks, "animation", false, 500},
      {"frost", [] { return HudEffectsArt::FreezeFrost(); }, "animation", true, 1110},
      {"flame", HudEffectsArt::ComboFlame, "animation", true, 120},
      {"flare", HudEffectsArt::ComboFlare, "animation", false, 330},
      {"sparkle", HudEffectsArt::BoosterSparkle, "a", false, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = c.data();
    ASSERT_TRUE(data);
    const SkeletonData::Animation* a = data->FindAnimation(c.animation);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->loop, c.loop);
    EXPECT_GT(a->duration, 0.0f);
    for (float t : {0.1f, 0.5f, 0.9f}) {
      std::vector<EffectShape> shapes;
      SkeletonEffect2D::Shapes(a->effect, t, 1.0f, glm::vec4(1.0f), 100.0f, shapes);
      EXPECT_FALSE(shapes.empty()) << "t=" << t;
      for (const EffectShape& s : shapes) {
        EXPECT_LE(glm::length(s.offset), c.reach) << "t=" << t;
        EXPECT_GE(s.size, 0.0f);
        EXPECT_GT(s.aspect, 0.0f);
      }
    }
  }
}

TEST(HudEffectsArt, FrostKeepsTheMiddleOfTheBoardClear) {
  const glm::vec2 canvas(1080, 1920);
  auto data = HudEffectsArt::FreezeFrost(canvas);
  std::vector<EffectShape> shapes;
  SkeletonEffect2D::Shapes(data->FindAnimation("animation")->effect, 0.3f, 1.0f, glm::vec4(1.0f), 0, shapes);
  for (const EffectShape& s : shapes) {
    // Every shape's near edge lies within a fifth of the canvas from a side.
    const glm::vec2 half(s.size * s.aspect * 0.5f, s.size * 0.5f);
    const glm::vec2 fromSide = canvas * 0.5f - (glm::abs(s.offset) + half);
    EXPECT_LT(std::min(fromSide.x, fromSide.y), canvas.x * 0.2f) << s.offset.x << "," << s.offset.y;
  }
}

TEST(HudEffectsArt, LockPartKindsAreLeftToTheLocksMeshes) {
  for (const char* kind : {"whole", "chainBreak", "glassShatter", "padlockBreak"}) {
    std::vector<EffectShape> shapes;
    SkeletonEffect2D::Shapes({kind, glm::vec4(1.0f), {}}, 0.5f, 1.0f, glm::vec4(1.0f), 1.0f, shapes);
    EXPECT_TRUE(shapes.empty()) << kind;
  }
}

}  // namespace
}  // namespace qm
