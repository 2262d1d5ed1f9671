/*
 * Checks the camera's conversions between world, screen and viewport space against each other and
 * against values worked out by hand from a 16.5 degree field of view. The fixture builds a fresh
 * scene with one tagged camera at z = -20, so depth 20 lands on the plane z = 0 while the camera
 * is unrotated. Screen size is shared state outside the engine, so it is reset before and after
 * each test. The last test passes a picking ray on to the physics raycast.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"

using namespace qm;

namespace {

struct CameraTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Camera");
  Camera* cam = nullptr;
  void SetUp() override {
    Log::SetEcho(false);
    Screen::Reset();
    Object* o = scene.CreateObject("Main Camera");
    o->SetTag(Camera::kMainCameraTag);
    o->transform().SetPosition({0, 13.75f, -20});
    cam = o->AddComponent<Camera>();
    cam->fieldOfView = 16.5f;
  }
  void TearDown() override { Screen::Reset(); }
};

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

// The cameras are switched off one at a time, so the lookup falls from the tagged one to the
// untagged one and then to null.
TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Object* other = scene.CreateObject("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second) << "an untagged camera stands in";
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripForSeveralPosesAndScreens) {
  struct Case {
    glm::vec3 euler;
    int w, h;
  };
  for (const Case& c :
       {Case{{0, 0, 0}, 720, 1280}, Case{{10, -25, 5}, 720, 1280}, Case{{-30, 60, 0}, 1920, 1080}}) {
    Screen::SetSize(c.w, c.h);
    cam->transform()->SetEulerAngles(c.euler);
    for (const glm::vec3& s : {glm::vec3(0, 0, 5), glm::vec3(360, 640, 20), glm::vec3(100, 1200, 0.5f)}) {
      const glm::vec3 w = cam->ScreenToWorldPoint(s);
      const glm::vec3 back = cam->WorldToScreenPoint(w);
      EXPECT_NEAR(back.x, s.x, 0.01f);
      EXPECT_NEAR(back.y, s.y, 0.01f);
      // Depth is in world units while x and y are pixels, hence the tighter tolerance.
      EXPECT_NEAR(back.z, s.z, 1e-4f);
      const glm::vec3 v = cam->WorldToViewportPoint(w);
      EXPECT_TRUE(Near(cam->ViewportToWorldPoint(v), w));
    }
  }
}

TEST_F(CameraTest, UnrotatedCameraLooksAlongPlusZ) {
  // The screen centre at depth 20 lies straight ahead; the top-right corner of the view is up and
  // to the right by tan(fov/2) x depth (x aspect for the width).
  EXPECT_TRUE(Near(cam->ScreenToWorldPoint({360, 640, 20}), {0, 13.75f, 0}));
  // tan(8.25 degrees) is about 0.145, so at depth 20 the view reaches 2.90 up and 2.90 x 720/1280
  // = 1.63 to the right.
  const float tanHalf = std::tan(glm::radians(16.5f) / 2);
  EXPECT_TRUE(
      Near(cam->ViewportToWorldPoint({1, 1, 20}), {20 * tanHalf * 720 / 1280.f, 13.75f + 20 * tanHalf, 0}));
  EXPECT_TRUE(Near(cam->WorldToViewportPoint({0, 13.75f, 0}), {0.5f, 0.5f, 20}));
  // A negative depth mirrors through the camera (the board's drag mapping relies on the formula).
  const glm::vec3 mirrored = cam->ScreenToWorldPoint({720, 1280, -20});
  // Both offsets change sign and z becomes -20 - 20 = -40, giving about (-1.63, 10.85, -40).
  EXPECT_TRUE(Near(mirrored, {-20 * tanHalf * 720 / 1280.f, 13.75f - 20 * tanHalf, -40}));
  // View and projection put a point ahead of the camera inside the clip volume, right stays right.
  const glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(1, 13.75f, 0, 1);
  EXPECT_GT(clip.w, 0);
  EXPECT_GT(clip.x / clip.w, 0);
  EXPECT_LT(std::abs(clip.z / clip.w), 1);
  const glm::vec3 vp = cam->WorldToViewportPoint({1, 13.75f, 0});
  // Clip x / w is about 1 / 1.63 = 0.613, which maps from -1..1 to 0.807 in the viewport's 0..1
  // range. The matrices and the direct conversion must agree on it.
  EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-4f);
  EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-4f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndHitsTheBoxUnderThePoint) {
  cam->transform()->SetEulerAngles({8, -12, 0});
  const glm::vec3 target(2, 12, 4);
  const glm::vec3 s = cam->WorldToScreenPoint(target);
  const Ray ray = cam->ScreenPointToRay({s.x, s.y});
  // Undoing the camera's rotation turns the offset into camera space, where z is the depth along
  // the view axis. The plain distance would be larger for a point off the axis.
  const glm::vec3 local =
      glm::inverse(cam->transform()->rotation()) * (ray.origin - cam->transform()->position());
  EXPECT_NEAR(local.z, cam->nearClipPlane, 1e-4f);
  const glm::vec3 toTarget = glm::normalize(target - ray.origin);
  EXPECT_TRUE(Near(ray.direction, toTarget, 1e-4f));

  Object* box = scene.CreateObject("Shelf");
  box->transform().SetPosition(target);
  box->AddComponent<BoxCollider>(glm::vec3(0.5f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject(), box);
  // The ray aims at the centre of a 0.5 cube, whose corners are 0.43 away, so a point on its
  // surface passes.
  EXPECT_LT(glm::distance(hit.point, target), 0.5f);
}

}  // namespace
