// Touches, taps, labels and positions through the bridge, on a small scene built here.
#include <gmock/gmock.h>

#include "engine/bridge/Bridge.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/ui/UiFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::HasSubstr;

// Canvas/MenuUI with a Play button and its label, a Settings button covered by a panel, a locked
// Shop button; a 3D shelf in front of a main camera.
class BridgeScene : public UiFixture, public BridgeClient {
 protected:
  // Base classes are built before members, so bridge doesn't exist yet when BridgeClient is handed
  // it; nothing may be called on it until its own initializer has run.
  BridgeScene() : BridgeClient(bridge) {
    engine.Service<EventSystem>();  // as the game starts it
    // The order of creation below is the order of the children, which
    // ObjectsListsTheTreeWithActiveFlags checks by name and by index.
    Object* menu = Rect("MenuUI", {0, 0}, {1080, 1920})->gameObject();
    ButtonAt("Play", {0, -300}, {400, 160}, &plays, menu);
    Object* label =
        Rect("Label", {0, 0}, {400, 160}, menu->transform().Find("Play")->gameObject())->gameObject();
    label->AddComponent<Text>()->text = "Play";
    ButtonAt("Settings", {300, 800}, {120, 120}, &settings, menu);
    ButtonAt("Shop", {-300, 800}, {120, 120}, &shops, menu)->interactable = false;
    Object* hidden = Rect("Hidden", {0, 500}, {100, 100}, menu)->gameObject();
    hidden->SetActive(false);
    // Shares its centre with Settings and is larger, 300 against 120 units a side. As a later
    // sibling it lies on top, so a press on Settings meets the panel's Image first.
    Rect("Panel", {300, 800}, {300, 300}, menu)->gameObject()->AddComponent<Image>();

    Object* cam = scene.CreateObject("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>();
    // The shelf stays at the origin, so it is 10 units in front of the camera, the depth that the
    // screen position test expects.
    cam->transform().SetPosition({0, 0, -10});
    Object* shelf = scene.CreateObject("Shelf");
    shelf->AddComponent<TextMesh>()->text = "3/9";
  }

  Bridge bridge{engine};
  int plays = 0, settings = 0, shops = 0;
};

TEST_F(BridgeScene, ObjectsListsTheTreeWithActiveFlags) {
  // "under" lists the children of the named object, not the object itself, hence one entry,
  // MenuUI.
  json menu = Value({{"cmd", "objects"}, {"under", "Canvas"}});
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0]["name"], "MenuUI");
  std::vector<std::string> names;
  for (auto& c : menu[0]["children"]) names.push_back(c["name"]);
  EXPECT_THAT(names, testing::ElementsAre("Play", "Settings", "Shop", "Hidden", "Panel"));
  // Index 3 is Hidden, as the ordered match above has just established.
  json hidden = menu[0]["children"][3];
  EXPECT_EQ(hidden["path"], "Canvas/MenuUI/Hidden");
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);
  EXPECT_THAT(menu[0]["children"][0]["components"], testing::Contains("Button"));
  EXPECT_EQ(menu[0]["children"][0]["children"][0]["name"], "Label");

  // An inactive parent: the child's own flag is on, but it is not active in the hierarchy.
  engine.Find("Canvas/MenuUI")->SetActive(false);
  // Play comes first under MenuUI; its own flag was never touched, only its parent's.
  json play = Value({{"cmd", "objects"}, {"under", "Canvas/MenuUI"}, {"depth", 1}})[0];
  EXPECT_EQ(play["active"], true);
  EXPECT_EQ(play["activeInHierarchy"], false);
  EXPECT_EQ(play["children"], json::array()) << "depth 1 stops at the children";

  std::vector<std::string> roots;
  for (auto& r : Value({{"cmd", "objects"}})) roots.push_back(r["name"]);
  EXPECT_THAT(roots, testing::ElementsAre("Canvas", "Main Camera", "Shelf"));

  // The message names the deepest object that was found and the part that was missing below it, so
  // a long path needn't be searched by hand.
  EXPECT_EQ(Error({{"cmd", "objects"}, {"under", "Canvas/MenuUI/Exit"}}),
            "objects: no object at \"Canvas/MenuUI/Exit\": \"Canvas/MenuUI\" has no child \"Exit\"");
  EXPECT_EQ(Error({{"cmd", "objects"}, {"under", "Canvass"}}),
            "objects: no object \"Canvass\" at the top of any loaded scene");
}

