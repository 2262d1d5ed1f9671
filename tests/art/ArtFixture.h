#pragma once
// Headless phone-sized frames of art scenes (SDL's offscreen driver, Mesa's software GL): a scene
// with the board camera's orientation (looking along +z), drawn through the real scene walk.
// QM_RENDER_DUMP=<folder> keeps the frames as PNGs for a look. Skips when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/PngEncoder.h"
#include "engine/scene/Camera.h"
#include "tests/render/RenderFixture.h"

namespace qm::test {

class ArtFixture : public RenderFixture {
 protected:
  static void SetUpTestSuite() { OpenWindow(720, 1280); }
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    Log::SetEcho(false);
    Screen::SetSize(720, 1280);
  }
  void TearDown() override { Screen::Reset(); }

  // A camera with no rotation at `position`, looking along +z like the board camera.
  static Camera* AddCamera(Scene& scene, const glm::vec3& position, float fov) {
    Object* o = scene.CreateObject("Camera");
    o->SetTag(Camera::kMainCameraTag);
    o->transform().SetPosition(position);
    Camera* cam = o->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->farClipPlane = 400.0f;
    return cam;
  }

  FrameImage Render(const Scene& scene, const char* dumpName) {
    DrawList list;
    DrawListBuilder::Build(scene, list);
    renderer()->Draw(list);
    FrameImage image;
    EXPECT_TRUE(renderer()->Capture(image));
    if (const char* dir = std::getenv("QM_RENDER_DUMP"); dir && dumpName) {
      PngEncoder::Write(image, std::string(dir) + "/" + dumpName + ".png");
    }
    return image;
  }

  // Where a world point lands in the frame (x right, y down).
  static glm::ivec2 Project(const Camera& cam, const glm::vec3& p, const FrameImage& image) {
    const glm::vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * image.width), int((0.5f - ndc.y * 0.5f) * image.height));
  }
};

}  // namespace qm::test
