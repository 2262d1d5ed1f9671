#pragma once
// A headless GL window and renderer for image checks (SDL's offscreen driver, Mesa's software GL).
// Tests skip with a message when no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PngEncoder.h"

namespace qm::test {

class RenderFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { OpenWindow(360, 640); }
  // Suites that want another frame size call this from their own SetUpTestSuite.
  static void OpenWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig config;
    config.width = width;
    config.height = height;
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
    renderer()->SetSurfaceSize(window()->Width(), window()->Height());
  }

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

  // A camera at (0, 0, 10) looking down -z, portrait aspect.
  static CameraView FrontCamera(float aspect = 9.0f / 16.0f) {
    CameraView cam;
    cam.position = glm::vec3(0, 0, 10);
    cam.view = glm::lookAt(cam.position, glm::vec3(0), glm::vec3(0, 1, 0));
    cam.projection = glm::perspective(glm::radians(40.0f), aspect, 0.1f, 100.0f);
    return cam;
  }

  FrameImage Render(const DrawList& list, const char* dumpName = nullptr) {
    renderer()->Draw(list);
    FrameImage image;
    EXPECT_TRUE(renderer()->Capture(image));
    // QM_RENDER_DUMP=<folder> keeps the images for a look.
    if (const char* dir = std::getenv("QM_RENDER_DUMP"); dir && dumpName) {
      PngEncoder::Write(image, std::string(dir) + "/" + dumpName + ".png");
    }
    return image;
  }

  // Where a world point lands in the captured image (x right, y down).
  static glm::ivec2 Project(const CameraView& cam, const glm::vec3& p, const FrameImage& image) {
    const glm::vec4 clip = cam.projection * cam.view * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * image.width), int((0.5f - ndc.y * 0.5f) * image.height));
  }
  // Canvas point (1080 x 1920, y up) to image pixel.
  static glm::ivec2 CanvasPixel(const glm::vec2& p, const FrameImage& image) {
    return glm::ivec2(int(p.x / 1080.0f * image.width), int((1.0f - p.y / 1920.0f) * image.height));
  }
  static bool Near(const glm::u8vec4& a, const glm::vec4& expected, int tolerance) {
    const glm::ivec4 e(expected * 255.0f + 0.5f);
    return std::abs(int(a.r) - e.r) <= tolerance && std::abs(int(a.g) - e.g) <= tolerance &&
           std::abs(int(a.b) - e.b) <= tolerance;
  }
  static int Brightness(const glm::u8vec4& c) { return int(c.r) + int(c.g) + int(c.b); }
};

}  // namespace qm::test
