// The board played through the automation bridge alone (move, wait, board), as an outside tester
// does, and the rules the plays lean on: drops that find no room, the burst's end, the hammer
// meeting a drag, bad layout files.
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/ParticleCallback.h"
#include "game/save/SaveKey.h"
#include "game/ui/PooledObjectInfo.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

class BridgePlay : public BoardFixture {
 protected:
  void Wait(int ms) { Value({{"cmd", "wait"}, {"ms", ms}}); }
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& e : Value({{"cmd", "sounds"}})) out.push_back(e.value("clip", ""));
    return out;
  }
  static std::vector<int> FrontTypes(const json& shelf) {
    std::vector<int> out;
    if (!shelf["layers"].empty())
      for (auto& g : shelf["layers"][0]) out.push_back(g["type"]);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Waits in steps of `ms` until `done` holds for the board answer (at most `tries` steps).
  json WaitFor(const std::function<bool(const json&)>& done, int ms = 50, int tries = 80) {
    json b = Board();
    for (int i = 0; i < tries && !done(b); ++i) {
      Wait(ms);
      b = Board();
    }
    return b;
  }
};

TEST_F(BridgePlay, WholeLevelShowsTimelineLayersComboLockAndCompletionInBoardAnswers) {
  // Shelf 0: 3, 3 in front, 4, 4 behind; shelf 1: 3, 4; shelf 2 (locked, one match): 5, 5; shelf 3: 5.
  json b = StartLevel(14);
  ASSERT_EQ(b["allGoods"], 9);
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 2u);
  EXPECT_EQ(b["shelves"][0]["layers"][1][0]["shown"], true);
  EXPECT_EQ(b["shelves"][2]["locked"], true);
  EXPECT_EQ(b["shelves"][2]["lockCount"], 1);
  EXPECT_EQ(b["shelves"][2]["maxLock"], 1);
  EXPECT_EQ(b["shelves"][2]["collider"], false);

  // First match: the released good flies 0.25 s, then the timeline runs.
  Value({{"cmd", "move"}, {"from", 1}, {"spot", 0}, {"to", 0}});
  Wait(270);
  b = Board();
  EXPECT_EQ(b["allGoods"], 6);  // the triple leaves the goods in play at once
  EXPECT_EQ(FrontTypes(b["shelves"][0]), (std::vector<int>{2, 2, 2}));  // and still fills its row
  EXPECT_EQ(b["comboLevel"], 0);
  Wait(250);
  b = Board();
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 1u);  // the layer behind came forward
  EXPECT_EQ(FrontTypes(b["shelves"][0]), (std::vector<int>{3, 3}));
  EXPECT_EQ(b["comboLevel"], 1);
  EXPECT_GT(b["comboBarProgress"].get<float>(), 0.9f);
  EXPECT_EQ(b["shelves"][2]["lockCount"], 0);
  EXPECT_EQ(b["shelves"][2]["locked"], true);  // the padlock still breaks
  Wait(150);
  EXPECT_NEAR(Board()["shelves"][0]["layers"][0][0]["position"][2].get<float>(), 0.0f, 1e-3);

  // Second match, within the combo's 15 s.
  Value({{"cmd", "move"}, {"from", 1}, {"spot", 1}, {"to", 0}});
  b = WaitFor([](const json& j) { return j["comboLevel"] == 2; });
  EXPECT_EQ(b["comboLevel"], 2);
  EXPECT_EQ(b["allGoods"], 3);
  EXPECT_TRUE(FrontTypes(b["shelves"][0]).empty());  // nothing behind came forward
  EXPECT_TRUE(FrontTypes(b["shelves"][1]).empty());

  // The lock is open once the padlock and the glass have broken.
  b = WaitFor([](const json& j) { return j["shelves"][2]["locked"] == false; });
  ASSERT_EQ(b["shelves"][2]["locked"], false);
  EXPECT_EQ(b["shelves"][2]["collider"], true);

  // The last match: its burst's end finds no good left and completes the level.
  Value({{"cmd", "move"}, {"from", 3}, {"spot", 0}, {"to", 2}});
  b = WaitFor([](const json& j) { return j["allGoods"] == 0; });
  EXPECT_EQ(b["isCompleteLevel"], false);  // not before the burst has ended
  b = WaitFor([](const json& j) { return j["isCompleteLevel"] == true; });
  EXPECT_EQ(b["isCompleteLevel"], true);
  EXPECT_EQ(b["comboLevel"], 3);
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "unlockedLevel"}}), 15);
  EXPECT_THAT(analytics->events(), Contains("complete_level_14"));
  // The HUD's completion, the sweep and a second after the well-done dialog.
  b = WaitFor([](const json& j) { return j["isCompleteLevel"] == false; }, 250, 40);
  EXPECT_EQ(b["isCompleteLevel"], false);
  EXPECT_EQ(Value({{"cmd", "get"}, {"key", "unlockedLevel"}}), 15);  // completed once
}

