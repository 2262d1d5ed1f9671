/*
 * Checks how TextLayout turns a string, a style and a rectangle into glyph quads, a block size, a
 * line count and a font size. The tests work on those results alone, without a renderer. They
 * measure real glyphs, so the fixture skips them when either font style cannot be had.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace qm {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Font::Get(FontStyle::Regular) || !Font::Get(FontStyle::Bold))
      GTEST_SKIP() << "DejaVu fonts not installed";
  }
  // Relies on corner 0 being the lower left of a quad and corner 2 the upper right. Without quads
  // the start value of 1e9 comes back, so check the quad count first.
  static glm::vec2 Min(const TextLayoutResult& r) {
    glm::vec2 m(1e9f);
    for (const GlyphQuad& q : r.quads) m = glm::min(m, q.corners[0]);
    return m;
  }
  static glm::vec2 Max(const TextLayoutResult& r) {
    glm::vec2 m(-1e9f);
    for (const GlyphQuad& q : r.quads) m = glm::max(m, q.corners[2]);
    return m;
  }
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  TextStyle style;
  style.fontSize = 40;
  style.wrap = false;
  const glm::vec2 rect(600, 200);
  struct Case {
    TextAnchor align;
    int col, row;  // 0 left/upper, 1 centre, 2 right/lower
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                        Case{TextAnchor::LowerRight, 2, 2}, Case{TextAnchor::UpperRight, 2, 0}}) {
    style.align = c.align;
    const TextLayoutResult r = TextLayout::Build("Hello", style, rect);
    ASSERT_EQ(r.quads.size(), 5u);
    const glm::vec2 centre = (Min(r) + Max(r)) * 0.5f;
    const float expectX = c.col == 0 ? r.size.x / 2 : c.col == 1 ? rect.x / 2 : rect.x - r.size.x / 2;
    // y grows upwards, so the upper row is measured down from rect.y: a block 40 high in the 200
    // high rectangle is centred at 180, and at 20 in the lower row.
    const float expectY = c.row == 0 ? rect.y - r.size.y / 2 : c.row == 1 ? rect.y / 2 : r.size.y / 2;
    // Glyph boxes carry the distance-field margin, so allow a little slack.
    EXPECT_NEAR(centre.x, expectX, 12.0f) << int(c.align);
    EXPECT_NEAR(centre.y, expectY, 14.0f) << int(c.align);
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndHonoursNewlines) {
  TextStyle style;
  style.fontSize = 40;
  const TextLayoutResult narrow = TextLayout::Build("Not enough gold!", style, {200, 400});
  EXPECT_GE(narrow.lineCount, 2);
  EXPECT_LE(narrow.size.x, 200.5f);
  // 3 + 6 + 5 characters without the two spaces.
  EXPECT_EQ(narrow.quads.size(), 14u) << "spaces draw nothing";
  // Far wider than the text needs, so the second line can come only from the newline.
  const TextLayoutResult broken = TextLayout::Build("a\nb", style, {1000, 400});
  EXPECT_EQ(broken.lineCount, 2);
  style.wrap = false;
  EXPECT_EQ(TextLayout::Build("Not enough gold!", style, {200, 400}).lineCount, 1);
}

TEST_F(TextLayoutTest, AutoSizeShrinksToFitButNotBelowTheMinimum) {
  TextStyle style;
  style.fontSize = 80;
  style.wrap = false;
  style.autoSize = true;
  style.minSize = 20;
  const TextLayoutResult fit = TextLayout::Build("Well done!", style, {300, 100});
  EXPECT_LT(fit.fontSize, 80.0f);
  EXPECT_LE(fit.size.x, 300.5f);
  // Even at 20 this is wider than 40, and the minimum wins over fitting.
  const TextLayoutResult floor = TextLayout::Build("A very long sentence indeed", style, {40, 100});
  EXPECT_FLOAT_EQ(floor.fontSize, 20.0f);
  // Auto sizing does not enlarge: with room to spare the size stays at 80.
  const TextLayoutResult roomy = TextLayout::Build("Hi", style, {600, 200});
  EXPECT_FLOAT_EQ(roomy.fontSize, 80.0f);
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(TextLayout::DecodeUtf8("A\xE2\x98\x85"), (std::vector<int>{'A', 0x2605}));
  // A lead byte whose continuation is missing gives one replacement character.
  EXPECT_EQ(TextLayout::DecodeUtf8("\xC3"), (std::vector<int>{0xFFFD}));
  TextStyle style;
  EXPECT_TRUE(TextLayout::Build("", style, {100, 100}).quads.empty());
  EXPECT_EQ(TextLayout::Build("\xE2\x98\x85", style, {100, 100}).quads.size(), 1u);
}

}  // namespace
}  // namespace qm