TEST_F(BridgeScene, TextReadsUiLabelsAndWorldLabels) {
  // The same command reads two kinds of component: a UI Text here and a TextMesh in the world for
  // the shelf.
  EXPECT_EQ(Value({{"cmd", "text"}, {"path", "Canvas/MenuUI/Play/Label"}}), "Play");
  EXPECT_EQ(Value({{"cmd", "text"}, {"path", "Shelf"}}), "3/9");
  EXPECT_EQ(Error({{"cmd", "text"}, {"path", "Canvas/MenuUI"}}), "text: \"Canvas/MenuUI\" has no text label");
  EXPECT_THAT(Error({{"cmd", "text"}, {"path", ""}}), HasSubstr("empty"));
}

TEST_F(BridgeScene, TapPressesThroughTheEventSystemAndSaysWhyWhenRefused) {
  EXPECT_EQ(Ask(json{{"cmd", "tap"}, {"path", "Canvas/MenuUI/Play"}})["ok"], true);
  EXPECT_EQ(plays, 1);

  struct Case {
    const char* path;
    std::string error;
  } refused[] = {
      {"Canvas/MenuUI/Exit", "no child \"Exit\""},
      {"Canvas/MenuUI/Hidden", "not active"},
      {"Canvas/MenuUI/Shop", "not interactable"},
      {"Canvas/MenuUI/Settings", "covered by Canvas/MenuUI/Panel"},
  };
  for (const Case& c : refused)
    EXPECT_THAT(Error({{"cmd", "tap"}, {"path", c.path}}), HasSubstr(c.error)) << c.path;
  // The counters only ever grow, so a sum of 0 shows that neither refused button ran its handler.
  EXPECT_EQ(shops + settings, 0);
  EXPECT_EQ(plays, 1);
}

TEST_F(BridgeScene, ScreenPosMapsUiThroughTheCanvasAndWorldThroughTheMainCamera) {
  // 720 x 1280 shows the 1080 x 1920 canvas at 2/3: canvas (0, -300) is pixel (360, 440).
  json play = Value({{"cmd", "screen_pos"}, {"path", "Canvas/MenuUI/Play"}});
  // x is 720 / 2 + 0 * 2/3 = 360 and y is 1280 / 2 - 300 * 2/3 = 440, so y is counted upwards from
  // the bottom edge.
  EXPECT_NEAR(play["x"].get<double>(), 360, 1e-3);
  EXPECT_NEAR(play["y"].get<double>(), 440, 1e-3);
  EXPECT_EQ(play["ui"], true);
  // The shelf sits on the camera's axis, 10 units ahead: the screen's centre.
  json shelf = Value({{"cmd", "screen_pos"}, {"path", "Shelf"}});
  EXPECT_NEAR(shelf["x"].get<double>(), 360, 1e-3);
  EXPECT_NEAR(shelf["y"].get<double>(), 640, 1e-3);
  EXPECT_NEAR(shelf["depth"].get<double>(), 10, 1e-4);
  // The camera stands at z = -10, so z = -20 is 10 units behind it, where no screen position
  // exists.
  engine.Find("Shelf")->transform().SetPosition({0, 0, -20});
  EXPECT_THAT(Error({{"cmd", "screen_pos"}, {"path", "Shelf"}}), HasSubstr("behind the main camera"));
}

