// A dialog's view from its def: the frame's pieces in their sibling order, and a def that did not
// start from DefaultDialogDef() is refused with the screen named.
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "game/ui/DialogDef.h"
#include "tests/ui/UiFixture.h"

namespace qm::test {
namespace {

struct DialogDefView : UiFixture {
  static std::vector<std::string> Children(Object* o) {
    std::vector<std::string> out;
    for (Transform* c : o->transform().children()) out.push_back(c->gameObject()->name());
    return out;
  }
};

TEST_F(DialogDefView, TheFramesPiecesComeInTheirOrderAndStartHidden) {
  DialogDef def = DefaultDialogDef();
  def.screen = "AskUI";
  def.title = "Sure?";
  def.message = "Really?";
  def.info = "+1";
  def.buttons[0] = {"YesBtn", "Yes"};
  def.buttons[1] = {"NoBtn", "No"};
  def.buttonCount = 2;
  Scene::BuildScope build(scene);
  DialogView view = BuildDialogView(canvasObject, def);
  ASSERT_NE(view.root, nullptr);
  EXPECT_EQ(view.root->name(), "AskUI");
  EXPECT_FALSE(view.root->activeSelf());
  EXPECT_EQ(Children(view.root), (std::vector<std::string>{"Backdrop", "board"}));
  EXPECT_EQ(Children(view.board),
            (std::vector<std::string>{"Edge", "Title", "Message", "Info", "YesBtn", "NoBtn"}));
  EXPECT_NE(view.info, nullptr);
  EXPECT_TRUE(view.infoTrans);
  EXPECT_EQ(view.buttons[2], nullptr);
}

TEST_F(DialogDefView, ADefMadeWithoutTheDefaultsBuildsNothingAndSaysWhich) {
  DialogDef def;  // not from DefaultDialogDef()
  def.screen = "StrayUI";
  Log::Clear();
  Scene::BuildScope build(scene);
  EXPECT_EQ(BuildDialogView(canvasObject, def).root, nullptr);
  EXPECT_EQ(canvasObject->transform().Find("StrayUI"), nullptr);
  bool said = false;
  for (auto& l : Log::Recent()) said |= l.text.find("\"StrayUI\"") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace qm::test
