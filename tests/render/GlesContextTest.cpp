/*
 * Draws the showcase scene once in a desktop core context and once in an OpenGL ES context, then
 * compares the two captures pixel by pixel. If either context or its renderer cannot be made, the
 * test skips with the reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "tests/render/ShowcaseScene.h"

namespace qm::test {
namespace {

// The shaders are written once for the ES 3.0 subset: a desktop core context and an ES context must
// both build them and draw the same frame.
bool RenderWith(GlApi api, FrameImage& out, std::string& why) {
  WindowConfig config;
  config.width = 270;
  config.height = 480;
  config.vsync = false;
  config.fitToDisplay = false;
  config.api = api;
  std::unique_ptr<Window> window = Window::Create(config, &why);
  if (!window) return false;
  // Declared after the window, so it is destroyed first, while the window still exists.
  std::unique_ptr<GLRenderer> renderer =
      GLRenderer::Create(window->IsGles(), window->Width(), window->Height(), &why);
  if (!renderer) return false;
  ShowcaseAssets assets;
  DrawList list;
  BuildShowcase(list, assets);
  renderer->Draw(list);
  return renderer->Capture(out);
}

TEST(GlesContext, CoreAndEsContextsDrawTheSameFrame) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  FrameImage core, es;
  std::string why;
  if (!RenderWith(GlApi::DesktopCore, core, why)) GTEST_SKIP() << "no desktop GL context: " << why;
  if (!RenderWith(GlApi::Gles, es, why)) GTEST_SKIP() << "no OpenGL ES context: " << why;
  ASSERT_EQ(core.width, es.width);
  ASSERT_EQ(core.height, es.height);
  int different = 0;
  for (size_t i = 0; i < core.rgba.size(); i += 4) {
    // Leaves out alpha and stops at the first differing channel, so a pixel counts once. Of 270 x
    // 480 = 129600 pixels, fewer than 648 may differ.
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(core.rgba[i + c]) - int(es.rgba[i + c])) > 8) {
        ++different;
        break;
      }
    }
  }
  EXPECT_LT(different, int(core.rgba.size() / 4 / 200)) << "more than 0.5% of the pixels differ";
}

}  // namespace
}  // namespace qm::test
