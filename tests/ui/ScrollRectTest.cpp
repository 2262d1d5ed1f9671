/*
 * Checks that dragging a list inside a masked view moves its content, stops at both ends, leaves
 * small movements as clicks and slides on when inertia is set. Drags go through Input one frame at
 * a time, and the result is read from the content's anchored position. That is 0 with the tops
 * aligned and 2000 - 800 = 1200 with the bottoms aligned.
 */
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace qm;

namespace {

// A 600 x 800 view over a 600 x 2000 list whose top starts at the view's top; a button sits near the
// list's bottom, out of sight.
struct ScrollRectTest : test::UiFixture {
  static EventSystem& events() { return EventSystem::current(); }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Button* last = nullptr;
  Button* first = nullptr;
  int lastClicks = 0, firstClicks = 0;
  Input& in = Input::Get();

  ScrollRectTest() {
    view = Rect("List", {0, 0}, {600, 800});
    // Gives the view a raycast target, so a drag can begin where no button lies.
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    content = Rect("Content", {0, 0}, {600, 2000}, view->gameObject());
    content->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 2000});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    // Off by default here, so that a drag ends exactly where the finger left it.
    scroll->inertia = false;
    first = ButtonAt("First", {0, -100}, {400, 150}, &firstClicks, content->gameObject());
    last = ButtonAt("Last", {0, -1900}, {400, 150}, &lastClicks, content->gameObject());
    // SetAnchors keeps the anchored position, so -100 and -1900 now count from the content's top
    // edge. With that edge at canvas y = 400, the buttons' centres start at 300 and -1500.
    first->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    last->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  }
  // Moves in equal parts with a frame after each and lifts at the end point. steps must be at
  // least 1 for the finger to move; fewer steps make a faster drag.
  void Drag(const glm::vec2& fromCanvas, const glm::vec2& toCanvas, int steps = 4) {
    in.PointerDown(ScreenOf(fromCanvas));
    engine.Step(1);
    for (int i = 1; i <= steps; ++i) {
      in.PointerMove(ScreenOf(fromCanvas + (toCanvas - fromCanvas) * (float(i) / float(steps))));
      engine.Step(1);
    }
    in.PointerUp();
    engine.Step(1);
  }
};

TEST_F(ScrollRectTest, DraggingBringsHiddenRowsIntoReachAndStopsAtTheEnds) {
  EXPECT_EQ(events().Tap(last->gameObject()).reason, "nothing receives a press at its centre")
      << "masked out";
  Drag({0, -300}, {0, 300});  // finger up: the list moves up by 600
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1.0f);
  // The finger travels 1000 up from a position of 600, so the 1600 it asks for is cut to 1200.
  Drag({0, -300}, {0, 700});
  EXPECT_NEAR(content->anchoredPosition().y, 1200, 1.0f) << "the list's bottom stops at the view's bottom";
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(firstClicks + lastClicks, 0) << "a drag that starts on a button does not click it";
  EXPECT_TRUE(events().Tap(last->gameObject()).clicked);

  Drag({0, 300}, {0, -1500});
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1.0f) << "and the top at the top";
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f) << "no horizontal scrolling";
  // The vertical value is 0 at the list's bottom, so 0.5 is halfway along the 1200 range.
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1.0f);
}

TEST_F(ScrollRectTest, ShakyTapStillClicksAndAFlickKeepsSliding) {
  const glm::vec2 at(0, 300);  // the first row
  in.PointerDown(ScreenOf(at));
  engine.Step(1);
  // The offset is added after ScreenOf, so it is 5 screen pixels long, too short to start a
  // scroll.
  in.PointerMove(ScreenOf(at) + glm::vec2(3, -4));
  engine.Step(1);
  in.PointerUp();
  engine.Step(1);
  EXPECT_EQ(firstClicks, 1);
  EXPECT_EQ(content->anchoredPosition().y, 0.0f);

  scroll->inertia = true;
  // Two steps make 100 canvas units a frame, which leaves speed at the release.
  Drag({0, -300}, {0, -100}, 2);
  const float released = content->anchoredPosition().y;
  engine.Step(10);
  EXPECT_GT(content->anchoredPosition().y, released + 50) << "keeps going after the finger lifts";
  engine.Step(600);
  // Compared exactly: the slide must end in a true zero, not an ever smaller speed.
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f)) << "and comes to rest";
  EXPECT_LE(content->anchoredPosition().y, 1200.5f);
}

}  // namespace
