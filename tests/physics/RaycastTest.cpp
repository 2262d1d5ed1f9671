/*
 * Fires rays at box colliders placed by hand and checks which one is hit, where and how far away.
 * The Box helper gives each collider its own object, so a test can move, disable, reparent or
 * destroy it separately. The tests cover the choice among several boxes, the effect of the
 * object's transform on the box, and the rays that must miss.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"

using namespace qm;

namespace {

struct RaycastTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Physics");
  void SetUp() override { Log::SetEcho(false); }

  // The size is the full edge length, so a default box reaches 0.5 from its centre on each side.
  BoxCollider* Box(const char* name, const glm::vec3& pos, const glm::vec3& size = glm::vec3(1.0f)) {
    Object* o = scene.CreateObject(name);
    o->transform().SetPosition(pos);
    return o->AddComponent<BoxCollider>(size);
  }
};

TEST_F(RaycastTest, NearestEnabledColliderOnAnActiveObjectIsHit) {
  // The far box is created first, so taking the first collider in creation order would give the
  // wrong answer.
  BoxCollider* far = Box("far", {0, 0, 10});
  BoxCollider* near = Box("near", {0, 0, 5});
  const Ray ray({0, 0, 0}, {0, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject()->name(), "near");
  // The unit box centred at z = 5 has its front face at 4.5, and the normal there points back at
  // the ray.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(hit.point, glm::vec3(0, 0, 4.5f), 1e-5f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(hit.normal, glm::vec3(0, 0, -1), 1e-5f)));

  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, far) << "a disabled collider is not hit";

  near->SetEnabled(true);
  near->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, far) << "an inactive object's collider is not hit";

  // A collider under an inactive parent is not hit either.
  near->gameObject()->SetActive(true);
  Object* parent = scene.CreateObject("parent");
  near->transform()->SetParent(&parent->transform());
  parent->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, far);

  // The near box is still inactive here, so the limit of 9 is tested against the far box alone.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 9.0f)) << "the far box starts at 9.5";
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
  parent->SetActive(true);
  const auto all = Physics::RaycastAll(ray);
  ASSERT_EQ(all.size(), 2u);
  // The list runs from nearest to farthest, although the far box was created first.
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);
}

TEST_F(RaycastTest, BoxFollowsRotationScaleAndCenter) {
  // A thin plate 4 wide, turned 90 degrees about y: its width now runs along z.
  BoxCollider* plate = Box("plate", {0, 0, 0}, {4, 1, 0.2f});
  // After the turn the plate covers z -2..2 and x -0.1..0.1. A ray from x = -5 therefore travels
  // 4.9, and z = 1.5 hits while 2.5 misses.
  plate->transform()->SetEulerAngles({0, 90, 0});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Ray({-5, 0, 1.5f}, {1, 0, 0}), hit)) << "inside the turned width";
  EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
  EXPECT_NEAR(hit.point.x, -0.1f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray({-5, 0, 2.5f}, {1, 0, 0}), hit)) << "beyond the turned width";

  // Scale and center: a unit box at local center (0, 1, 0) on an object scaled 2x sits at y 1..3.
  Object* o = scene.CreateObject("scaled");
  o->transform().SetPosition({10, 0, 0});
  o->transform().SetLocalScale(glm::vec3(2.0f));
  // The scale applies to the centre offset as well as to the size: the centre moves up 2 and the
  // half height becomes 1. A ray from y = 10 meets the top at 3 after 7 units.
  o->AddComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(0, 1, 0));
  ASSERT_TRUE(Physics::Raycast(Ray({10, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.gameObject(), o);
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray({10, 0.9f, -5}, {0, 0, 1}), hit)) << "below the shifted box";
}

TEST_F(RaycastTest, RayStartingInsideOrPointingAwayMissesAndDestroyedBoxesAreGone) {
  BoxCollider* box = Box("box", {0, 0, 0}, glm::vec3(2.0f));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}))) << "origin inside the box";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, -1}))) << "box behind the ray";
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 0}))) << "no direction";
  // The same origin with a usable direction does hit, so the misses above come from the ray and
  // not from a misplaced box.
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1})));
  scene.Destroy(box->gameObject());
  // One engine step runs between the destroy request and the check that the collider is gone.
  engine.Step(1);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1})));
}

}  // namespace
