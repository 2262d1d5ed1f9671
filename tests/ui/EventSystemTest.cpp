/*
 * Checks how touches and scripted taps find their target among overlapping controls, and what a
 * press, slide, cancel or release then does to it. The tests place controls in canvas units, drive
 * them through Input and engine frames or through EventSystem's Tap, then read click counters,
 * recorded calls and the current selection. Tap reports whether its target was clicked and, if
 * not, a reason that the tests compare as exact text. Raw pointer events are followed by an engine
 * step so that a frame can act on them.
 */
#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"

using namespace qm;

namespace {

struct EventSystemTest : test::UiFixture {
  // Bound once the UiFixture base is constructed, so whatever the base sets up exists before
  // current() is called.
  EventSystem& events = EventSystem::current();
};

TEST_F(EventSystemTest, TapReachesTheTopButtonAndNotTheOneItCovers) {
  int under = 0, over = 0;
  Button* below = ButtonAt("Below", {0, 0}, {300, 300}, &under);
  Button* above = ButtonAt("Above", {0, 0}, {200, 200}, &over);  // later sibling: drawn on top
  TouchTap(ScreenOf({0, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(events.currentSelectedGameObject(), above->gameObject());

  // Below reaches 150 units from the centre and Above 100, so x = 130 falls in the ring that Above
  // leaves free.
  TouchTap(ScreenOf({130, 0}));  // only the lower button is there
  EXPECT_EQ(under, 1);
  EXPECT_EQ(events.currentSelectedGameObject(), below->gameObject()) << "selection follows the last press";

  // Tap presses at the target's centre and is subject to the same covering as a finger. Above lies
  // there, so the call fails for Below while Above's counter still goes from 1 to 2.
  const auto r = events.Tap(below->gameObject());
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.reason, "covered by Canvas/Above");
  EXPECT_EQ(over, 2) << "the cover takes the press, as it would a finger";
  EXPECT_EQ(under, 1);

  // Sibling order ranks the two, not creation order, so the change takes effect on the very next
  // Tap.
  above->transform()->SetAsFirstSibling();  // now beneath
  EXPECT_TRUE(events.Tap(below->gameObject()).clicked);
  EXPECT_EQ(under, 2);

  // A transparent full-screen blocker on top swallows everything.
  Object* block = Rect("BlockUI", {0, 0}, {1080, 1920})->gameObject();
  // Zero alpha hides the image but does not stop it catching presses; invisibility and raycasting
  // are separate.
  block->AddComponent<Image>()->color = glm::vec4(0);
  EXPECT_FALSE(events.Tap(below->gameObject()).clicked);
  TouchTap(ScreenOf({0, 0}));
  EXPECT_EQ(under, 2);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr) << "pressing a plain image clears the selection";
  block->SetActive(false);
  EXPECT_TRUE(events.Tap(below->gameObject()).clicked);
}

TEST_F(EventSystemTest, DisabledOrLockedButtonsDoNotReact) {
  int clicks = 0;
  Button* b = ButtonAt("Play", {0, 300}, {200, 100}, &clicks);
  // A refused press must neither count nor leave the button selected, so touch and Tap are both
  // tried before the counter and the selection are read.
  b->interactable = false;
  TouchTap(ScreenOf({0, 300}));
  EXPECT_EQ(events.Tap(b->gameObject()).reason, "not interactable");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);

  b->interactable = true;
  b->SetEnabled(false);  // the component stops reacting; the image still catches the press
  TouchTap(ScreenOf({0, 300}));
  EXPECT_EQ(clicks, 0);
  b->SetEnabled(true);

  // The group sits on the canvas object, an ancestor of the button, and locks it even though the
  // button's own interactable flag is true.
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  TouchTap(ScreenOf({0, 300}));
  EXPECT_EQ(clicks, 0);
  group->interactable = true;

  b->gameObject()->SetActive(false);
  EXPECT_EQ(events.Tap(b->gameObject()).reason, "not active");
  b->gameObject()->SetActive(true);
  // A total of one click also shows that the presses refused above were not stored and delivered
  // later.
  EXPECT_TRUE(events.Tap(b->gameObject()).clicked);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverTheSamePressedControl) {
  int a = 0, c = 0;
  ButtonAt("A", {-200, 0}, {150, 150}, &a);
  ButtonAt("C", {200, 0}, {150, 150}, &c);
  Input& in = Input::Get();
  // A covers x from -275 to -125 and C from 125 to 275, so the release lands inside a working
  // button that was not the one pressed. Stepping between the events lets a frame see press, move
  // and release separately.
  in.PointerDown(ScreenOf({-200, 0}));
  engine.Step(1);
  in.PointerMove(ScreenOf({200, 0}));
  engine.Step(1);
  in.PointerUp(ScreenOf({200, 0}));
  engine.Step(1);
  EXPECT_EQ(a + c, 0) << "slid off A, released over C";

  in.PointerDown(ScreenOf({-200, 0}));
  engine.Step(1);
  in.Cancel();
  engine.Step(1);
  EXPECT_EQ(a, 0) << "a cancelled touch clicks nothing";

  // From (-190, 10) to (-180, 20) the finger stays within A, which covers -275 to -125 across and
  // -75 to 75 up.
  in.PointerDown(ScreenOf({-190, 10}));
  engine.Step(1);
  in.PointerMove(ScreenOf({-180, 20}));
  engine.Step(1);
  in.PointerUp(ScreenOf({-180, 20}));
  engine.Step(1);
  EXPECT_EQ(a, 1) << "a small slide inside the button still clicks";
}

TEST_F(EventSystemTest, PointerOverUiFollowsActiveRaycastTargets) {
  RectTransform* panel = Rect("Panel", {0, -600}, {1080, 300});
  auto* img = panel->gameObject()->AddComponent<Image>();
  Input& in = Input::Get();
  in.PointerDown(ScreenOf({0, -600}));
  engine.Step(1);
  EXPECT_TRUE(events.IsPointerOverGameObject());
  EXPECT_FALSE(events.IsPointerOverGameObject(ScreenOf({0, 0}))) << "the board area";
  // The flags below change with no engine step before the query, so the answer must come from the
  // targets' present state and not from a result kept since the last frame.
  img->raycastTarget = false;
  EXPECT_FALSE(events.IsPointerOverGameObject());
  img->raycastTarget = true;
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(events.IsPointerOverGameObject()) << "a group that lets rays through";
  group->blocksRaycasts = true;
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(events.IsPointerOverGameObject());
  panel->gameObject()->SetActive(true);
  in.PointerUp();
  engine.Step(2);
  EXPECT_FALSE(events.IsPointerOverGameObject()) << "no finger, nothing is over the UI";

  // A label inside a button does not block it, and a masked child outside its mask is not hit.
  int clicks = 0;
  Button* b = ButtonAt("Btn", {0, 400}, {300, 100}, &clicks);
  // The label is as large as the button, so it covers the whole of it and the press cannot hit the
  // button's own image first.
  RectTransform* label = Rect("Label", {0, 0}, {300, 100}, b->gameObject());
  label->gameObject()->AddComponent<Image>();  // a raycast target child: the press goes up to the button
  TouchTap(ScreenOf({0, 400}));
  EXPECT_EQ(clicks, 1);
  // The mask covers y from 750 to 850. The item's centre is 150 below the list's, at 650, so it
  // spans 600 to 700 and lies wholly outside.
  RectTransform* list = Rect("List", {0, 800}, {200, 100});
  list->gameObject()->AddComponent<RectMask2D>();
  Rect("Item", {0, -150}, {200, 100}, list->gameObject())->gameObject()->AddComponent<Image>();
  EXPECT_FALSE(events.IsPointerOverGameObject(ScreenOf({0, 650}))) << "scrolled out of the mask";
}

// Records the order of the drag callbacks by name, so one comparison checks both their sequence
// and their count.
class Slider : public Component, public IDragHandler {
 public:
  std::vector<std::string> calls;
  void OnBeginDrag(const PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override { calls.push_back("drag"); }
  void OnEndDrag(const PointerEventData&) override { calls.push_back("end"); }
};

TEST_F(EventSystemTest, DragHandlersAndTogglesGetTheirEvents) {
  RectTransform* rt = Rect("Slider", {0, 0}, {400, 80});
  rt->gameObject()->AddComponent<Image>();
  auto* s = rt->gameObject()->AddComponent<Slider>();
  Input& in = Input::Get();
  // The two moves give the two drag entries. The slider ends at x = 200, so the second move, to
  // 600, shows that the drag stays with the control where it began.
  in.PointerDown(ScreenOf({0, 0}));
  engine.Step(1);
  in.PointerMove(ScreenOf({50, 0}));
  engine.Step(1);
  in.PointerMove(ScreenOf({600, 0}));  // off the slider: still its drag
  engine.Step(1);
  in.PointerUp();
  engine.Step(1);
  EXPECT_EQ(s->calls, (std::vector<std::string>{"begin", "drag", "drag", "end"}));

  RectTransform* t = Rect("Sound", {0, 500}, {100, 100});
  t->gameObject()->AddComponent<Image>();
  Object* check = Rect("Check", {0, 0}, {50, 50}, t->gameObject())->gameObject();
  auto* toggle = t->gameObject()->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> values;
  toggle->onValueChanged += [&](bool v) { values.push_back(v); };
  // The toggle starts on, so the first tap turns it off and hides the check, and the second turns
  // it on again. The handler runs once per change with the new value, hence false, then true.
  EXPECT_TRUE(events.Tap(t->gameObject()).clicked);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->activeSelf());
  EXPECT_TRUE(events.Tap(t->gameObject()).reason.empty()) << "the hidden check no longer covers it";
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
  int low = 0, high = 0;
  Object* overlayObject = scene.CreateObject("Overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  // The main canvas ranks between the two values used here: 5 puts the overlay above it and -1
  // below, whatever the creation order of the buttons.
  overlay->sortingOrder = 5;
  ButtonAt("OnOverlay", {0, 0}, {200, 200}, &high, overlayObject);
  ButtonAt("OnMain", {0, 0}, {200, 200}, &low);  // made later, but on the lower canvas
  TouchTap(ScreenOf({0, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  overlay->sortingOrder = -1;
  TouchTap(ScreenOf({0, 0}));
  EXPECT_EQ(low, 1);
}

}  // namespace
