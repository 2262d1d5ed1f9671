/*
 * Checks the way from a live scene to a frame. The tests create objects with components, step the
 * engine where something has to animate, and let DrawListBuilder turn the scene into a DrawList
 * whose entries are inspected directly. The last test goes on to draw the scene with the GL
 * renderer and looks at pixels. The camera source and the screen size are static state, so
 * TearDown resets both.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "tests/render/RenderFixture.h"

namespace qm::test {
namespace {

// A scene as the game builds one: a main camera at z = -10 looking along +z, goods with renderers.
struct SceneRenderTest : RenderFixture {
  // Declared ahead of the scene, which is a reference to one this engine creates.
  Engine engine;
  Scene& scene = engine.CreateScene("Main");
  std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
  std::shared_ptr<Material> red = Material::Make("red", {0.9f, 0.15f, 0.15f, 1}, "unlit");

  // Replaces the base SetUp without calling it. Tests that just inspect the draw list therefore
  // run without a GL context, and one that draws must check the renderer and set the surface size
  // itself.
  void SetUp() override {
    Log::SetEcho(false);
    Object* cam = scene.CreateObject("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    Screen::SetSize(360, 640);
  }
  void TearDown() override {
    DrawListBuilder::SetCameraSource(nullptr);
    Screen::Reset();
  }
  // The goods share one cube and, when given the same material, that material too, so a test can
  // see whether changing one good affects another.
  MeshRenderer* Good(const char* name, glm::vec3 at, std::shared_ptr<Material> m, Object* parent = nullptr) {
    Object* o = scene.CreateObject(name, parent);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = cube;
    r->SetSharedMaterial(std::move(m));
    return r;
  }
};

TEST_F(SceneRenderTest, WalksActiveEnabledRenderersWithTheirOwnMaterialInstances) {
  MeshRenderer* a = Good("a", {2, 0, 0}, red);
  MeshRenderer* b = Good("b", {-2, 0, 0}, red);
  Object* shelf = scene.CreateObject("shelf");
  Good("hidden", {0, 2, 0}, red, shelf);
  shelf->SetActive(false);
  MeshRenderer* off = Good("off", {0, -2, 0}, red);
  off->SetEnabled(false);
  // material() gives this renderer its own instance, so the colour set here must reach neither the
  // shared material nor the second good.
  a->material()->color = glm::vec4(0, 0, 0, 1);  // shaded: only this good
  b->shadowCastingMode = ShadowCastingMode::Off;

  DrawList list;
  DrawListBuilder::Build(scene, list);
  ASSERT_TRUE(list.has3D);
  // Four goods were made. One is left out because its parent is inactive and one because its
  // renderer is disabled; the other two appear in the order they were created.
  ASSERT_EQ(list.meshes.size(), 2u);
  EXPECT_EQ(list.meshes[0].color, glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(list.meshes[1].color, red->color) << "the shared material keeps its colour";
  EXPECT_TRUE(list.meshes[0].castShadows);
  EXPECT_FALSE(list.meshes[1].castShadows);
  EXPECT_TRUE(list.meshes[1].unlit);
  EXPECT_EQ(glm::vec3(list.meshes[0].world[3]), glm::vec3(2, 0, 0));
}

TEST_F(SceneRenderTest, NoCameraMeansNoThreeDView) {
  Good("a", {0, 0, 0}, red);
  scene.Find("Main Camera")->SetActive(false);
  DrawList list;
  DrawListBuilder::Build(scene, list);
  EXPECT_FALSE(list.has3D);
  // The good itself is still active, so the list is empty for want of a camera.
  EXPECT_TRUE(list.meshes.empty());
  // A camera source from the camera subsystem takes over from the default.
  DrawListBuilder::SetCameraSource([](const Scene&, float, CameraView& out) {
    out = FrontCamera();
    return true;
  });
  DrawListBuilder::Build(scene, list);
  EXPECT_TRUE(list.has3D);
  EXPECT_EQ(list.meshes.size(), 1u);
}

TEST_F(SceneRenderTest, ParticlesAndWorldLabelsJoinTheFrame) {
  Object* burst = scene.CreateObject("burst");
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->shape = "star";
  Object* lock = scene.CreateObject("lock");
  lock->transform().SetPosition({0, -1, 0});
  auto* label = lock->AddComponent<TextMesh>();
  label->text = "12";
  // One step lets the particle system emit before the list is built.
  engine.Step(1);
  ASSERT_FALSE(ps->particles().empty());
  DrawList list;
  DrawListBuilder::Build(scene, list);
  EXPECT_EQ(list.particles.size(), ps->particles().size());
  EXPECT_EQ(list.particles[0].shape, ParticleShape::Star);
  ASSERT_EQ(list.ui.size(), 1u);
  EXPECT_EQ(list.ui[0].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(list.ui[0].glyphs.size(), 2u);
  // Placed at the label's projected point: below the canvas centre.
  EXPECT_NEAR(list.ui[0].transform[2].x, 540.0f, 1.0f);
  EXPECT_LT(list.ui[0].transform[2].y, 960.0f);
}

TEST_F(SceneRenderTest, WorldSkeletonDrawsItsEffectOnTheBoard) {
  auto data = std::make_shared<SkeletonData>("lock");
  // The two effects give different particle counts, 2 for the pulse and 5 for the shatter, so the
  // count shows which one is playing.
  data->SetSetupEffect(SkeletonEffect{"pulse", glm::vec4(1), {1.0f}});
  data->AddAnimation("broken", 1.0f, false,
                     SkeletonEffect{"shatter", glm::vec4(0.6f, 0.8f, 1, 1), {2.0f, 5}});
  Object* lock = scene.CreateObject("lock");
  lock->transform().SetPosition({1, 2, 0});
  auto* anim = lock->AddComponent<SkeletonAnimation>(data);
  engine.Step(1);
  DrawList list;
  DrawListBuilder::Build(scene, list);
  ASSERT_EQ(list.particles.size(), 2u) << "the setup pose shows the setup effect";
  EXPECT_EQ(list.particles[0].position, glm::vec3(1, 2, 0));
  anim->state().SetAnimation(0, "broken", false);
  engine.Step(30);  // half way
  // Builds into the same list again. A size of 5 and not 7 shows that the earlier particles were
  // cleared first.
  DrawListBuilder::Build(scene, list);
  ASSERT_EQ(list.particles.size(), 5u);
  EXPECT_EQ(list.particles[0].shape, ParticleShape::Square);
  EXPECT_LT(list.particles[0].color.a, 1.0f) << "pieces fade as they fall";
  lock->SetActive(false);
  DrawListBuilder::Build(scene, list);
  EXPECT_TRUE(list.particles.empty());
}

// Guards against a mirrored picture: turning an ordinary right-handed camera round to look along
// +z would put +x on the left.
TEST_F(SceneRenderTest, RenderedSceneKeepsPlusXOnTheRight) {
  if (!renderer()) GTEST_SKIP() << skipReason();
  renderer()->SetSurfaceSize(window()->Width(), window()->Height());
  Good("right", {2, 0, 0}, red);
  auto blue = Material::Make("blue", {0.1f, 0.3f, 0.9f, 1}, "unlit");
  Good("left", {-2, 0, 0}, blue);
  renderer()->Render(engine);
  FrameImage image;
  ASSERT_TRUE(renderer()->Capture(image));
  // Camera at z = -10 looking along +z with a 60 degree view: the box at x = 2 covers 0.73 to 0.9 of the
  // width.
  EXPECT_TRUE(Near(image.At(int(image.width * 0.77f), image.height / 2), red->color, 3));
  EXPECT_TRUE(Near(image.At(int(image.width * 0.23f), image.height / 2), blue->color, 3));
  // The same scene of two goods goes through the null renderer, which must report no meshes.
  NullRenderer null;
  null.Render(engine);
  EXPECT_EQ(null.LastStats().meshes, 0) << "the headless renderer does not walk the scene";
}

}  // namespace
}  // namespace qm::test
