#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Window.h"
#include "tests/render/RenderFixture.h"

namespace qm::test {
namespace {

// Events as SDL delivers them reach the app's handler translated: keys named, positions in drawable
// pixels from the bottom-left, touches scaled from SDL's 0..1, synthetic mouse events of a touch dropped.
struct WindowTest : RenderFixture {
  std::vector<WindowEvent> seen;

  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    window()->SetEventHandler([this](const WindowEvent& e) { seen.push_back(e); });
  }
  void TearDown() override {
    if (window()) window()->SetEventHandler(nullptr);
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
};

TEST_F(WindowTest, PumpTranslatesKeysPointersTouchesAndQuit) {
  const int w = window()->Width(), h = window()->Height();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  Push(e);
  e.key.keysym.sym = SDLK_F3;
  e.key.repeat = 1;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  Push(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger: the finger itself is reported
  Push(e);
  e = SDL_Event{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  ASSERT_TRUE(window()->PumpEvents());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].type, WindowEvent::Type::KeyDown);
  EXPECT_EQ(seen[0].key, WindowKey::Escape);
  EXPECT_EQ(seen[1].key, WindowKey::F3);
  EXPECT_TRUE(seen[1].repeat);
  EXPECT_EQ(seen[2].type, WindowEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(seen[2].x, 10.0f);
  EXPECT_FLOAT_EQ(seen[2].y, float(h - 20));
  EXPECT_EQ(seen[3].type, WindowEvent::Type::TouchDown);
  EXPECT_EQ(seen[3].fingerId, 7);
  EXPECT_FLOAT_EQ(seen[3].x, w * 0.5f);
  EXPECT_FLOAT_EQ(seen[3].y, h * 0.75f);

  seen.clear();
  e = SDL_Event{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(window()->PumpEvents());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, WindowEvent::Type::Quit);
  EXPECT_TRUE(window()->QuitRequested());
}

// A tool layer over the game sees SDL's events first; what it keeps never reaches the game, except
// a quit.
TEST_F(WindowTest, RawListenerSeesEventsFirstAndKeepsWhatItTakes) {
  std::vector<uint32_t> raw;
  window()->SetRawEventListener([&](const SDL_Event& ev) {
    raw.push_back(ev.type);
    return ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_QUIT;
  });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  Push(e);
  e = SDL_Event{};
  e.type = SDL_QUIT;
  Push(e);
  window()->PumpEvents();
  window()->SetRawEventListener(nullptr);
  EXPECT_EQ(raw, (std::vector<uint32_t>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_QUIT}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, WindowEvent::Type::PointerUp);
  EXPECT_EQ(seen[1].type, WindowEvent::Type::Quit);
}

}  // namespace
}  // namespace qm::test