TEST_F(BridgePlay, DropsThatFindNoRoomGoHomeWithTheWrongSound) {
  struct Case {
    const char* what;
    int level, from, spot;
    int to;  // -1: released over empty space
  } cases[] = {
      {"a full front row", 5, 0, 0, 1},
      {"a counter shelf", 4, 0, 0, 1},
      {"a locked shelf's glass", 3, 3, 0, 2},
      {"empty space", 2, 0, 0, -1},
  };
  for (const Case& c : cases) {
    StartLevel(c.level);
    json before = Board();
    Sounds();
    if (c.to >= 0) {
      Value({{"cmd", "move"}, {"from", c.from}, {"spot", c.spot}, {"to", c.to}});
    } else {
      Value({{"cmd", "pick"}, {"shelf", c.from}, {"spot", c.spot}});
      Input::Get().PointerMove({5, 5});
      engine.Step(1);
      Input::Get().PointerUp();
      engine.Step(1);
    }
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"TOUCH_GOOD", "WRONG"})) << c.what;
    Wait(600);
    json after = Board();
    for (size_t k = 0; k < before["shelves"].size(); ++k)
      EXPECT_EQ(after["shelves"][k]["layers"], before["shelves"][k]["layers"]) << c.what << ", shelf " << k;
  }
}

TEST_F(BridgePlay, MysteryGoodMatchesByItsRealKindAndTheBurstCompletesTheLevel) {
  json b = StartLevel(6);  // "q3", 3 on shelf 0 and a 3 on shelf 1
  ASSERT_EQ(b["shelves"][0]["layers"][0][0]["mystery"], true);
  Value({{"cmd", "move"}, {"from", 1}, {"spot", 0}, {"to", 0}});
  Wait(400);
  b = Board();
  EXPECT_EQ(b["allGoods"], 0);
  EXPECT_EQ(b["isCompleteLevel"], false);
  // The burst destroys itself when it stops, then asks the controller to complete the level.
  int bursts = 0;
  for (Transform* c : gm->Root3D->transform().children())
    bursts += c->gameObject()->GetComponent<ParticleCallback>() ? 1 : 0;
  EXPECT_EQ(bursts, 1);
  WaitFor([](const json& j) { return j["isCompleteLevel"] == true; });
  EXPECT_TRUE(gm->isCompleteLevel);
  for (Transform* c : gm->Root3D->transform().children())
    EXPECT_EQ(c->gameObject()->GetComponent<ParticleCallback>(), nullptr);
}

TEST_F(BridgePlay, ABurstWithoutItsControllerReportsReleaseFailed) {
  Object* burst = Instantiate(gm->mergeParticlePrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), gm->Root3D.get());
  Handle<Object> h(burst);
  burst->GetComponent<ParticleCallback>()->Init(nullptr);
  Wait(2000);
  EXPECT_FALSE(h.Alive());
  EXPECT_THAT(Errors(), Contains(HasSubstr(" Release failed ")));
  EXPECT_FALSE(gm->isCompleteLevel);
  PooledObjectInfo pool;  // the pool record starts with nothing waiting
  EXPECT_TRUE(pool.InactiveObjects.empty());
}

TEST_F(BridgePlay, TheHammerTakesAGoodOutOfThePlayersHand) {
  StartLevel(12);  // the hammer's kind is type 2, and the first three stand on shelf 0
  EXPECT_EQ(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}})["picked"], true);
  gm->TestHammerFunc().Forget();
  Wait(250);
  EXPECT_EQ(Board()["dragging"], false);
  Sounds();
  Input::Get().PointerMove({5, 5});
  engine.Step(1);
  Input::Get().PointerUp();
  engine.Step(1);
  EXPECT_TRUE(Sounds().empty());  // the release sends nothing home
  Wait(1200);
  EXPECT_EQ(Board()["allGoods"], 4);
  Wait(1000);  // its burst ends
  // With no good on the board the hammer only sounds.
  gm->ClearAll3DObject();
  engine.Step(1);
  Sounds();
  gm->TestHammerFunc().Forget();
  Wait(1000);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"HAMMER_SOUND"}));
  EXPECT_EQ(gm->Root3D->transform().childCount(), 0);
}

TEST_F(BridgePlay, TouchCommandsThatCannotBeDoneAreRefusedWithTheReason) {
  StartLevel(2);
  struct Case {
    json request;
    const char* message;
  } cases[] = {
      {{{"cmd", "drop"}, {"shelf", 0}}, "drop: no finger is down"},
      {{{"cmd", "pick"}, {"shelf", 9}, {"spot", 0}}, "there is no shelf 9 (the board has 4)"},
      {{{"cmd", "pick"}, {"shelf", 3}, {"spot", 0}}, "shelf 3 has no good in spot 0"},
      {{{"cmd", "move"}, {"from", 0}, {"spot", 2}, {"to", 1}}, "shelf 0 has no good in spot 2"},
      {{{"cmd", "pick"}, {"shelf", 0}, {"spot", 5}}, "spot"},
  };
  for (const Case& c : cases) EXPECT_THAT(Error(c.request), HasSubstr(c.message)) << c.request.dump();
  EXPECT_EQ(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}})["picked"], true);
  EXPECT_THAT(Error({{"cmd", "pick"}, {"shelf", 0}, {"spot", 1}}), HasSubstr("a finger is already down"));
  Value({{"cmd", "drop"}, {"shelf", 3}});
  Wait(400);
  EXPECT_EQ(Front(3).size(), 1u);  // the first pick went on as a player's would
}

