// The still layer: backdrops and still shelves drawn once offscreen, each frame starting from a copy.
// What the screen shows must be what drawing the whole frame shows, and any change to what the layer
// holds must show at once.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GLFunctions.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/ShowcaseScene.h"

namespace qm::test {
namespace {

class StillLayerTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    BuildShowcase(list, assets);
    // The shelves are still scenery, each its own renderer.
    for (size_t i = 0; i < list.meshes.size(); ++i) {
      MeshDrawItem& m = list.meshes[i];
      if (m.mesh == assets.shelf || m.mesh == assets.shelfBack) {
        m.staticBatch = true;
        m.source = &sources[i];
      }
    }
    // A see-through wash over the painted backdrop.
    MeshDrawItem wash;
    wash.mesh = std::make_shared<Mesh>(MeshBuilder::Quad({40, 20}));
    wash.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 6, -7));
    wash.color = glm::vec4(1.0f, 0.9f, 0.6f, 0.4f);
    wash.backdrop = true;
    list.meshes.push_back(wash);
  }
  void TearDown() override {
    GLRenderer::SetStillLayer(GLRenderer::Layer::Auto);
    GLRenderer::SetDrawBatching(GLRenderer::Batching::Auto);
  }

  // What the frame just drawn left on the screen (not drawn again, unlike a capture).
  FrameImage Shown() {
    const Letterbox box = renderer()->Screen();
    FrameImage image;
    image.width = box.width;
    image.height = box.height;
    std::vector<uint8_t> raw(size_t(box.width) * size_t(box.height) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    const size_t row = size_t(box.width) * 4;
    for (int y = 0; y < box.height; ++y)
      std::copy_n(raw.begin() + long(size_t(box.height - 1 - y) * row), row,
                  image.rgba.begin() + long(size_t(y) * row));
    return image;
  }
  FrameImage Draw(const DrawList& frame) {
    renderer()->Draw(frame);
    return Shown();
  }
  // The whole frame drawn without the layer.
  FrameImage Whole(const DrawList& frame) {
    GLRenderer::SetStillLayer(GLRenderer::Layer::Off);
    Draw(frame);
    FrameImage image = Draw(frame);
    GLRenderer::SetStillLayer(GLRenderer::Layer::On);
    return image;
  }
  // Pixels whose colour is off by more than 1/255, and where the first one is. Where two surfaces
  // meet (a good standing on a board) their depths can be equal, and which one shows then depends on
  // the order they were drawn in, which the layer changes: a handful of such pixels may differ. A
  // layer not drawn again after a change differs in thousands.
  static constexpr size_t kTies = 12;
  static size_t Differ(const FrameImage& a, const FrameImage& b, std::string* where = nullptr) {
    if (a.width != b.width || a.height != b.height) return size_t(-1);
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
      bool off = false;
      for (size_t c = 0; c < 3; ++c) off = off || std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 1;
      if (off && n++ == 0 && where) {
        const size_t p = i / 4;
        *where = std::to_string(p % size_t(a.width)) + "," + std::to_string(p / size_t(a.width));
      }
    }
    return n;
  }

  ShowcaseAssets assets;
  DrawList list;
  int sources[256] = {};
};

TEST_F(StillLayerTest, FramesStartedFromTheLayerEqualWholeFramesMergedOrNot) {
  for (auto batching : {GLRenderer::Batching::Off, GLRenderer::Batching::On}) {
    GLRenderer::SetDrawBatching(batching);
    const FrameImage whole = Whole(list);
    const int wholeTriangles = renderer()->LastStats().triangles;
    GLRenderer::SetStillLayer(GLRenderer::Layer::On);
    const int redraws = renderer()->LayerRedraws();
    // The shelves are still from the second frame; the layer is drawn once that has held a frame.
    for (int frame = 0; frame < 5; ++frame) {
      std::string where;
      EXPECT_LE(Differ(Draw(list), whole, &where), kTies)
          << "frame " << frame << " batching " << int(batching) << " first at " << where;
    }
    EXPECT_TRUE(renderer()->LastFrameUsedLayer());
    EXPECT_EQ(renderer()->LayerRedraws(), redraws + 1) << "drawn once, then copied";
    EXPECT_LT(renderer()->LastStats().triangles, wholeTriangles * 3 / 4) << "the shelves come from the layer";
    // A capture draws the frame again the same way.
    FrameImage captured;
    ASSERT_TRUE(renderer()->Capture(captured));
    EXPECT_LE(Differ(captured, whole), kTies);
    EXPECT_TRUE(renderer()->LastFrameUsedLayer());
  }
}

TEST_F(StillLayerTest, WhateverTheLayerHoldsChangingShowsAtOnce) {
  GLRenderer::SetDrawBatching(GLRenderer::Batching::On);
  const size_t shelf = 1;  // the first shelf board
  ASSERT_EQ(list.meshes[shelf].mesh, assets.shelf);
  const size_t backdrop = 0;
  ASSERT_TRUE(list.meshes[backdrop].backdrop);
  struct Change {
    const char* what;
    std::function<void(DrawList&)> apply;
    int width = 0, height = 0;  // another surface size
  };
  const Change changes[] = {
      {"a shelf moved",
       [&](DrawList& l) {
         l.meshes[shelf].world = glm::translate(l.meshes[shelf].world, {0.6f, 0.3f, 0});
       }},
      {"a shelf retinted", [&](DrawList& l) { l.meshes[shelf].color = glm::vec4(0.3f, 0.8f, 0.4f, 1); }},
      {"a shelf gone", [&](DrawList& l) { l.meshes[shelf].mesh = nullptr; }},
      {"the camera moved",
       [](DrawList& l) {
         l.camera.position += glm::vec3(0.8f, 0.4f, 0);
         l.camera.view = glm::lookAt(l.camera.position, glm::vec3(0, -0.4f, 0), glm::vec3(0, 1, 0));
       }},
      {"the light changed", [](DrawList& l) { l.lighting.keyStrength = 0.3f; }},
      {"the backdrop changed",
       [&](DrawList& l) { l.meshes[backdrop].color = glm::vec4(0.9f, 0.5f, 0.5f, 1); }},
      {"the clear colour changed", [](DrawList& l) { l.camera.clearColor = glm::vec4(0.2f, 0.3f, 0.1f, 1); }},
      {"the window size changed", [](DrawList&) {}, 300, 500},
  };
  for (const Change& c : changes) {
    DrawList changed = list;
    c.apply(changed);
    const int width = window()->Width(), height = window()->Height();
    if (c.width) renderer()->SetSurfaceSize(c.width, c.height);
    const FrameImage expected = Whole(changed);
    renderer()->SetSurfaceSize(width, height);
    for (int frame = 0; frame < 3; ++frame) Draw(list);
    ASSERT_TRUE(renderer()->LastFrameUsedLayer()) << c.what;
    const int redraws = renderer()->LayerRedraws();
    if (c.width) renderer()->SetSurfaceSize(c.width, c.height);
    for (int frame = 0; frame < 4; ++frame) {
      std::string where;
      EXPECT_LE(Differ(Draw(changed), expected, &where), kTies)
          << c.what << ", frame " << frame << ", first at " << where;
    }
    EXPECT_TRUE(renderer()->LastFrameUsedLayer()) << c.what;
    EXPECT_EQ(renderer()->LayerRedraws(), redraws + 1) << c.what;
    renderer()->SetSurfaceSize(width, height);
  }
}

}  // namespace
}  // namespace qm::test
