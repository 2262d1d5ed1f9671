// A solution from the level solver, replayed through the bridge's touches on the real game, wins
// the real level: for levels of every kind of shelf and for challenges.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/ReadFile.h"
#include "engine/scene/Transform.h"
#include "game/board/Shelve.h"
#include "game/board/solver/BoardFrame.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LayoutGeometry.h"
#include "game/board/solver/LevelChecker.h"
#include "game/save/SaveKey.h"
#include "tests/board/BoardFixture.h"
#include "tests/levels/BridgeBoard.h"

namespace qm {
namespace {

std::string ReadShipped(const std::string& name) {
  return ReadWholeFile(std::string(QM_ASSETS_DIR) + "/levels/" + name).text.value_or("");
}

// The board with the shipped level files.
class LevelReplay : public test::BoardFixture {
 protected:
  BoardAssets Assets() override {
    BoardAssets a = BoardFixture::Assets();
    a.mapData = {"map.txt", ReadShipped("map.txt")};
    a.challMapData = {"chall_map.txt", ReadShipped("chall_map.txt")};
    a.shelveData = {"shelves.json", ReadShipped("shelves.json")};
    a.shelveChallData = {"chall_shelves.json", ReadShipped("chall_shelves.json")};
    return a;
  }

  // The board the game dealt, as the solver sees it.
  static SolverBoard FromBridge(const nlohmann::json& board) { return test::SolverBoardFromBridge(board); }

  static std::string Describe(SolverBoard b) {
    for (auto& s : b.shelves)
      for (auto& l : s.layers) std::sort(l.begin(), l.end());  // spots aside
    return b.Describe();
  }

  // Steps until `ready` holds for the board, at most `frames` frames.
  nlohmann::json StepUntil(const std::function<bool(const nlohmann::json&)>& ready, int frames) {
    nlohmann::json board = Value({{"cmd", "board"}});
    for (int waited = 0; waited < frames && !ready(board); waited += 10) {
      Value({{"cmd", "step"}, {"frames", 10}});
      board = Value({{"cmd", "board"}});
    }
    return board;
  }