TEST_F(BridgePlay, StarsOfAMatchFollowTheComboLevelBeforeIt) {
  StartLevel(2);
  gm->ComboLevel(3);  // one star up to level 3, two from level 4 on
  int before = store->Get(&GameData::chestStarAmount);
  Value({{"cmd", "move"}, {"from", 1}, {"spot", 0}, {"to", 0}});
  Wait(600);
  EXPECT_EQ(Board()["comboLevel"], 4);
  EXPECT_EQ(store->Get(&GameData::chestStarAmount), before + 1);
}

TEST_F(BridgePlay, LevelNumberChangesAreAnnouncedClampedToTheLast) {
  std::vector<int> heard;
  EventToken t = GameManager::OnCurrentLevelChange.Subscribe([&](int v) { heard.push_back(v); });
  StartLevel(2);
  Value({{"cmd", "start_challenge"}, {"challenge", 3}});
  gm->CurrentLevel(150);
  GameManager::OnCurrentLevelChange.Unsubscribe(t);
  EXPECT_EQ(heard, (std::vector<int>{2, 3, 100}));
  EXPECT_EQ(gm->CurrentLevel(), 100);
  EXPECT_THAT(Errors(), Contains("Error occured when set current level out of level range"));
}

class BrokenLayoutFile : public BoardFixture {
 protected:
  BoardAssets Assets() override {
    BoardAssets a = BoardFixture::Assets();
    a.shelveData = {"shelves.json", "[\n[{\"type\":0,\n\"position\":{\"_x\":1 \"_y\":2}}]\n]"};
    return a;
  }
};

TEST_F(BrokenLayoutFile, IsReportedWithItsLineAndNoLevelIsBuilt) {
  std::string err = Error({{"cmd", "start_level"}, {"level", 2}});
  EXPECT_THAT(err, HasSubstr("shelves.json: line 3: malformed JSON"));
  EXPECT_TRUE(gm->shelvesList.empty());
  // Challenges have their own file and still play.
  EXPECT_EQ(Value({{"cmd", "start_challenge"}, {"challenge", 1}})["allGoods"], 3);
}

class LayoutWithoutShelves : public BoardFixture {
 protected:
  BoardAssets Assets() override {
    BoardAssets a = BoardFixture::Assets();
    a.shelveData = {"shelves.json", "[\n[],\n[]\n]"};
    return a;
  }
};

// The field of view the level check refuses would put every good at no point on the screen.
class UnusableZoom : public BoardFixture {
 protected:
  BoardAssets Assets() override {
    BoardAssets a = BoardFixture::Assets();
    std::string levels = "[\n";
    for (const char* zoom : {"16.5", "16.5", "0", "-3", "1e-30", "500"})
      levels += fmt::format(R"([{{"type":0,"position":{{"_x":-4.8,"_y":18,"_z":0}},"zoomSize":{}}},)"
                            R"({{"type":0,"position":{{"_x":4.8,"_y":18,"_z":0}},"zoomSize":{}}},)"
                            R"({{"type":0,"position":{{"_x":-4.8,"_y":9,"_z":0}},"zoomSize":{}}},)"
                            R"({{"type":0,"position":{{"_x":4.8,"_y":9,"_z":0}},"zoomSize":{}}}]{})",
                            zoom, zoom, zoom, zoom, std::string(zoom) == "500" ? "\n" : ",\n");
    a.shelveData = {"shelves.json", levels + "]"};
    return a;
  }
};

TEST_F(UnusableZoom, IsRefusedAsTheLevelCheckRefusesIt) {
  for (int level : {3, 4, 5, 6}) {
    std::string err = Error({{"cmd", "start_level"}, {"level", level}});
    EXPECT_THAT(err, HasSubstr("is not a usable field of view")) << level;
    EXPECT_TRUE(gm->shelvesList.empty()) << level;
  }
  EXPECT_EQ(StartLevel(2)["allGoods"], 9);
}

TEST_F(LayoutWithoutShelves, IsRefusedWithTheReasonLoggedAndAnswered) {
  std::string err = Error({{"cmd", "start_level"}, {"level", 2}});
  EXPECT_THAT(err, HasSubstr("shelves.json: level 2 has no shelves"));
  EXPECT_THAT(Errors(), testing::Contains(HasSubstr("level 2 has no shelves")));
  EXPECT_TRUE(gm->shelvesList.empty());
}

}  // namespace
}  // namespace qm::test
