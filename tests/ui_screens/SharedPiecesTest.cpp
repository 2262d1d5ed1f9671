// The pieces every screen shares: the press feedback with its input blocker and button lock, the
// transition wipe, and the toast, driven through the event system and the frame loop.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/BlockUI.h"
#include "game/ui/ButtonPressPattern.h"
#include "game/ui/Notifier.h"
#include "game/ui/Transition.h"
#include "tests/ui/UiFixture.h"

namespace qm::test {
namespace {

// A screen with the press pattern and a 400 ms lock of its own buttons.
class PressScreen : public Component, public ButtonPressPattern {
 public:
  std::vector<Handle<Button>> list;
  int presses = 0;
  // Both tasks are forgotten rather than awaited, so the button lock starts without waiting for
  // the pop to end.
  void OnPress() {
    ++presses;
    ScaleBtn().Forget();
    StopEnableOtherButtonInUI(list, 400).Forget();
  }
};

// A menu with two buttons and a full-size blocker created after it, as a later sibling, so that
// the blocker covers both buttons while it is active.
struct SharedPieces : UiFixture {
  BlockUI* block = nullptr;
  PressScreen* screen = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;

  SharedPieces() {
    Scene::BuildScope build(scene);
    Object* menu = Rect("MenuUI", {0, 0}, {1080, 1920})->gameObject();
    screen = menu->AddComponent<PressScreen>();
    a = ButtonAt("A", {0, 300}, {300, 150}, &clicksA, menu);
    b = ButtonAt("B", {0, -300}, {300, 150}, &clicksB, menu);
    Handle<PressScreen> s(screen);
    // The handle is captured by value because the click comes long after this constructor's local
    // is gone.
    a->onClick += [s] { s->OnPress(); };
    screen->list = {a, b};
    Object* blocker = Rect("BlockUI", {0, 0}, {1080, 1920})->gameObject();
    blocker->AddComponent<Image>()->color = glm::vec4(0.0f);
    block = blocker->AddComponent<BlockUI>();
  }
  // Tells whether the tap clicked. A refused tap leaves its reason in `last` for the failure
  // message; a successful one keeps the older reason.
  bool TapObject(Object* o) {
    auto r = EventSystem::current().Tap(o);
    if (!r.clicked) last = r.reason;
    return r.clicked;
  }
  std::string last;
};

// Timeline from the tap: scale 0.9 at once, near 1.2 at 100 ms, near 1 at 210 ms, blocker gone by
// 310 ms, list unlocked by 430 ms. The checks fall on both sides of the 300 ms block and the 400
// ms lock, so each is seen to end by itself.
TEST_F(SharedPieces, ThePressPopsTheButtonBlocksInputFor300msAndLocksTheList) {
  engine.Step(1);
  EXPECT_FALSE(block->IsActive());  // it hides itself when created
  ASSERT_TRUE(TapObject(a->gameObject())) << last;
  EXPECT_EQ(screen->btn.get(), a->gameObject());
  EXPECT_FLOAT_EQ(a->gameObject()->transform().localScale().x, 0.9f);
  EXPECT_TRUE(block->IsActive());
  EXPECT_FALSE(b->interactable);
  engine.StepFor(100);
  EXPECT_NEAR(a->gameObject()->transform().localScale().x, 1.2f, 0.02f);
  engine.StepFor(110);
  EXPECT_NEAR(a->gameObject()->transform().localScale().x, 1.0f, 0.05f);
  EXPECT_FALSE(TapObject(b->gameObject()));  // covered by the blocker
  engine.StepFor(100);
  EXPECT_FALSE(block->IsActive());
  // At 310 ms the blocker is gone, which leaves the 400 ms lock as the reason for the refusal.
  EXPECT_FALSE(TapObject(b->gameObject()));  // still locked
  EXPECT_EQ(clicksB, 0);
  engine.StepFor(120);
  EXPECT_TRUE(b->interactable);
  EXPECT_TRUE(TapObject(b->gameObject()));
  EXPECT_EQ(clicksB, 1);
}

TEST_F(SharedPieces, APressFromCodeWithNothingSelectedDoesNothing) {
  engine.Step(1);
  // The pop takes its button from the current selection. With none, it must end before it stores a
  // button or raises the blocker.
  EventSystem::current().SetSelectedGameObject(nullptr);
  screen->ScaleBtn().Forget();
  EXPECT_FALSE(block->IsActive());
  EXPECT_FALSE(screen->btn);
}

// A hole of size 0 is the closed wipe and one of 4000 the open wipe, after which the root switches
// itself off.
struct TransitionWipe : UiFixture {
  Transition* tr = nullptr;
  RectTransform* hole = nullptr;
  RectTransform* icon = nullptr;
  TransitionWipe() {
    Scene::BuildScope build(scene);
    Object* root = Rect("Transition", {0, 0}, {1080, 1920})->gameObject();
    tr = root->AddComponent<Transition>();
    hole = Rect("Hole", {0, 0}, {0, 0}, root);
    icon = Rect("Icon", {0, 0}, {300, 300}, root);
    tr->background = hole;
    tr->icon = icon;
  }
};

TEST_F(TransitionWipe, OpensAfterItsTimerAndRollsInAndOut) {
  // 790 ms stops just short of the timer. The next 900 ms reach 1690 ms, enough for the 0.8 s wait
  // and a roll-out that is done within 850 ms.
  engine.StepFor(790);
  EXPECT_EQ(hole->sizeDelta, glm::vec2(0.0f));  // the roll-out starts 0.8 s after creation
  engine.StepFor(900);
  EXPECT_FALSE(tr->gameObject()->activeSelf());
  EXPECT_NEAR(hole->sizeDelta.x, 4000.0f, 0.5f);

  tr->RollIn();
  EXPECT_TRUE(tr->gameObject()->activeSelf());
  engine.StepFor(850);
  EXPECT_NEAR(hole->sizeDelta.x, 0.0f, 0.5f);
  EXPECT_NEAR(icon->gameObject()->transform().localScale().x, 0.9f, 0.01f);
  // The opening timer counts from creation alone: two more seconds show that activating the root
  // again does not restart it.
  engine.StepFor(2000);  // it stays closed
  EXPECT_NEAR(hole->sizeDelta.x, 0.0f, 0.5f);
  tr->RollOut();
  // 400 ms is in the middle of the wipe, so the root must still be active; switching it off here
  // would cut the animation short.
  engine.StepFor(400);
  EXPECT_TRUE(tr->gameObject()->activeSelf());
  engine.StepFor(450);
  EXPECT_NEAR(hole->sizeDelta.y, 4000.0f, 0.5f);
  EXPECT_NEAR(icon->gameObject()->transform().localScale().x, 0.0f, 0.01f);
  EXPECT_FALSE(tr->gameObject()->activeSelf());
}

struct Toast : UiFixture {
  Notifier* toast = nullptr;
  Toast() {
    Scene::BuildScope build(scene);
    Object* o = Rect("Notifier", {0, 200}, {800, 200})->gameObject();
    toast = o->AddComponent<Notifier>();
    toast->tmContent = Rect("Content", {0, 0}, {780, 180}, o)->gameObject()->AddComponent<Text>();
  }
};

TEST_F(Toast, ASecondToastChangesTheTextOfTheRunningOne) {
  engine.Step(1);
  EXPECT_FALSE(toast->IsShown());
  // The rect was built at y 200, so a zero position shows that the notifier places itself.
  EXPECT_EQ(toast->transform()->localPosition(), glm::vec3(0.0f));
  toast->SetContent("Not enough gold");
  toast->Init();
  engine.StepFor(1000);
  toast->SetContent("No life left");
  // Asked for 1 s into the first toast, this changes the text but not the clock. The toast is
  // still up at 2000 ms and gone at 2150 ms, whereas a restarted one would last until about 3 s.
  toast->Init();
  EXPECT_EQ(toast->content(), "No life left");
  engine.StepFor(1000);
  EXPECT_TRUE(toast->IsShown());
  engine.StepFor(150);  // 2.1 s after the first request
  EXPECT_FALSE(toast->IsShown());
}

}  // namespace
}  // namespace qm::test
