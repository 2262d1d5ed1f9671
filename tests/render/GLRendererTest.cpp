/*
 * Checks the OpenGL renderer by drawing small hand-made draw lists offscreen and reading pixels
 * back. A test fills a DrawList with mesh or UI items, renders it, then works out on the CPU which
 * pixel a world or canvas point should land on and compares the colour there. Window and renderer
 * are shared by the whole suite; the fixture restores the surface size before a test, but the
 * static batching mode has to be put back by the test that changes it. Pixel checks compare red,
 * green and blue within a tolerance and ignore alpha.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GLFunctions.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/ShowcaseScene.h"

namespace qm::test {
namespace {

// Moves a freshly built mesh into shared ownership. Draw items that are copied from one another
// then point at the same geometry, as the two boxes in the lighting test do.
std::shared_ptr<const Mesh> Share(Mesh m) { return std::make_shared<Mesh>(std::move(m)); }

class GLRendererTest : public RenderFixture {
 protected:
  // The clear colour is a dark grey rather than black, so a missing mesh (about 75 in summed
  // brightness) can be told from one drawn black.
  static DrawList Scene3D() {
    DrawList list;
    list.has3D = true;
    list.camera = FrontCamera();
    list.camera.clearColor = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
    return list;
  }
  // Leaves has3D at its default and paints black behind the UI, which is the colour the panel and
  // fill tests expect wherever an item leaves a gap.
  static DrawList UiOnly() {
    DrawList list;
    list.letterboxColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return list;
  }
};

TEST_F(GLRendererTest, MeshAppearsAtItsProjectedPositionInItsColour) {
  DrawList list = Scene3D();
  MeshDrawItem box;
  box.mesh = Share(MeshBuilder::Box(glm::vec3(1.0f)));
  box.world = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 1.5f, 0.0f));
  box.color = glm::vec4(0.9f, 0.2f, 0.2f, 1.0f);
  // Unlit, so the item's colour should reach the image unchanged and a tolerance of 3 is enough.
  box.unlit = true;
  list.meshes.push_back(box);
  const FrameImage image = Render(list, "mesh_position");
  ASSERT_EQ(image.width, 360);
  // Aims at the centre of the front face, at z = 0.5. With the camera at z = 10 the distance is
  // 9.5, the visible half height about 3.46 and the half width about 1.95, so the point lands near
  // pixel (272, 181) of the 360 x 640 image.
  const glm::ivec2 at = Project(list.camera, glm::vec3(1.0f, 1.5f, 0.5f), image);
  EXPECT_TRUE(Near(image.At(at.x, at.y), box.color, 3)) << "at " << at.x << "," << at.y;
  // One point mirrored through the centre, to catch a flipped axis, then one just below and one
  // just right of the box, to catch a wrong size or scale.
  for (const glm::vec3& elsewhere :
       {glm::vec3(-1, -1.5f, 0), glm::vec3(1, 0.4f, 0), glm::vec3(1.9f, 1.5f, 0)}) {
    const glm::ivec2 p = Project(list.camera, elsewhere, image);
    EXPECT_TRUE(Near(image.At(p.x, p.y), list.camera.clearColor, 3)) << p.x << "," << p.y;
  }
}

TEST_F(GLRendererTest, BackdropStaysBehindTheBoardWhereverItStands) {
  DrawList list = Scene3D();
  MeshDrawItem box;
  box.mesh = Share(MeshBuilder::Box(glm::vec3(1.0f)));
  box.color = glm::vec4(0.9f, 0.2f, 0.2f, 1.0f);
  box.unlit = true;
  list.meshes.push_back(box);
  // An opaque and a half-transparent backdrop are both tried, since blending must not change which
  // of the two items ends up in front.
  for (float alpha : {1.0f, 0.5f}) {
    MeshDrawItem backdrop;
    backdrop.mesh = Share(MeshBuilder::Quad({40, 60}));
    backdrop.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));  // in front of the box
    backdrop.color = glm::vec4(0.2f, 0.6f, 0.9f, alpha);
    backdrop.backdrop = true;
    // Keeps the box and drops the backdrop of the previous pass, so there is one backdrop per
    // frame.
    list.meshes.resize(1);
    list.meshes.push_back(backdrop);
    const FrameImage image = Render(list, "backdrop");
    EXPECT_TRUE(Near(image.At(image.width / 2, image.height / 2), box.color, 3)) << "alpha " << alpha;
    // At alpha 0.5 the backdrop mixes evenly with the clear colour: (0.1, 0.1, 0.1) and (0.2, 0.6,
    // 0.9) give (0.15, 0.35, 0.5). Pixel (10, 10) is far outside the box, which reaches about 46
    // pixels either side of the centre.
    const glm::vec4 behind =
        alpha < 1.0f ? glm::mix(list.camera.clearColor, backdrop.color, alpha) : backdrop.color;
    EXPECT_TRUE(Near(image.At(10, 10), glm::vec4(glm::vec3(behind), 1), 3)) << "alpha " << alpha;
  }
}

TEST_F(GLRendererTest, FaceTowardsTheLightIsBrighterThanFaceTurnedAwayAndTintMultiplies) {
  DrawList list = Scene3D();
  MeshDrawItem box;
  box.mesh = Share(MeshBuilder::Box(glm::vec3(2.0f)));
  // Turned 45 degrees so one side faces the key light (which comes from the left) and one faces away.
  box.world = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
  box.color = glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
  list.meshes.push_back(box);
  MeshDrawItem shaded = box;  // a good standing in a layer behind: tinted black
  // The shift is applied after the rotation, so this copy keeps the same faces towards the light.
  // At 3.2 units down, its top at -2.2 stays clear of the first box, whose bottom is at -1.
  shaded.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, -3.2f, 0)) * box.world;
  shaded.color = glm::vec4(0, 0, 0, 1);
  list.meshes.push_back(shaded);
  const FrameImage image = Render(list, "lit_faces");
  // The turned box has an upright edge nearest the camera at x = 0, so a point left of it samples
  // one side face and its mirror image samples the other.
  const glm::ivec2 left = Project(list.camera, glm::vec3(-0.7f, 0, 1.0f), image);
  const glm::ivec2 right = Project(list.camera, glm::vec3(0.7f, 0, 1.0f), image);
  // Brightness is the sum of three channels, 0 to 765. The far side must therefore exceed 75 + 30
  // = 105, and the lit side must beat it by more than 60.
  const int lit = Brightness(image.At(left.x, left.y)), away = Brightness(image.At(right.x, right.y));
  EXPECT_GT(lit, away + 60) << "lit " << lit << " away " << away;
  EXPECT_GT(away, Brightness(glm::u8vec4(25, 25, 25, 255)) + 30) << "ambient keeps the far side readable";
  // Samples the side that is bright on the first box. A black tint must bring it under 30, which
  // also rules out having hit the background at about 75.
  const glm::ivec2 black = Project(list.camera, glm::vec3(-0.7f, -3.2f, 1.0f), image);
  EXPECT_LT(Brightness(image.At(black.x, black.y)), 30);
}

TEST_F(GLRendererTest, ShadowCasterDarkensTheSurfaceBelowOnlyWhenCasting) {
  DrawList list = Scene3D();
  // Look down onto a floor slab with a box standing on it.
  list.camera.position = glm::vec3(0, 8, 6);
  // The view matrix is stored apart from the position, so it must be rebuilt after the camera
  // moves; otherwise it would still look from (0, 0, 10).
  list.camera.view = glm::lookAt(list.camera.position, glm::vec3(0), glm::vec3(0, 1, 0));
  MeshDrawItem floor;
  floor.mesh = Share(MeshBuilder::Box({6, 0.2f, 6}));
  // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0, where the box's foot
  // stands.
  floor.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0));
  floor.color = glm::vec4(0.9f, 0.9f, 0.9f, 1);
  MeshDrawItem caster;
  caster.mesh = Share(MeshBuilder::Box({1, 1, 1}));
  caster.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0));
  caster.color = glm::vec4(0.3f, 0.6f, 1.0f, 1);
  list.meshes = {floor, caster};
  // A point on the floor just beside the box's foot, inside the blob.
  const glm::vec3 beside(0.0f, 0.0f, 0.56f);
  // Both frames use the same list and camera, and just the caster's flag changes between them. One
  // projected pixel therefore serves for both images, and a difference there comes from the
  // shadow.
  const FrameImage without = Render(list, "shadow_off");
  list.meshes[1].castShadows = true;
  const FrameImage with = Render(list, "shadow_on");
  const glm::ivec2 p = Project(list.camera, beside, with);
  EXPECT_LT(Brightness(with.At(p.x, p.y)), Brightness(without.At(p.x, p.y)) - 20);
  const glm::ivec2 far = Project(list.camera, glm::vec3(2.5f, 0, 2.5f), with);
  EXPECT_NEAR(Brightness(with.At(far.x, far.y)), Brightness(without.At(far.x, far.y)), 3);
}

TEST_F(GLRendererTest, RoundedPanelLeavesCornersOpenAndBorderAndOrderShow) {
  DrawList list = UiOnly();
  const glm::vec4 red(0.9f, 0.1f, 0.1f, 1), white(1.0f), blue(0.1f, 0.2f, 0.9f, 1);
  // Covers x 240 to 840 and y 760 to 1160 on the canvas, where y runs upwards.
  UiDrawItem panel = ShowcasePanel({540, 960}, {600, 400}, red, 120);
  panel.borderWidth = 20;
  panel.borderColor = white;
  list.ui.push_back(panel);
  // A later sibling draws over the earlier one.
  list.ui.push_back(ShowcasePanel({540, 760}, {200, 200}, blue, 0));
  const FrameImage image = Render(list, "panel");
  auto px = [&](glm::vec2 c) {
    const glm::ivec2 p = CanvasPixel(c, image);
    return image.At(p.x, p.y);
  };
  // This point is 4 units in from both edges, so a square corner would cover it. With a radius of
  // 120 the arc's centre is 116 units away on each axis, about 164 in all, which leaves the point
  // outside the panel.
  EXPECT_TRUE(Near(px({540 - 296, 960 + 196}), glm::vec4(0, 0, 0, 1), 3)) << "corner shows what is behind";
  EXPECT_TRUE(Near(px({540, 1000}), red, 3)) << "centre filled";
  // 10 units in from the left edge is the middle of the 20-unit border.
  EXPECT_TRUE(Near(px({540 - 290, 960}), white, 3)) << "border on the edge";
  // y = 770 lies within the red panel's bottom border, so the later panel has to cover the border
  // as well as the fill.
  EXPECT_TRUE(Near(px({540, 770}), blue, 3)) << "later sibling on top";
}

TEST_F(GLRendererTest, FillAmountCutsHorizontalVerticalAndRadialFills) {
  DrawList list = UiOnly();
  const glm::vec4 green(0.1f, 0.8f, 0.2f, 1), black(0, 0, 0, 1);
  // One fill setting with two probe points, given as offsets from the panel centre: one that must
  // be painted and one that must stay empty.
  struct Case {
    UiFillMethod method;
    int origin;
    glm::vec2 centre;
    glm::vec2 filled, empty;  // offsets from the centre
  };
  // The centres sit in two columns and three rows 540 and 600 units apart. Panels of 400 x 400
  // cannot overlap there, so one frame tests them all. For the Radial90 case the pivot is the
  // corner at (-200, -200): the filled probe lies (50, 350) from it, about 8 degrees off the
  // vertical and inside the 45 degrees that half a fill sweeps, while the empty probe at (350, 50)
  // is about 82 degrees round.
  const Case cases[] = {
      {UiFillMethod::Horizontal, 0, {270, 1500}, {-100, 0}, {100, 0}},
      {UiFillMethod::Horizontal, 1, {810, 1500}, {100, 0}, {-100, 0}},
      {UiFillMethod::Vertical, 0, {270, 900}, {0, -100}, {0, 100}},
      // Radial from the bottom, clockwise: a quarter reaches round to the left.
      {UiFillMethod::Radial360, 0, {810, 900}, {-100, -60}, {100, -60}},
      // Round the bottom-left corner, clockwise from the top edge: half covers the upper-left wedge.
      {UiFillMethod::Radial90, 0, {270, 300}, {-150, 150}, {150, -150}},
      // Round the bottom edge's middle, clockwise from the left: half covers the left half.
      {UiFillMethod::Radial180, 0, {810, 300}, {-120, 50}, {120, 50}},
  };
  for (const Case& c : cases) {
    UiDrawItem item = ShowcasePanel(c.centre, {400, 400}, green, 0);
    item.fillMethod = c.method;
    item.fillOrigin = c.origin;
    // A quarter for the full circle and a half for the rest, so that the two probes fall on
    // opposite sides of the cut.
    item.fillAmount = c.method == UiFillMethod::Radial360 ? 0.25f : 0.5f;
    item.fillClockwise = true;
    list.ui.push_back(item);
  }
  UiDrawItem none = ShowcasePanel({540, 1850}, {100, 100}, green, 0);
  none.fillMethod = UiFillMethod::Horizontal;
  none.fillAmount = 0.0f;
  list.ui.push_back(none);
  const FrameImage image = Render(list, "fills");
  for (const Case& c : cases) {
    const glm::ivec2 f = CanvasPixel(c.centre + c.filled, image), e = CanvasPixel(c.centre + c.empty, image);
    EXPECT_TRUE(Near(image.At(f.x, f.y), green, 3)) << "method " << int(c.method) << " origin " << c.origin;
    EXPECT_TRUE(Near(image.At(e.x, e.y), black, 3)) << "method " << int(c.method) << " origin " << c.origin;
  }
  const glm::ivec2 z = CanvasPixel({540, 1850}, image);
  EXPECT_TRUE(Near(image.At(z.x, z.y), black, 3)) << "fill 0 draws nothing";
}

TEST_F(GLRendererTest, SlicedImageKeepsItsCornersAndStretchesItsMiddle) {
  // A 16 x 16 picture: a 4-pixel red frame round a green middle.
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Columns and rows 0 to 3 and 12 to 15 form the frame, leaving 8 x 8 green pixels in the
      // middle.
      const bool frame = x < 4 || y < 4 || x >= 12 || y >= 12;
      uint8_t* p = &px[size_t(y * 16 + x) * 4];
      p[0] = frame ? 255 : 0;
      p[1] = frame ? 0 : 255;
      p[2] = 0;
      p[3] = 255;
    }
  }
  auto texture = std::make_shared<Texture>(16, 16, std::move(px));
  DrawList list = UiOnly();
  // The white tint lets the texture's own colours through.
  UiDrawItem item = ShowcasePanel({540, 960}, {800, 600}, glm::vec4(1.0f), 0);
  item.kind = UiDrawItem::Kind::Image;
  item.texture = texture;
  item.sliceBorder = glm::vec4(4.0f);
  item.sliceScale = 10.0f;  // the 4-pixel frame shows 40 canvas units wide
  list.ui.push_back(item);
  const FrameImage image = Render(list, "sliced");
  auto px2 = [&](glm::vec2 c) {
    const glm::ivec2 p = CanvasPixel(c, image);
    return image.At(p.x, p.y);
  };
  const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
  // The checks tell slicing from plain stretching. A stretched picture would show its frame 4/16
  // of 800 = 200 units wide, so the point 70 units in from the left would be red; sliced, the
  // frame ends at 40 and that point is green. The tolerance of 40 admits a slight mix of the two
  // colours near the border.
  EXPECT_TRUE(Near(px2({540 - 400 + 15, 960 + 300 - 15}), red, 40)) << "corner";
  EXPECT_TRUE(Near(px2({540, 960 - 300 + 15}), red, 40)) << "bottom edge keeps its width";
  EXPECT_TRUE(Near(px2({540 - 400 + 70, 960}), green, 40)) << "middle stretched right up to the border";
  EXPECT_TRUE(Near(px2({540, 960}), green, 3));
}

TEST_F(GLRendererTest, TextDrawsInkInsideItsRectOnTheAlignedSide) {
  DrawList list = UiOnly();
  // A white sheet over the whole canvas, so that dark pixels can come from the label alone.
  list.ui.push_back(ShowcasePanel({540, 960}, {1080, 1920}, glm::vec4(1.0f), 0));
  const glm::vec2 rectCentre(540, 1200), rectSize(900, 160);
  list.ui.push_back(ShowcaseLabel("Level 12", rectCentre, rectSize, 90, glm::vec4(0.1f, 0.1f, 0.2f, 1),
                                  TextAnchor::MiddleLeft));
  const FrameImage image = Render(list, "text");
  // Count dark pixels inside the rect, per half, and outside it.
  const glm::ivec2 lo = CanvasPixel(rectCentre + glm::vec2(-rectSize.x, rectSize.y) * 0.5f, image);
  const glm::ivec2 hi = CanvasPixel(rectCentre + glm::vec2(rectSize.x, -rectSize.y) * 0.5f, image);
  int leftInk = 0, rightInk = 0, outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // White sums to 765 and full ink to about 102. Edge pixels that are mostly white stay above
      // 200 and are not counted.
      if (Brightness(image.At(x, y)) > 200) continue;
      const bool inside = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
      if (!inside) {
        ++outside;
      } else if (x < (lo.x + hi.x) / 2) {
        ++leftInk;
      } else {
        ++rightInk;
      }
    }
  }
  EXPECT_GT(leftInk, 200);
  EXPECT_EQ(rightInk, 0) << "left-aligned text of this length stays in the left half";
  EXPECT_EQ(outside, 0);
}

TEST_F(GLRendererTest, LetterboxKeepsTheCanvasAspectInsideAWideSurface) {
  // A surface wider than 9:16: the canvas fills the full height, centred, with bars at the sides.
  renderer()->SetSurfaceSize(360, 400);
  DrawList list = UiOnly();
  list.letterboxColor = glm::vec4(0, 0, 1, 1);
  list.ui.push_back(ShowcasePanel({540, 960}, {1080, 1920}, glm::vec4(1, 0, 0, 1), 0));
  FrameImage image = Render(list, "letterbox");
  // 400 x 9 / 16 = 225. The capture holds the canvas area without the bars, so the bars have to be
  // read from the framebuffer below.
  EXPECT_EQ(image.width, 225);
  EXPECT_EQ(image.height, 400);
  EXPECT_TRUE(Near(image.At(1, 1), glm::vec4(1, 0, 0, 1), 3));
  EXPECT_TRUE(Near(image.At(223, 398), glm::vec4(1, 0, 0, 1), 3));
  // Each bar is about 67 pixels wide, so x = 20 is in the left bar and x = 180 in the canvas.
  // Starting from zeros, a read that wrote nothing would fail the checks for 255.
  uint8_t bar[4] = {0, 0, 0, 0}, inside[4] = {0, 0, 0, 0};
  gl::ReadPixels(20, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  gl::ReadPixels(180, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
  EXPECT_EQ(bar[2], 255);
  EXPECT_EQ(bar[0], 0);
  EXPECT_EQ(inside[0], 255);
}

TEST_F(GLRendererTest, CapturePngWritesTheFrameAsARealPng) {
  DrawList list = UiOnly();
  list.ui.push_back(ShowcasePanel({540, 960}, {1080, 1920}, glm::vec4(0.2f, 0.6f, 0.4f, 1), 0));
  renderer()->Draw(list);
  const std::string path = ::testing::TempDir() + "/qm_capture.png";
  ASSERT_TRUE(renderer()->CapturePng(path));
  int w = 0, h = 0, n = 0;
  // Asks for four channels whatever the file stores, which the index arithmetic below depends on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 640);
  // Green of the centre pixel, row 320 and column 180: 0.6 x 255 = 153.
  EXPECT_NEAR(data[(320 * 360 + 180) * 4 + 1], 153, 2);
  stbi_image_free(data);
  std::filesystem::remove(path);
  EXPECT_FALSE(renderer()->CapturePng("/nonexistent-dir/x.png"));
}

TEST_F(GLRendererTest, ShowcaseFrameHasTheBoardAndTheHud) {
  ShowcaseAssets assets;
  DrawList list;
  BuildShowcase(list, assets);
  const FrameImage image = Render(list, "showcase");
  ASSERT_FALSE(image.Empty());
  // The timer pill's red and the bar's white are where the HUD puts them.
  const glm::ivec2 pill = CanvasPixel({480, 1800}, image);
  EXPECT_TRUE(Near(image.At(pill.x, pill.y), glm::vec4(0.98f, 0.42f, 0.45f, 1), 6));
  EXPECT_GT(renderer()->LastStats().meshes, 60);
  // The goods of a kind share one instanced draw, and a second frame merges the still scenery:
  // fewer draws, the same picture as every item drawn on its own.
  GLRenderer::SetDrawBatching(GLRenderer::Batching::Off);
  const FrameImage plain = Render(list);
  // Taken now, because the statistics describe the last frame and the next Render replaces them.
  const int plainDraws = renderer()->LastStats().drawCalls;
  GLRenderer::SetDrawBatching(GLRenderer::Batching::On);
  // A first frame with batching on, whose image is not used; the one after it is the one measured.
  Render(list);
  const FrameImage batched = Render(list);
  EXPECT_LT(renderer()->LastStats().drawCalls, plainDraws / 2);
  // The mode is static and would carry over into later tests. It is reset before the ASSERT, which
  // could end the test early.
  GLRenderer::SetDrawBatching(GLRenderer::Batching::Auto);
  ASSERT_EQ(batched.rgba.size(), plain.rgba.size());
  // Counts bytes, not pixels: 360 x 640 x 4 = 921600 bytes, so fewer than 921 may be off by more
  // than 2.
  size_t differ = 0;
  for (size_t i = 0; i < plain.rgba.size(); ++i)
    differ += std::abs(int(plain.rgba[i]) - int(batched.rgba[i])) > 2;
  EXPECT_LT(differ, plain.rgba.size() / 1000) << "of " << plain.rgba.size();
}

}  // namespace
}  // namespace qm::test
