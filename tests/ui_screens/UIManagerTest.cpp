// The screen manager's queue: a switch waits for the current screen's hide animation, several
// switches during one hide show only the last, any DONE_HIDE advances the queue, and the blank name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UIManager.h"

using namespace qm;

namespace {

// Starts and ends of the animations in the order they happen. It is global, so SetUp clears it to
// keep one test's events out of the next.
std::vector<std::string> g_events;

// A screen whose show and hide animations each take `ms` of game time.
class SlowScreen : public BaseUI {
 public:
  // Read when an animation reaches its wait, so a change applies to the next animation and not to
  // one already waiting.
  int ms = 500;
  int shows = 0, hides = 0;
  // Counts and logs before the wait and logs again after it, so an animation still in progress
  // shows as ".show" without ".shown".
  Task<> ShowAction() override {
    ++shows;
    g_events.push_back(gameObject()->name() + ".show");
    co_await Wait(ms);
    g_events.push_back(gameObject()->name() + ".shown");
  }
  Task<> HideAction() override {
    ++hides;
    g_events.push_back(gameObject()->name() + ".hide");
    co_await Wait(ms);
    g_events.push_back(gameObject()->name() + ".hidden");
  }
};

struct UIManagerTest : ::testing::Test {
  Engine engine;
  Scene& scene = engine.CreateScene("Main");
  UIManager* ui = nullptr;
  Object* canvas = nullptr;

  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    g_events.clear();
    Scene::BuildScope build(scene);
    Object* mgr = scene.CreateObject("UIManager");
    ui = mgr->AddComponent<UIManager>();
    canvas = scene.CreateObject("Canvas");
    // Every screen starts inactive, so a screen found active was turned on through the manager.
    for (const char* n : {"MenuUI", "IngameUI", "ChallengeUI", "TimeUpUI"}) {
      Object* o = scene.CreateObject(n, canvas);
      o->AddComponent<SlowScreen>();
      o->SetActive(false);
    }
    // Has no BaseUI, for the dialog call that must refuse such an object.
    scene.CreateObject("NoComponent", canvas)->SetActive(false);
  }
  // The name must belong to an existing object: GetUI gives null for an unknown one, and neither
  // this helper nor Active checks for it.
  SlowScreen* S(const char* n) { return ui->GetUI(n)->GetComponent<SlowScreen>(); }
  bool Active(const char* n) { return ui->GetUI(n)->activeSelf(); }
  // Matches part of a recent log line, so a test can name just the words it cares about.
  bool Logged(const std::string& text) {
    for (auto& l : Log::Recent())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(UIManagerTest, FirstShowIsImmediateAndSwitchWaitsForTheHide) {
  // A single space, not an empty string, means that no screen is current.
  EXPECT_EQ(ui->currentUIName(), " ");
  ASSERT_TRUE(ui->Show("IngameUI"));
  EXPECT_EQ(ui->currentUIName(), "IngameUI");
  EXPECT_TRUE(Logged("Change current UI Name ===> IngameUI"));
  engine.StepFor(600);
  ui->Show("MenuUI");
  // Still the level HUD until its hide animation has ended.
  EXPECT_EQ(ui->currentUIName(), "IngameUI");
  EXPECT_FALSE(Active("MenuUI"));
  EXPECT_EQ(ui->queueNextUI().size(), 1u);
  // The hide takes 500 ms. This check at 450 ms and the next at 550 ms enclose the moment of the
  // switch.
  engine.StepFor(450);
  EXPECT_TRUE(Active("IngameUI"));
  EXPECT_FALSE(Active("MenuUI"));
  engine.StepFor(100);
  EXPECT_FALSE(Active("IngameUI"));
  EXPECT_TRUE(Active("MenuUI"));
  EXPECT_EQ(ui->currentUIName(), "MenuUI");
  EXPECT_TRUE(ui->queueNextUI().empty());
  // There is no "MenuUI.shown" yet, since the menu began its 500 ms show only about 50 ms ago.
  EXPECT_EQ(g_events, (std::vector<std::string>{"IngameUI.show", "IngameUI.shown", "IngameUI.hide",
                                                "IngameUI.hidden", "MenuUI.show"}));
}

TEST_F(UIManagerTest, TwoSwitchesDuringOneHideShowOnlyTheLast) {
  ui->Show("MenuUI");
  engine.StepFor(600);
  ui->Show("IngameUI");
  ui->Show("ChallengeUI");
  EXPECT_EQ(ui->queueNextUI(), (std::deque<std::string>{"IngameUI", "ChallengeUI"}));
  // Long enough for the first hide, the skipped screen's hide and the last show even if they run
  // one after another: 3 x 500 = 1500 ms.
  engine.StepFor(2000);
  EXPECT_EQ(ui->currentUIName(), "ChallengeUI");
  EXPECT_TRUE(Active("ChallengeUI"));
  EXPECT_FALSE(Active("IngameUI"));
  EXPECT_FALSE(Active("MenuUI"));
  // The skipped name was hidden, never shown.
  EXPECT_EQ(S("IngameUI")->shows, 0);
  EXPECT_EQ(S("IngameUI")->hides, 1);
  EXPECT_EQ(S("ChallengeUI")->shows, 1);
}

TEST_F(UIManagerTest, ADialogsDoneHideAdvancesTheQueueAndTheSwitchStillEndsOnce) {
  ui->Show("IngameUI");
  engine.StepFor(600);
  ui->ShowDialog("TimeUpUI");
  // A dialog opens on top of the current screen and does not take its place as the current one.
  EXPECT_EQ(ui->currentUIName(), "IngameUI");
  engine.StepFor(600);
  // Has to be set before HideDialog, because the hide reads it when its wait begins. The dialog
  // then ends after 100 ms and the HUD after 500 ms.
  S("TimeUpUI")->ms = 100;  // the dialog closes faster than the HUD hides
  ui->Show("MenuUI");
  ui->HideDialog("TimeUpUI");
  engine.StepFor(150);
  // The dialog's DONE_HIDE took "MenuUI" early; the HUD is still active, so it was queued again.
  EXPECT_FALSE(Active("TimeUpUI"));
  EXPECT_EQ(ui->queueNextUI(), (std::deque<std::string>{"MenuUI"}));
  engine.StepFor(2000);
  EXPECT_EQ(ui->currentUIName(), "MenuUI");
  EXPECT_TRUE(Active("MenuUI"));
  EXPECT_FALSE(Active("IngameUI"));
  // Two DONE_HIDE reports arrived, one from the dialog and one from the HUD, yet the menu may be
  // shown only once.
  EXPECT_EQ(S("MenuUI")->shows, 1);
  EXPECT_TRUE(ui->queueNextUI().empty());
}

TEST_F(UIManagerTest, ShowingTheCurrentScreenAgainHidesAndReshowsIt) {
  ui->Show("MenuUI");
  engine.StepFor(600);
  ui->Show("MenuUI");
  // Covers a full hide and a full show, 500 + 500 = 1000 ms, with some room to spare.
  engine.StepFor(1200);
  EXPECT_TRUE(Active("MenuUI"));
  EXPECT_EQ(S("MenuUI")->hides, 1);
  EXPECT_EQ(S("MenuUI")->shows, 2);
}

TEST_F(UIManagerTest, BlankNameMissingNamesAndObjectsWithoutBaseUI) {
  EXPECT_FALSE(ui->Show(" "));
  // Two spaces at the end: one from the message itself and one that is the blank name.
  EXPECT_TRUE(Logged("Don't show UI:  "));
  EXPECT_EQ(ui->currentUIName(), " ");

  EXPECT_FALSE(ui->ShowDialog("NoSuchUI"));
  EXPECT_TRUE(Logged("no screen named \"NoSuchUI\""));
  EXPECT_FALSE(ui->ShowDialog("NoComponent"));
  ui->HideDialog("NoSuchUI");  // nothing happens
  EXPECT_EQ(ui->GetUI("NoSuchUI"), nullptr);

  // Show of a missing name fails and leaves the missing name current.
  EXPECT_FALSE(ui->Show("Missing"));
  EXPECT_EQ(ui->currentUIName(), "Missing");
  // The missing screen is current but has nothing to hide, and this must not keep the next switch
  // from going through.
  EXPECT_TRUE(ui->Show("MenuUI"));
  engine.StepFor(600);
  EXPECT_TRUE(Active("MenuUI"));
}

TEST_F(UIManagerTest, HidingAnInactiveScreenStillReportsDoneHide) {
  int doneHides = 0;
  // The event is shared by all screens and outlives the test, while the lambda holds a reference
  // to a local. It must therefore be unsubscribed before the test returns.
  EventToken t = BaseUI::OnStateChange.Subscribe([&](ACTION_STATE s) {
    if (s == ACTION_STATE::DONE_HIDE) ++doneHides;
  });
  // This screen was never shown, yet its hide still runs for the full 500 ms before it reports.
  ui->HideDialog("TimeUpUI");
  engine.StepFor(600);
  EXPECT_EQ(doneHides, 1);
  EXPECT_EQ(S("TimeUpUI")->hides, 1);
  BaseUI::OnStateChange.Unsubscribe(t);
}

TEST_F(UIManagerTest, ASecondManagerRemovesItselfAndADeadOneUnsubscribes) {
  size_t before = BaseUI::OnStateChange.Count();
  Object* other = scene.CreateObject("UIManager2");
  other->AddComponent<UIManager>();
  engine.Step(1);
  EXPECT_EQ(UIManager::Instance(), ui);
  // An equal count shows that the second manager left no subscription behind, so one DONE_HIDE
  // cannot advance two queues.
  EXPECT_EQ(BaseUI::OnStateChange.Count(), before);
  // Destroyed at once, so the effects can be read without another frame. `before` includes this
  // manager's own subscription, hence the count of one less.
  scene.DestroyImmediate(ui->gameObject());
  EXPECT_EQ(UIManager::Instance(), nullptr);
  EXPECT_EQ(BaseUI::OnStateChange.Count(), before - 1);
}
