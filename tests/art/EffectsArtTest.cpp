#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "game/scenes/art/EffectsArt.h"

namespace qm::test {
namespace {

// The level-complete check waits for the burst to stop, so it must stop by itself, soon.
TEST(EffectsArtTest, MatchBurstStopsOnItsOwnAfterItsFixedTime) {
  Engine engine;
  Scene& scene = engine.CreateScene("Burst");
  Object* root = nullptr;
  ParticleSystem* main = nullptr;
  {
    // Built as a template builds it: the systems wake, with their settings, when the build ends.
    Scene::BuildScope scope(scene);
    root = scene.CreateObject("Burst");
    main = EffectsArt::BuildMergeBurst(*root);
  }
  int stopped = 0;
  main->onStopped.Subscribe([&] { ++stopped; });
  engine.Step(1);
  EXPECT_TRUE(main->isPlaying());
  EXPECT_FALSE(main->particles().empty());
  engine.StepFor(EffectsArt::kBurstSeconds * 1000.0 + 100.0);
  EXPECT_EQ(stopped, 1);
  for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>()) {
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());
  }
}

// A mystery good keeps the crate look whatever tint the board gives it.
TEST(EffectsArtTest, GreenMatDrawsWithoutTheGoodsOwnColours) {
  Engine engine;
  Scene& scene = engine.CreateScene("Mystery");
  Scene::BuildScope scope(scene);
  Object* cam = scene.CreateObject("Camera");
  cam->AddComponent<Camera>();
  Object* good = scene.CreateObject("Good");
  good->transform().SetPosition({0, 0, 10});
  auto* r = good->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}, {0.9f, 0.1f, 0.1f, 1}));
  r->SetSharedMaterial(EffectsArt::GreenMat());
  r->material()->color = {0.5f, 0.5f, 0.5f, 1};  // the row behind
  DrawList list;
  DrawListBuilder::Build(scene, list);
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_FALSE(list.meshes[0].vertexColors);
  EXPECT_EQ(list.meshes[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  ASSERT_TRUE(list.meshes[0].texture);
  EXPECT_EQ(EffectsArt::GreenMat()->color, glm::vec4(1.0f)) << "the shared crate stays untinted";
}

}  // namespace
}  // namespace qm::test
