/*
 * Checks three small UI components in a fresh engine by comparing their output with values worked
 * out by hand. ScreenToCanvas gets world points made from known viewport points. WobbleText's
 * moved vertices are compared with a copy of the layout taken just before the update. StatsTracker
 * runs for a set number of frames, because its averages depend on how many samples it has
 * gathered; its second test also hooks a counting renderer into the frame.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenToCanvas.h"
#include "game/ui/StatsTracker.h"
#include "game/ui/WobbleText.h"

namespace qm {
namespace {

struct SmallWidgets : ::testing::Test {
  SmallWidgets() { Log::SetEcho(false); }
  Engine engine;
  // Must stay below `engine`: members are initialised in declaration order, and this one calls the
  // engine.
  Scene& scene = engine.CreateScene("W");
};

TEST_F(SmallWidgets, WorldPointsMapToCanvasPositionsFromItsCentre) {
  Object* camObject = scene.CreateObject("Cam");
  camObject->transform().SetPosition({0, 13.75f, -120});
  auto* cam = camObject->AddComponent<Camera>();
  cam->fieldOfView = 16.5f;
  auto* canvas = RectTransform::Of(scene.CreateObject("Canvas"));
  canvas->sizeDelta = {1080, 1920};
  auto* conv = scene.CreateObject("Helper")->AddComponent<ScreenToCanvas>();
  conv->uiCam = cam;
  conv->m_canvas = canvas;
  Object* target = scene.CreateObject("Target");
  // Expected values are the viewport offset from 0.5 times the canvas size: (0.25, 0.75) gives
  // (-0.25 * 1080, 0.25 * 1920) = (-270, 480). The third viewport number is the depth in front of
  // the camera.
  struct Case {
    glm::vec3 viewport;
    glm::vec2 expected;
  } cases[] = {{{0.5f, 0.5f, 120}, {0, 0}},
               {{0, 0, 120}, {-540, -960}},
               {{1, 1, 120}, {540, 960}},
               {{0.25f, 0.75f, 120}, {-270, 480}}};
  for (const Case& c : cases) {
    // The same camera places the target and converts it back, so the expected numbers don't depend
    // on its position or field of view.
    target->transform().SetPosition(cam->ViewportToWorldPoint(c.viewport));
    glm::vec2 p = conv->convertWorldToCanvasPos(target);
    EXPECT_NEAR(p.x, c.expected.x, 0.05f);
    EXPECT_NEAR(p.y, c.expected.y, 0.05f);
  }
  // A null target gives zero, the same result as a target at the canvas centre.
  EXPECT_EQ(conv->convertWorldToCanvasPos(nullptr), glm::vec2(0));
}

TEST_F(SmallWidgets, WobbleMovesEveryVertexBySinOfTimeAndX) {
  Object* o = scene.CreateObject("Label");
  RectTransform::Of(o)->sizeDelta = {400, 100};
  auto* text = o->AddComponent<Text>();
  text->text = "Wave";
  auto* wobble = o->AddComponent<WobbleText>();
  wobble->textComponent = text;
  // Moves the clock off zero, so the time part of the wave is tested too.
  engine.Step(3);
  const float t = Time::time();
  // Held by value, so the update below cannot change the positions it is compared with.
  TextMeshInfo laidOut = text->ForceMeshUpdate();  // fresh layout, before this frame's wobble
  wobble->Update();
  const TextMeshInfo& moved = text->textInfo();
  ASSERT_EQ(moved.characters.size(), 4u);
  for (size_t c = 0; c < 4; ++c)
    for (int v = 0; v < 4; ++v) {
      glm::vec2 before = laidOut.characters[c].vertices[v];
      // The phase uses the vertex's x before the move, so letters along the label are at different
      // points of the wave. With t = 0.05 and x = 0 the shift is 10 * sin(0.1), about 1 unit up.
      EXPECT_NEAR(moved.characters[c].vertices[v].y, before.y + 10 * std::sin(2 * t + 0.01f * before.x),
                  1e-3);
    }
  // Spaces lay out no characters, so the update has to cope with an empty list.
  text->text = "  ";
  wobble->Update();
  EXPECT_TRUE(text->textInfo().characters.empty());
}

TEST_F(SmallWidgets, StatsOverlayAveragesOverFifteenSamplesFromTheStart) {
  Object* o = scene.CreateObject("Stats");
  RectTransform::Of(o);
  auto* label = o->AddComponent<Text>();
  auto* stats = o->AddComponent<StatsTracker>();
  stats->fpsText = label;
  // The recorder counts in nanoseconds; the 1e-6 below turns its average into milliseconds. Here
  // that is 5 * 16.67 / 15, about 5.56 ms.
  engine.Step(5);
  // 5 frames of 1/60 s over a capacity of 15: a third of the frame time.
  EXPECT_NEAR(StatsTracker::GetRecorderFrameAverage(stats->mainThreadTimeRecorder) * 1e-6, 1000.0 / 60 / 3,
              0.05);
  // With 25 frames run, all 15 samples are filled and the average reaches the full frame time.
  engine.Step(20);
  EXPECT_NEAR(StatsTracker::GetRecorderFrameAverage(stats->mainThreadTimeRecorder) * 1e-6, 1000.0 / 60, 0.05);
  EXPECT_EQ(label->text.substr(0, 17), "Frame Time: 16.7 ");
  EXPECT_NE(label->text.find("GC Memory: 0 MB\nSystem Memory: "), std::string::npos);
  EXPECT_NE(label->text.find("Draw Calls: 0"), std::string::npos);
  // A recorder with no capacity must average to 0 and not divide by its sample count.
  ProfilerRecorder none(ProfilerCategory::Render, "Draw Calls Count", 0);
  EXPECT_EQ(StatsTracker::GetRecorderFrameAverage(none), 0);
}

// The overlay shows the frame's length as the loop gives it, and the draw calls of the renderer
// that drew the last frame (here the counting null renderer: one call per mesh and per UI item).
TEST_F(SmallWidgets, StatsOverlayFollowsTheFrameLengthAndTheRenderersDrawCalls) {
  Object* root = scene.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  RectTransform::Of(root)->sizeDelta = {1080, 1920};
  for (const char* name : {"A", "B", "C"}) {
    Object* panel = scene.CreateObject(name, root);
    RectTransform::Of(panel)->sizeDelta = {100, 100};
    panel->AddComponent<Image>();
  }
  Object* o = scene.CreateObject("Stats", root);
  RectTransform::Of(o)->sizeDelta = {440, 210};
  auto* label = o->AddComponent<Text>();
  o->AddComponent<StatsTracker>()->fpsText = label;
  NullRenderer counting(720, 1280, true);
  // The hook holds a reference to the local renderer while the engine belongs to the fixture, so
  // it is removed before the test body ends.
  const int draw = engine.AddHook(FramePhase::Render, [&] { counting.Render(engine); });
  // Twenty frames are more than the 15 samples averaged, so the label settles on exactly 50.0 ms.
  engine.Step(20, 0.05);
  engine.RemoveHook(draw);
  EXPECT_EQ(label->text.substr(0, 20), "Frame Time: 50.0 ms\n");
  EXPECT_NE(label->text.find(" ms\nUpdate: "), std::string::npos);
  EXPECT_NE(label->text.find(" ms\nDraw: "), std::string::npos);
  // The three panels alone account for three calls; the label may add more.
  ASSERT_GE(counting.LastStats().drawCalls, 3);
  EXPECT_NE(label->text.find(fmt::format("Draw Calls: {}", counting.LastStats().drawCalls)),
            std::string::npos)
      << label->text;
  EXPECT_EQ(engine.frameStats().drawCalls, counting.LastStats().drawCalls);
}

}  // namespace
}  // namespace qm
