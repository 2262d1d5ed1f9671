// The editor scene driven as a designer does: clicks on the board through the touch input, the
// tool panels' operations for the rest; the builder's files in a scratch data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Folders.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/board/Builder.h"
#include "game/board/Shelve.h"
#include "game/board/solver/BoardFrame.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/board/solver/LevelVerdict.h"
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
    Folders::SetData(QM_ASSETS_DIR);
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
  static glm::vec3 At(const Shelve* s) { return s->transform()->position(); }
  static std::vector<ShelveData> ReadBack() {
    std::vector<ShelveData> records;
    EXPECT_TRUE(Builder::ReadShelvePosition(records));
    return records;
  }
  nlohmann::json Saved() { return nlohmann::json::parse(ScratchFolder::Read(Builder::BuilderPath())); }
  // Frames until the check on its worker has reported.
  void AwaitCheck() {
    for (int i = 0; i < 6000 && editor->Checking(); ++i) {
      engine.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(editor->Checking());
  }

  ScratchFolder dir;
  Scene& scene = engine.CreateScene("Editor");
  LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, ClicksPlaceAndSelectShelvesTheFrameAndTheLockShowOnTheBoard) {
  ClickAt({-5.5f, 18, 0});
  editor->ChooseType(1);
  ClickAt({0.05f, 18, 0});
  editor->ChooseType(0);
  ClickAt({5.5f, 9.1f, 0});
  std::vector<Shelve*> shelves = editor->Shelves();
  ASSERT_EQ(shelves.size(), 3u);
  EXPECT_EQ(shelves[1]->shelveType, 1);
  EXPECT_EQ(At(shelves[1]), glm::vec3(0, 18, 0));  // snapped to 1/8
  EXPECT_EQ(At(shelves[2]), glm::vec3(5.5f, 9.125f, 0));

  // A click on a shelf selects it and places nothing; the frame moves to it.
  ClickAt({-5.0f, 18.2f, 0});
  ASSERT_EQ(editor->Shelves().size(), 3u);
  ASSERT_EQ(editor->selected.get(), shelves[0]);
  Object* mark = scene.Find("Selection");
  ASSERT_TRUE(mark && mark->activeInHierarchy());
  EXPECT_FLOAT_EQ(mark->transform().position().x, -5.5f);

  // The lock shows as the game shows it at the start, and a locked shelf is still selectable.
  ASSERT_TRUE(editor->SetLock(2));
  EXPECT_TRUE(shelves[0]->lockObject()->activeInHierarchy());
  EXPECT_EQ(shelves[0]->lockCountTM->text, "2");
  ClickAt({5.5f, 9.2f, 0});
  ClickAt({-5.5f, 18.2f, 0});
  EXPECT_EQ(editor->selected.get(), shelves[0]);
  EXPECT_TRUE(editor->SetLock(0));
  EXPECT_FALSE(shelves[0]->lockObject()->activeInHierarchy());
  EXPECT_EQ(shelves[0]->maxLock, 0);
  editor->SetLock(99);
  EXPECT_EQ(shelves[0]->maxLock, LevelEditor::kMaxLock);

  // Undo takes back placements newest first, then says there is nothing left.
  EXPECT_TRUE(editor->Undo());
  engine.Step(1);
  EXPECT_EQ(editor->Shelves(), (std::vector<Shelve*>{shelves[0], shelves[1]}));
  EXPECT_EQ(editor->selected.get(), shelves[1]);
  EXPECT_TRUE(editor->Undo());
  EXPECT_TRUE(editor->Undo());
  engine.Step(1);
  EXPECT_TRUE(editor->Shelves().empty());
  EXPECT_FALSE(mark->activeInHierarchy());
  EXPECT_FALSE(editor->Undo());
  EXPECT_NE(editor->status.find("Nothing to undo"), std::string::npos) << editor->status;
  EXPECT_FALSE(editor->SetLock(1));
}