  void Replay(bool challenge, int n) {
    SCOPED_TRACE(fmt::format("{} {}", challenge ? "challenge" : "level", n));
    if (challenge) store->Set(&GameData::unlockedChalLevel, n);
    nlohmann::json board = challenge ? Value({{"cmd", "start_challenge"}, {"challenge", n}})
                                     : Value({{"cmd", "start_level"}, {"level", n}});
    Value({{"cmd", "step"}, {"frames", 60}});  // level 1's tutorial starts half a second in
    board = Value({{"cmd", "board"}});

    // The shipped data, dealt as the solver expects the deal to deal it.
    const LevelSetFiles files = LevelSetFiles::Read(std::string(QM_ASSETS_DIR) + "/levels");
    LevelGoods goods;
    std::string err;
    ASSERT_TRUE(LevelData::TranslatePieces(
        LevelData::SplitMapData(challenge ? files.challMap : files.map)[n - 1], goods, err, "map", n))
        << err;
    const auto layout =
        LevelData::ParseLayouts(challenge ? files.challShelves : files.shelves, "layout").levels[n - 1];
    const SolverBoard dealt = FromBridge(board);
    SolverBoard expected = DealVariants::BoardOf(DealVariants::InjectWeekly(goods, 2, n), layout);
    if (Describe(expected) != Describe(dealt))  // a game without the weekly find deals the line as written
      expected = DealVariants::BoardOf(goods, layout);
    ASSERT_EQ(Describe(expected), Describe(dealt));

    SolveOptions so;
    if (!challenge && n == 1) {
      so.prefix = LevelChecker::TutorialMoves();
      so.touchable = LevelChecker::TutorialTouchable(layout.size());
    }
    SolveResult r = Solver(expected).Solve(so);
    ASSERT_EQ(r.status, SolveResult::WON);
    for (size_t i = 0; i < r.moves.size(); ++i) {
      const SolverMove& m = r.moves[i];
      SCOPED_TRACE(fmt::format("move {}: shelf {} type {} to shelf {}", i + 1, m.from, m.type, m.to));
      // Wait for the match before to settle, locks to break, sliding shelves to come on screen.
      board = StepUntil(
          [&](const nlohmann::json& b) {
            for (int k : {m.from, m.to}) {
              const auto& s = b["shelves"][k];
              if (s["locked"].get<bool>()) return false;
              if (s["type"] == 2 && std::fabs(s["position"][0].get<float>()) > 6.0f) return false;
            }
            return true;
          },
          3000);
      int spot = -1;
      for (const auto& g : board["shelves"][m.from]["layers"][0])
        if (g["type"] == m.type && spot < 0) spot = g["spot"];
      ASSERT_GE(spot, 0) << board["shelves"][m.from].dump();
      Value({{"cmd", "move"}, {"from", m.from}, {"spot", spot}, {"to", m.to}});
      Value({{"cmd", "step"}, {"frames", 45}});
    }
    StepUntil([](const nlohmann::json& b) { return b["allGoods"] == 0 && b["isCompleteLevel"] == true; },
              600);
    Value({{"cmd", "step"}, {"frames", 120}});
    EXPECT_EQ(store->Get(challenge ? &GameData::unlockedChalLevel : &GameData::unlockedLevel), n + 1);
  }
};

// The checker's screen fit assumes the board camera and shelf size of the scene.
TEST_F(LevelReplay, SceneMatchesTheFrameTheCheckerAssumes) {
  Object* cam = scene.Find("BoardCamera");
  ASSERT_NE(cam, nullptr);
  for (int level : {2, 30}) {
    StartLevel(level);
    std::vector<ShelveData> layout;
    for (int k = 0; Shelve* s = gm->ShelfAt(k); ++k) {
      ShelveData d;
      d.type = s->shelveType;
      d.position = Vector3S(s->transform()->position());
      d.zoomSize = gm->mainCam->fieldOfView;
      layout.push_back(d);
    }
    const LayoutGeometry::Camera framed = LayoutGeometry::Frame(layout);
    EXPECT_EQ(cam->transform().position(), glm::vec3(framed.x, framed.y, framed.z)) << "level " << level;
    Shelve* shelf = gm->ShelfAt(0);
    ASSERT_NE(shelf, nullptr);
    ASSERT_TRUE(shelf->boxCollider());
    EXPECT_FLOAT_EQ(shelf->boxCollider()->size.x, 2 * BoardFrame::kShelfHalfWidth);
    // The touch target reaches no higher than the footprint the checker counts.
    const BoxCollider& box = *shelf->boxCollider();
    EXPECT_LE(box.center.y + box.size.y / 2, BoardFrame::kShelfAbove + 1e-4f);
  }
}

TEST_F(LevelReplay, TutorialLevel) { Replay(false, 1); }
TEST_F(LevelReplay, PlainShelves) { Replay(false, 6); }
TEST_F(LevelReplay, FirstCounterShelf) { Replay(false, 5); }
TEST_F(LevelReplay, FirstLockedShelf) { Replay(false, 8); }
TEST_F(LevelReplay, FirstSlidingShelves) { Replay(false, 12); }
TEST_F(LevelReplay, FirstMysteryGoods) { Replay(false, 15); }
TEST_F(LevelReplay, CounterLockAndSliding) { Replay(false, 16); }
TEST_F(LevelReplay, CounterLockAndMystery) { Replay(false, 21); }
TEST_F(LevelReplay, SlidingAndLockFromThePool) { Replay(false, 22); }
TEST_F(LevelReplay, ChallengeWithCounterSlidingMystery) { Replay(true, 3); }
TEST_F(LevelReplay, HardLevelsOfTheLaterSet) {
  for (int n : {100, 200, 300}) Replay(false, n);
}

TEST_F(LevelReplay, PastTheLastLevelOneFromSeventeenToTheOneBeforeIsReplayed) {
  const int last = static_cast<int>(LevelData::SplitMapData(ReadShipped("map.txt")).size());
  ASSERT_EQ(last, 300);
  store->Set(&GameData::unlockedLevel, last);
  gm->StartGame();
  EXPECT_EQ(gm->builtLevel(), last);
  for (int i = 0; i < 20; ++i) {
    store->Set(&GameData::unlockedLevel, last + 1 + i);
    store->Set(&GameData::randomCurrentLevel, 0);
    gm->StartGame();
    const int r = store->Get(&GameData::randomCurrentLevel);
    EXPECT_GE(r, 17);
    EXPECT_LE(r, last - 1);
    EXPECT_EQ(gm->builtLevel(), r);
  }
}

}  // namespace
}  // namespace qm
