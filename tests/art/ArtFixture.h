#pragma once
// Headless phone-sized frames of art scenes (SDL's offscreen driver, Mesa's software GL): a scene
// with the board camera's orientation (looking along +z), drawn through the real scene walk.
// QM_RENDER_DUMP=<folder> keeps the frames as PNGs for a look. Skips when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PngEncoder.h"
#include "engine/scene/Camera.h"

namespace qm::test {

class ArtFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig config;
    config.width = 720;
    config.height = 1280;
    config.vsync = false;
    config.fitToDisplay = false;
    std::string error;
    window() = Window::Create(config, &error);
    if (!window()) {
      skipReason() = "no GL context (" + error + ")";
      return;
    }
    renderer() = GLRenderer::Create(window()->IsGles(), window()->Width(), window()->Height(), &error);
    if (!renderer()) skipReason() = "GL renderer unavailable (" + error + ")";
  }
  static void TearDownTestSuite() {
    renderer().reset();
    window().reset();
  }
  void SetUp() override {
    if (!renderer()) GTEST_SKIP() << skipReason();
    Log::SetEcho(false);
    renderer()->SetSurfaceSize(window()->Width(), window()->Height());
    Screen::SetSize(720, 1280);
  }
  void TearDown() override { Screen::Reset(); }

  static std::unique_ptr<Window>& window() {
    static std::unique_ptr<Window> w;
    return w;
  }
  static std::unique_ptr<GLRenderer>& renderer() {
    static std::unique_ptr<GLRenderer> r;
    return r;
  }
  static std::string& skipReason() {
    static std::string s;
    return s;
  }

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
