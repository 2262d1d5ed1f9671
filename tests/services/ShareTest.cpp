// Sharing from the well-done dialog: the challenge text, a real PNG of the screen in the cache
// folder, and the share sheet.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "tests/ingame/ScreensFixture.h"

namespace qm::test {
namespace {

// The sizes stay 0 when the file could not be decoded, so a missing or broken picture fails the
// size checks.
struct Decoded {
  int width = 0, height = 0, channels = 0;
  bool varied = false;  // not one flat colour
};

Decoded Decode(const std::string& file) {
  Decoded d;
  // The last argument asks for three bytes per pixel in memory, while `channels` receives the
  // count stored in the file itself. That is why a test can check that the PNG has no alpha.
  unsigned char* px = stbi_load(file.c_str(), &d.width, &d.height, &d.channels, 3);
  if (!px) return d;
  const size_t n = size_t(d.width) * size_t(d.height) * 3;
  // Compares each byte with the same channel of the first pixel, starting at the second pixel:
  // byte 7 is green and is held against px[1]. It stops at the first difference.
  for (size_t i = 3; i < n && !d.varied; ++i) d.varied = px[i] != px[i % 3];
  stbi_image_free(px);
  return d;
}

class Share : public ScreensFixture {
 protected:
  void SetUp() override {
    // The cache folder is read when the main scene is built.
    if (const char* was = std::getenv("XDG_CACHE_HOME")) cacheWas = was;
    setenv("XDG_CACHE_HOME", dir.File("cache").c_str(), 1);
    ScreensFixture::SetUp();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    // The environment outlives the test, so the old value is put back, or the variable removed if
    // there was none.
    if (cacheWas)
      setenv("XDG_CACHE_HOME", cacheWas->c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
  }
  std::optional<std::string> cacheWas;
  // The well-done dialog over a level, and its share button pressed.
  json ShareFromWellDone() {
    PlayLevel(37);
    Value({{"cmd", "show_ui"}, {"name", "WellDoneUI"}, {"dialog", true}});
    WaitMs(800);
    TapOk("WellDoneUI/board/ShareBtn");
    Step(1);
    json shares = Value({{"cmd", "shares"}});
    EXPECT_EQ(shares.size(), 1u);
    // EXPECT does not stop the function, so the empty list is handled here before shares[0] is
    // read.
    return shares.empty() ? json() : shares[0];
  }
  std::string SharedFile() const { return dir.File("cache") + "/quillmart/shared img.png"; }
};

TEST_F(Share, TheWellDoneDialogSharesTheLevelTextAndAPngOfTheScreen) {
  json share = ShareFromWellDone();
  EXPECT_EQ(share["subject"], "Quillmart");
  EXPECT_EQ(share["text"], "I just beat Level 37 in Quillmart! Can you beat it too?");
  EXPECT_EQ(share["file"], SharedFile());
  EXPECT_FALSE(share["clipboard"]);  // headless: no clipboard, only the record
  Decoded png = Decode(SharedFile());
  EXPECT_EQ(png.width, 720);
  EXPECT_EQ(png.height, 1280);
  EXPECT_EQ(png.channels, 3);

  EXPECT_TRUE(Shown("ShareUI"));
  EXPECT_EQ(Label("Canvas/ShareUI/board/Text"), share["text"]);
  TapOk("ShareUI/board/CloseBtn");
  EXPECT_FALSE(Shown("ShareUI"));
}

TEST_F(Share, AfterAWinTheTextNamesTheLevelJustBeaten) {
  SetKey("isTutHammer", true);
  SetKey("isTutFreeze", true);
  PlayLevel(3);
  WinToWellDone();
  // The next level is already unlocked at this point, so a text built from that key would say 4
  // rather than 3.
  EXPECT_EQ(Key("unlockedLevel"), 4);
  WaitMs(1500);
  TapOk("WellDoneUI/board/ShareBtn");
  Step(1);
  json shares = Value({{"cmd", "shares"}});
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["text"], "I just beat Level 3 in Quillmart! Can you beat it too?");
}

TEST_F(Share, WithAWindowTheFileIsWhatTheRendererDraws) {
  // The 0 keeps a video driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowConfig config;
  config.vsync = false;
  config.fitToDisplay = false;
  std::string error;
  auto window = Window::Create(config, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = GLRenderer::Create(window->IsGles(), window->Width(), window->Height(), &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  ScreenCapture::Get().SetRenderer(renderer.get());
  json share = ShareFromWellDone();
  // The capture holds a plain pointer to a renderer owned by this test, so it is cleared before
  // the renderer goes.
  ScreenCapture::Get().SetRenderer(nullptr);
  Decoded png = Decode(share["file"]);
  EXPECT_EQ(png.width, renderer->Screen().width);
  EXPECT_EQ(png.height, renderer->Screen().height);
  EXPECT_TRUE(png.varied);  // the dialog over the board, not a flat frame
}

}  // namespace
}  // namespace qm::test