TEST_F(LevelEditorTest, DraggingAShelfMovesItSnappedAndAClickLeavesItWhereItIs) {
  ClickAt({0, 18, 0});
  Shelve* shelf = editor->Shelves().at(0);
  auto screen = [](const glm::vec3& w) { return Camera::main()->WorldToScreenPoint(w); };
  // Taken hold of right of its middle, dragged in steps by (-4, -5.04).
  const glm::vec3 from(1.0f, 18.2f, 0), to(-3.0f, 13.16f, 0);
  Value({{"cmd", "touch"}, {"phase", "began"}, {"x", screen(from).x}, {"y", screen(from).y}});
  Value({{"cmd", "step"}, {"frames", 1}});
  for (int i = 1; i <= 4; ++i) {
    const glm::vec3 p = screen(from + (to - from) * (i / 4.0f));
    Value({{"cmd", "touch"}, {"phase", "moved"}, {"x", p.x}, {"y", p.y}});
    Value({{"cmd", "step"}, {"frames", 1}});
  }
  Value({{"cmd", "touch"}, {"phase", "ended"}, {"x", screen(to).x}, {"y", screen(to).y}});
  Value({{"cmd", "step"}, {"frames", 1}});
  ASSERT_EQ(editor->Shelves().size(), 1u);  // moved, not placed anew
  EXPECT_EQ(At(shelf), glm::vec3(-4.0f, 13.0f, 0));
  EXPECT_NE(editor->status.find("Moved the shelf to (-4, 13)"), std::string::npos) << editor->status;
  ClickAt({-4.0f, 13.2f, 0});
  EXPECT_EQ(At(shelf), glm::vec3(-4.0f, 13.0f, 0));
  EXPECT_EQ(editor->Shelves().size(), 1u);
}