TEST_F(BridgeScene, EachTouchPhaseReachesTheInputForExactlyOneFrame) {
  auto touch = [&](const char* phase, float x, float y) {
    return Ask(json{{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
  };
  // Runs one frame and describes the first touch as the game sees it, such as "began 100,200", or
  // "none".
  auto frame = [&]() {
    engine.Step(1);
    if (Input::touchCount() == 0) return std::string("none");
    Touch t = Input::GetTouch(0);
    // Indexed by the numeric value of the touch phase, so the names must keep the order of that
    // enum.
    const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
    return fmt::format("{} {},{}", names[static_cast<int>(t.phase)], t.position.x, t.position.y);
  };

  EXPECT_EQ(frame(), "none");
  EXPECT_EQ(touch("began", 100, 200)["ok"], true);
  EXPECT_EQ(Input::touchCount(), 0) << "the touch waits for the next frame";
  EXPECT_EQ(frame(), "began 100,200");
  EXPECT_EQ(frame(), "stationary 100,200") << "a finger that is down stays down";
  touch("moved", 150, 260);
  EXPECT_EQ(frame(), "moved 150,260");
  EXPECT_EQ(frame(), "stationary 150,260");
  touch("stationary", 150, 260);
  EXPECT_EQ(frame(), "stationary 150,260");
  // The end carries its own position, which differs from the last move and must be the one
  // reported.
  touch("ended", 160, 270);
  EXPECT_EQ(frame(), "ended 160,270");
  EXPECT_EQ(frame(), "none");

  // Two phases are queued with no frame between them; each must still get a frame of its own, in
  // order, or the game would miss the press.
  touch("began", 10, 10);
  touch("canceled", 10, 10);
  EXPECT_EQ(frame(), "began 10,10") << "a began and its end before one frame still give a began frame";
  EXPECT_EQ(frame(), "canceled 10,10");
  EXPECT_EQ(frame(), "none");

  touch("began", 30, 40);
  EXPECT_EQ(Ask(json{{"cmd", "release"}})["ok"], true);
  EXPECT_EQ(frame(), "began 30,40");
  EXPECT_EQ(frame(), "ended 30,40") << "release lifts the finger where it was";
  EXPECT_EQ(Ask(json{{"cmd", "release"}})["ok"], true) << "nothing to lift is fine";
  EXPECT_EQ(frame(), "none");

  // The finger was lifted and its last frame has passed, so there is nothing to move.
  EXPECT_THAT(touch("moved", 1, 1).value("error", ""), HasSubstr("no finger is down"));
  EXPECT_THAT(touch("pressed", 1, 1).value("error", ""), HasSubstr("must be one of began"));
  // x = 800 lies beyond the width of 720.
  EXPECT_THAT(touch("began", 800, 100).value("error", ""), HasSubstr("outside the screen (720 x 1280"));
  // The first touch is still waiting for its frame when the second arrives, yet it already counts
  // as down. The refusal must leave it as it was, at 5,5.
  touch("began", 5, 5);
  EXPECT_THAT(touch("began", 6, 6).value("error", ""), HasSubstr("already down"));
  EXPECT_EQ(frame(), "began 5,5");
}

TEST_F(BridgeScene, ATouchFromTheBridgePressesAButtonLikeAFinger) {
  // The answer is in the same pixels that touch takes, so it can be passed on unchanged.
  json pos = Value({{"cmd", "screen_pos"}, {"path", "Canvas/MenuUI/Play"}});
  Value({{"cmd", "touch"}, {"phase", "began"}, {"x", pos["x"]}, {"y", pos["y"]}});
  // A queued touch reaches the input only with the next frame, so press and lift are each followed
  // by a step.
  Value({{"cmd", "step"}, {"frames", 1}});
  Value({{"cmd", "touch"}, {"phase", "ended"}, {"x", pos["x"]}, {"y", pos["y"]}});
  Value({{"cmd", "step"}, {"frames", 1}});
  EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace qm::test
