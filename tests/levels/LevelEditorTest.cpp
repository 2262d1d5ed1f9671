// The editor scene driven by mouse clicks: place shelves, choose types, run the builder's
// commands, deal a goods line and read the verdict.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/Shelve.h"
#include "game/scenes/LevelEditor.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {
namespace {

class LevelEditorTest : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    Folders::SetPersistent(dir.path());
    editor = LevelEditor::Build(scene);
    engine.Step(1);
  }
  void TearDown() override {
    Folders::Reset();
    BridgeFixture::TearDown();
  }
  // A click (press and release) at a point of the board plane.
  void ClickAt(const glm::vec3& world) {
    glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
    Value({{"cmd", "touch"}, {"phase", "began"}, {"x", s.x}, {"y", s.y}});
    Value({{"cmd", "step"}, {"frames", 1}});
    Value({{"cmd", "touch"}, {"phase", "ended"}, {"x", s.x}, {"y", s.y}});
    Value({{"cmd", "step"}, {"frames", 1}});
  }
  void ClickButton(const std::string& label) {
    Object* b = scene.Find("Button:" + label);
    ASSERT_NE(b, nullptr) << label;
    ClickAt(b->transform().position());
  }
  std::vector<Shelve*> Shelves() {
    std::vector<Shelve*> out;
    for (Transform* c : scene.Find("Root3D")->transform().children())
      if (Shelve* s = c->gameObject()->GetComponent<Shelve>()) out.push_back(s);
    return out;
  }

  ScratchFolder dir;
  Scene& scene = engine.CreateScene("Editor");
  LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, PlaceShelvesRecordThemAndJudgeAGoodsLine) {
  ClickAt({-5.5f, 18, 0});
  ClickAt({0, 18, 0});
  ClickButton("Counter");
  ClickAt({5.5f, 18, 0});
  ClickButton("Plain");
  ClickAt({-5.5f, 9.1f, 0});
  ClickAt({5.5f, 9, 0});
  ClickButton("Lock");  // on the last placed shelf
  std::vector<Shelve*> shelves = Shelves();
  ASSERT_EQ(shelves.size(), 5u);
  EXPECT_EQ(shelves[2]->shelveType, 1);
  EXPECT_EQ(shelves[3]->transform()->position(), glm::vec3(-5.5f, 9.125f, 0));  // snapped to 1/8
  EXPECT_EQ(shelves[4]->maxLock, 1);

  ClickButton("Save");
  auto record = nlohmann::json::parse(ScratchFolder::Read(Builder::BuilderPath()));
  ASSERT_EQ(record.size(), 5u);
  EXPECT_EQ(record[4]["locked"], true);
  EXPECT_EQ(record[2]["type"], 1);

  ClickButton("Items");
  const std::string status = editor->statusTM->text;
  EXPECT_NE(status.find("60 goods"), std::string::npos) << status;  // 12 per shelf
  EXPECT_TRUE(status.find("winnable in") != std::string::npos ||
              status.find("not shippable") != std::string::npos)
      << status;
  engine.StepFor(500);
  for (Shelve* s : Shelves()) EXPECT_FALSE(s->goodsInLayerList.empty());

  ClickButton("Clear");
  engine.Step(1);
  EXPECT_TRUE(Shelves().empty());
  ClickButton("Rebuild");
  engine.Step(1);
  EXPECT_EQ(Shelves().size(), 5u);
}

}  // namespace
}  // namespace qm::test