TEST_F(LevelEditorTest, SlidingShelvesStandStillAndAreSavedAndLoadedWhereTheyWereLaidOut) {
  editor->ChooseType(2);
  ClickAt({-3.0f, 18, 0});
  ClickAt({3.0f, 13.5f, 0});
  editor->ChooseType(0);
  ClickAt({0, 9, 0});
  ASSERT_TRUE(editor->SetLock(3));
  editor->Select(editor->Shelves()[0]);
  ASSERT_TRUE(editor->MoveSelected({-2.96f, 18.5f}));  // snapped as well
  engine.StepFor(3000);
  const std::vector<glm::vec3> laidOut{{-3.0f, 18.5f, 0}, {3.0f, 13.5f, 0}, {0, 9, 0}};
  std::vector<Shelve*> shelves = editor->Shelves();
  ASSERT_EQ(shelves.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(At(shelves[k]), laidOut[k]) << k;

  ASSERT_TRUE(editor->Save());
  EXPECT_NE(editor->status.find(Builder::BuilderPath()), std::string::npos) << editor->status;
  nlohmann::json saved = Saved();
  ASSERT_EQ(saved.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(saved[k]["position"]["_x"].get<float>(), laidOut[k].x) << k;
    EXPECT_FLOAT_EQ(saved[k]["position"]["_y"].get<float>(), laidOut[k].y) << k;
  }
  EXPECT_EQ(saved[0]["type"], 2);
  EXPECT_EQ(saved[2]["lockCount"], 3);

  // Loaded back: the same places, still standing, the lock shown and kept for the next save.
  editor->Clear();
  engine.Step(1);
  ASSERT_TRUE(editor->Load());
  engine.StepFor(2500);
  shelves = editor->Shelves();
  ASSERT_EQ(shelves.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(At(shelves[k]), laidOut[k]) << k;
  EXPECT_EQ(shelves[2]->maxLock, 3);
  EXPECT_TRUE(shelves[2]->lockObject()->activeInHierarchy());
  ASSERT_TRUE(editor->Save());
  EXPECT_EQ(Saved(), saved);
  EXPECT_EQ(editor->UndoCount(), 0);  // loaded shelves are not placements
  // The load framed the board as play will: the camera the game sets for this layout.
  const LayoutGeometry::Camera framed = LayoutGeometry::Frame(ReadBack());
  EXPECT_EQ(Camera::main()->transform()->position(), glm::vec3(framed.x, framed.y, framed.z));
  EXPECT_NE(framed.z, BoardFrame::kCameraZ);
  editor->Clear();
  EXPECT_EQ(Camera::main()->transform()->position(),
            glm::vec3(BoardFrame::kCameraX, BoardFrame::kCameraY, BoardFrame::kCameraZ));
}

TEST_F(LevelEditorTest, DealtGoodsAreCheckedOnAWorkerAndTheVerdictReadsPlainly) {
  ClickAt({-5.5f, 18, 0});
  ClickAt({0, 18, 0});
  ClickAt({5.5f, 18, 0});
  EXPECT_FALSE(editor->Check());  // nothing dealt yet
  EXPECT_FALSE(editor->Deal("1,2,x"));
  EXPECT_NE(editor->status.find("does not read"), std::string::npos) << editor->status;

  editor->checkLevel = 2;  // no weekly good: one board
  ASSERT_TRUE(editor->Deal("1,2,0+2,1,1/2,0,0/0,0,0"));
  engine.Step(1);
  EXPECT_FALSE(editor->Shelves()[0]->goodsInLayerList.empty());
  ASSERT_TRUE(editor->Check());
  AwaitCheck();
  ASSERT_TRUE(editor->hasReport);
  EXPECT_EQ(editor->verdict.rfind("Winnable in ", 0), 0u) << editor->verdict;
  EXPECT_NE(editor->verdict.find("difficulty"), std::string::npos) << editor->verdict;
  EXPECT_EQ(editor->status, editor->verdict);
  EXPECT_FALSE(editor->ReportIsStale());
  editor->Select(editor->Shelves()[2]);
  editor->MoveSelected({5.5f, 9});
  EXPECT_TRUE(editor->ReportIsStale());

  // Random goods for the shelves: written to the goods file, dealt and checked.
  ASSERT_TRUE(editor->DealRandom());
  EXPECT_TRUE(editor->Checking());
  AwaitCheck();
  EXPECT_FALSE(ScratchFolder::Read(Builder::MapperPath()).empty());
  EXPECT_EQ(editor->report.goods, 36);  // four triples per shelf
}

// The verdict from reports made to order: the kinds are the catalogue's (28 the cup, 2 the apple).
TEST_F(LevelEditorTest, VerdictWording) {
  auto board = [](int weekly, BoardOutcome::Result result, int moves = 0) {
    BoardOutcome b;
    b.name = "weekly " + std::to_string(weekly);
    b.weekly = weekly;
    b.result = result;
    b.moves = moves;
    return b;
  };
  LevelReport won;
  won.startTime = 330;
  won.difficulty = 41;
  won.boards = {board(2, BoardOutcome::WON, 23), board(28, BoardOutcome::WON, 25)};
  LevelReport cup = won;
  cup.boards[1].result = BoardOutcome::NO_WIN;
  LevelReport two = cup;
  two.boards.push_back(board(42, BoardOutcome::NO_WIN));
  two.boards.push_back(board(60, BoardOutcome::TOO_SLOW, 120));
  LevelReport mixed = won;
  mixed.boards[1].mixed = true;
  mixed.boards[1].result = BoardOutcome::GAVE_UP;
  LevelReport none = won;
  for (BoardOutcome& b : none.boards) b.result = BoardOutcome::NO_WIN;
  LevelReport broken;
  broken.faults = {"good type 3 occurs 4 times, not a multiple of three"};
  broken.dataFaults = 1;
  const struct {
    const LevelReport& report;
    std::string verdict;
  } cases[] = {
      {won, "Winnable in 23 moves; difficulty 41 of 100"},
      {cup, "Winnable in 23 moves; difficulty 41 of 100; not winnable when the weekly good is a cup"},
      {two,
       "Winnable in 23 moves; difficulty 41 of 100; not winnable when the weekly good is a cup or an "
       "eggplant; "
       "too slow when the weekly good is a perfume (up to 120 moves, 360 s at a move every 3 s; the level "
       "gives 330 s)"},
      {mixed,
       "Winnable in 23 moves; difficulty 41 of 100; no win found within the search's budget when the weekly "
       "good is a cup and challenge goods are mixed in"},
      {none, "Difficulty 41 of 100; not winnable"},
      {broken, "Problem: good type 3 occurs 4 times, not a multiple of three"},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelVerdict::Describe(c.report, editor->catalogue), c.verdict);
}

}  // namespace
}  // namespace qm::test
