/*
 * Checks how the portrait canvas is fitted into a window and what the null renderer captures.
 * Neither test needs a GL context.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderer.h"

namespace qm {
namespace {

TEST(Letterbox, FitsThePortraitCanvasCentredInAnyWindow) {
  // The expected values are x, y, width and height in whole pixels. For 1280 x 720 the width is
  // 720 x 9 / 16 = 405 and the left bar is 437.5, cut to 437. A window with no width gives an
  // empty box.
  struct Case {
    int w, h;
    Letterbox expect;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},    // exact aspect: no bars
      {1280, 720, {437, 0, 405, 720}},   // landscape: bars left and right
      {720, 2000, {0, 360, 720, 1280}},  // tall phone: bars top and bottom
      {1, 1, {0, 0, 1, 1}},
      {0, 500, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_EQ(b.x, c.expect.x) << c.w << "x" << c.h;
    EXPECT_EQ(b.y, c.expect.y) << c.w << "x" << c.h;
    EXPECT_EQ(b.width, c.expect.width) << c.w << "x" << c.h;
    EXPECT_EQ(b.height, c.expect.height) << c.w << "x" << c.h;
  }
  const Letterbox wide = Letterbox::Fit(1280, 720);
  // The left edge of the box maps to screen x = 0.
  EXPECT_EQ(wide.WindowToScreen({437, 10}), glm::vec2(0, 10));
  EXPECT_FALSE(wide.Contains({100, 100}));
  EXPECT_TRUE(wide.Contains({640, 360}));
}

TEST(NullRenderer, CapturesAPlainFrameOfTheScreenSize) {
  NullRenderer r(720, 1280);
  DrawList frame;
  frame.has3D = true;
  frame.camera.clearColor = glm::vec4(1, 0, 0, 1);
  r.Draw(frame);
  FrameImage image;
  ASSERT_TRUE(r.Capture(image));
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 1280);
  EXPECT_EQ(image.At(10, 10), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace qm
