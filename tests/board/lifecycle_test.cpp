#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "game/board/SingleShelve.h"
#include "game/ingame/ChallengeUI.h"
#include "game/ingame/IngameUI.h"
#include "game/save/SaveKey.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

class Lifecycle : public BoardFixture {};

TEST_F(Lifecycle, SmallLevelPlaysToCompletionThroughTheBridge) {
  json b = StartLevel(2);
  EXPECT_EQ(b["mode"], "level");
  EXPECT_EQ(b["allGoods"], 9);
  ASSERT_EQ(b["shelves"].size(), 4u);
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 2u);
  EXPECT_EQ(b["shelves"][0]["layers"][1][0]["shown"], true);  // the layer behind is shown, shaded

  Move(1, 0, 0);  // the third type-0 good onto shelf 0
  WaitMs(700);
  b = Board();
  EXPECT_EQ(b["allGoods"], 6);
  EXPECT_EQ(b["comboLevel"], 1);
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 1u);  // the layer behind came forward
  Move(2, 0, 1);
  WaitMs(700);
  EXPECT_EQ(Board()["comboLevel"], 2);
  Move(1, 0, 0);
  WaitMs(2000);
  b = Board();
  EXPECT_EQ(b["allGoods"], 0);
  EXPECT_EQ(store->Get(&GameData::unlockedLevel), 3);
  EXPECT_EQ(store->Get(&GameData::gold), 10);
  EXPECT_EQ(store->Get(&GameData::clover), 1);
  EXPECT_THAT(analytics->events(), Contains("complete_level_2"));
}

TEST_F(Lifecycle, LockedShelfTakesTouchesOnItsGlassAndOpensAfterItsMatches) {
  json b = StartLevel(3);
  EXPECT_EQ(b["shelves"][2]["locked"], true);
  EXPECT_EQ(b["shelves"][2]["collider"], false);
  EXPECT_EQ(gm->ShelfAt(2)->lockCountTM->text, "1");
  // A touch on the glass offers the unlock advert.
  json p = Value({{"cmd", "pick"}, {"shelf", 2}, {"spot", 0}});
  EXPECT_EQ(p["picked"], false);
  EXPECT_THAT(analytics->events(), Contains("locked_shelve_ads"));
  EXPECT_EQ(gm->CurrentLockedShelve(), 0);
  Value({{"cmd", "drop"}, {"shelf", 2}});
  // Dropping onto a locked shelf hits its glass: the good goes home.
  Move(3, 0, 2);
  WaitMs(600);
  EXPECT_EQ(Front(2).size(), 2u);
  EXPECT_EQ(Front(3).size(), 1u);

  Move(1, 0, 0);  // a match anywhere counts the lock down
  WaitMs(700);
  EXPECT_EQ(gm->ShelfAt(2)->lockCount(), 0);
  EXPECT_TRUE(gm->ShelfAt(2)->lockStatus());  // the padlock is still breaking
  WaitMs(900);                                // padlock animation, then 300 ms
  b = Board();
  EXPECT_EQ(b["shelves"][2]["locked"], false);
  EXPECT_EQ(b["shelves"][2]["collider"], true);
  EXPECT_FALSE(gm->ShelfAt(2)->lockObject()->activeSelf());
  Move(3, 0, 2);
  WaitMs(2000);
  EXPECT_EQ(Board()["allGoods"], 0);
  EXPECT_EQ(store->Get(&GameData::unlockedLevel), 4);
}

TEST_F(Lifecycle, LocksCountDownStaggeredAndTheAdvertOpensTheLastTouched) {
  std::vector<ShelveData> layout(3);
  for (auto& d : layout) {
    d.locked = true;
    d.lockCount = 5;
  }
  gm->CreateShelveByData(layout);
  for (auto& h : gm->lockedShelveList) h->ResetLock();
  gm->FreeLockedShelve().Forget();
  auto counts = [&] {
    std::vector<int> c;
    for (auto& h : gm->lockedShelveList) c.push_back(h->lockCount());
    return c;
  };
  engine.Step(1);
  EXPECT_EQ(counts(), (std::vector<int>{4, 5, 5}));
  WaitMs(150);
  EXPECT_EQ(counts(), (std::vector<int>{4, 4, 5}));
  WaitMs(200);
  EXPECT_EQ(counts(), (std::vector<int>{4, 4, 5}));
  WaitMs(120);  // 150 + 300 ms
  EXPECT_EQ(counts(), (std::vector<int>{4, 4, 4}));
  gm->ShelfAt(0)->lockCount(0);
  gm->ShelfAt(0)->CountDownLock();
  EXPECT_EQ(gm->ShelfAt(0)->lockCount(), 0);  // never below zero

  gm->CurrentLockedShelve(1);
  gm->RewardOpenLockedShelve();
  EXPECT_EQ(gm->ShelfAt(1)->lockCountTM->text, "0");
  WaitMs(900);
  EXPECT_FALSE(gm->ShelfAt(1)->lockStatus());
  EXPECT_TRUE(gm->ShelfAt(2)->lockStatus());
  gm->CurrentLockedShelve(7);  // a stale index is refused, not read past the list
  gm->RewardOpenLockedShelve();
  EXPECT_THAT(Errors(), Contains(HasSubstr("No locked shelf 7")));
}

TEST_F(Lifecycle, LevelChoicePastTheLastLevelIsARandomAuthoredLevelKeptUntilCompleted) {
  // The fixture's 15 levels are too few for the pool from level 17: any of them is replayed.
  store->Set(&GameData::unlockedLevel, 15);
  gm->StartGame();
  EXPECT_EQ(gm->builtLevel(), 15);
  EXPECT_EQ(store->Get(&GameData::randomCurrentLevel), 0);
  store->Set(&GameData::unlockedLevel, 16);
  gm->StartGame();
  int r = store->Get(&GameData::randomCurrentLevel);
  EXPECT_GE(r, 1);
  EXPECT_LE(r, 15);
  EXPECT_EQ(gm->builtLevel(), r);
  gm->ResetGame();
  EXPECT_EQ(gm->builtLevel(), r);
  store->Set(&GameData::unlockedLevel, 120);
  gm->StartGame();
  EXPECT_EQ(gm->CurrentLevel(), 100);
  EXPECT_EQ(gm->builtLevel(), r);
  EXPECT_THAT(Errors(), Contains("Error occured when set current level out of level range"));
}

TEST_F(Lifecycle, ChallengeCompletionRewardsUnlocksAndKeepsTheBestTime) {
  store->Set(&GameData::unlockedChalLevel, 3);
  Value({{"cmd", "start_challenge"}, {"challenge", 3}});
  EXPECT_EQ(Board()["mode"], "challenge");
  gm->challengeUI->TimeRemaining(80);
  Move(1, 0, 0);
  WaitMs(1500);
  EXPECT_EQ(store->Get(&GameData::unlockedChalLevel), 4);
  EXPECT_EQ(store->Get(&GameData::gold), 200);
  EXPECT_EQ(store->Get(&GameData::clover), 1);
  EXPECT_THAT(analytics->events(), Contains("complete_chall_3"));
  auto& times = store->Get(&GameData::challengeCompleteTimes);
  ASSERT_EQ(times.size(), 1u);  // fewer entries than the challenge number: appended
  WaitMs(4000);                 // the sweep, the well-done dialog and a second after it
  EXPECT_FALSE(gm->isCompleteLevel);

  store->Set(&GameData::challengeCompleteTimes, std::vector<float>{50.0f, 95.0f});
  Value({{"cmd", "start_challenge"}, {"challenge", 2}});
  gm->challengeUI->TimeRemaining(80);
  Move(1, 0, 0);
  WaitMs(1500);
  EXPECT_EQ(store->Get(&GameData::gold), 350);
  EXPECT_EQ(store->Get(&GameData::unlockedChalLevel), 4);
  EXPECT_FLOAT_EQ(store->Get(&GameData::challengeCompleteTimes)[1], 95.0f);
  WaitMs(4000);
  Value({{"cmd", "start_challenge"}, {"challenge", 2}});
  gm->challengeUI->TimeRemaining(120);
  Move(1, 0, 0);
  WaitMs(1500);
  float best = store->Get(&GameData::challengeCompleteTimes)[1];
  EXPECT_GT(best, 115.0f);  // the time left when it completed (the countdown ran meanwhile)
  EXPECT_LE(best, 120.0f);
}

TEST_F(Lifecycle, SweepFliesTopRowsFirstAndSwingsOutwards) {
  StartLevel(1);  // shelves at (0, 18), (-4.8, 9), (4.8, 9)
  gm->RemoveAllShelve().Forget();
  WaitMs(400);
  // The top shelf has started; the lower row waits its 0.15 s turn.
  EXPECT_NE(gm->ShelfAt(0)->transform()->position(), glm::vec3(0, 18, 0));
  WaitMs(1600);
  auto pos = [&](int k) { return gm->ShelfAt(k)->transform()->position(); };
  auto rotZ = [&](int k) {
    float z = gm->ShelfAt(k)->transform()->eulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  EXPECT_NEAR(pos(0).x, -4.0f, 1e-3);
  EXPECT_NEAR(pos(0).y, -25.0f, 1e-3);
  EXPECT_NEAR(pos(1).x, -19.2f, 1e-3);
  EXPECT_NEAR(pos(2).x, 19.2f, 1e-3);
  EXPECT_NEAR(pos(2).z, -4.0f, 1e-3);
  EXPECT_NEAR(rotZ(0), -30.0f, 1e-2);
  EXPECT_NEAR(rotZ(1), -30.0f, 1e-2);
  EXPECT_NEAR(rotZ(2), 30.0f, 1e-2);
}

TEST_F(Lifecycle, NoMoveLeftOpensTheFullBoardDialogAndTheRescueGivesMovesBack) {
  StartLevel(11);
  std::vector<int> before = GoodsMultiset();
  Move(0, 0, 1);  // shelf 1 fills up; shelf 0's layer comes forward: every row is full
  WaitMs(250);
  EXPECT_THAT(analytics->events(), testing::Not(Contains("full_slot_11")));
  WaitMs(200);  // 0.35 s after the layer advance
  EXPECT_THAT(analytics->events(), Contains("full_slot_11"));
  EXPECT_FALSE(gm->HasMove());
  EXPECT_EQ(gm->currentLevelData, nullptr);

  gm->RewardFullSlot();
  EXPECT_TRUE(gm->HasMove());
  WaitMs(300);
  EXPECT_EQ(GoodsMultiset(), before);
  for (int k = 0; k < 4; ++k) EXPECT_LE(Front(k).size(), 2u) << k;
  json b = Board();
  int goods = 0;
  for (auto& s : b["shelves"])
    for (auto& layer : s["layers"]) goods += static_cast<int>(layer.size());
  EXPECT_EQ(goods, static_cast<int>(before.size()));
  // A move is really there: any front good can go to a shelf with room.
  Move(0, Front(0).begin()->first, 2);
  WaitMs(600);
  EXPECT_EQ(Front(2).size(), 3u);
}

TEST_F(Lifecycle, ARowBeingMatchedCountsAsRoomWhenTheLayerAdvanceChecksTheBoard) {
  // Taking shelf 0's last front good brings its full layer forward, and the same good completes
  // shelf 1's triple. The board check 0.35 s after the advance runs while that triple is still
  // leaving: it must not call the level lost, since the match frees shelf 1.
  StartLevel(15);
  Move(0, 0, 1);
  WaitMs(1200);
  EXPECT_THAT(analytics->events(), testing::Not(Contains("full_slot_15")));
  EXPECT_EQ(Front(1).size(), 0u);
  EXPECT_TRUE(gm->HasMove());
}

TEST_F(Lifecycle, OnlyOpenPlainOrSlidingShelvesWithRoomOfferAMove) {
  std::vector<ShelveData> layout(3);
  layout[1].type = 1;  // counter: room, but it takes no drops
  layout[2].locked = true;
  layout[2].lockCount = 2;
  layout[1].position = {5, 0, 0};
  layout[2].position = {-5, 0, 0};
  gm->CreateShelveByData(layout);
  LevelGoods data{{{1, 1, 2}}, {{3}}, {{4}}};
  gm->AddGoodsToShelves(data);
  EXPECT_FALSE(gm->HasMove());
  gm->ShelfAt(2)->lockStatus(false);
  EXPECT_TRUE(gm->HasMove());
  gm->ShelfAt(2)->lockStatus(true);
  gm->ShelfAt(0)->goodsInLayerList[0].pop_back();
  EXPECT_TRUE(gm->HasMove());
}

TEST_F(Lifecycle, HammerRemovesTheFirstThreeOfAFrontKindWhereverTheyStand) {
  StartLevel(12);  // shelf 0: 3, 3 | 1, 1, 1 | 3 (hidden); shelf 1: 3
  Goods* hidden = gm->ShelfAt(0)->goodsInLayerList[2][0].get();
  ASSERT_FALSE(hidden->gameObject()->activeSelf());
  Handle<Goods> h(hidden);
  gm->TestHammerFunc().Forget();
  WaitMs(250);
  EXPECT_TRUE(hidden->gameObject()->activeSelf());  // shown and flying with the others
  EXPECT_EQ(gm->allGoods.size(), 4u);
  WaitMs(1200);
  EXPECT_FALSE(h.Alive());
  json b = Board();
  EXPECT_EQ(b["shelves"][0]["layers"].size(), 1u);  // layers closed up: the 1s are the front now
  EXPECT_EQ(b["shelves"][0]["layers"][0][0]["type"], 0);
  EXPECT_NEAR(b["shelves"][0]["layers"][0][0]["position"][2].get<float>(), 0.0f, 1e-4);
  EXPECT_EQ(b["shelves"][1]["layers"][0][0]["type"], 2);  // the fourth 3 stays
  EXPECT_EQ(gm->ComboLevel(), 0);                         // no combo, stars or locks
}

TEST_F(Lifecycle, AGoodTheHammerLiftedCannotBePickedOnItsWayOut) {
  StartLevel(12);
  glm::vec3 home = gm->ShelfAt(0)->transform()->TransformPoint(GameManager::SpotPosition(0));
  gm->TestHammerFunc().Forget();
  WaitMs(250);  // lifted, still listed in shelf 0's front row
  Input::Get().PointerDown(glm::vec2(gm->mainCam->WorldToScreenPoint(home)));
  engine.Step(1);
  EXPECT_FALSE(gm->CurrentGood());
  Input::Get().PointerUp();
  WaitMs(1200);
  EXPECT_EQ(gm->allGoods.size(), 4u);
  for (Transform* c : gm->Root3D->transform().children())
    EXPECT_EQ(c->gameObject()->GetComponent<Goods>(), nullptr);  // every lifted good is gone
}

TEST_F(Lifecycle, ABurstEndingAfterAReplayOrALeaveCompletesNothing) {
  StartLevel(2);
  Move(1, 0, 0);
  WaitMs(1100);  // matched; its burst, made at about 0.35 s, ends 0.87 s later
  gm->ResetGame();
  WaitMs(1000);  // the burst ended while the new deal waited its 200 ms
  EXPECT_EQ(store->Get(&GameData::unlockedLevel), 2);
  EXPECT_FALSE(gm->isCompleteLevel);
  EXPECT_EQ(gm->allGoods.size(), 9u);
  Move(1, 0, 0);
  WaitMs(500);
  gm->ClearAll3DObject();  // the player leaves the level
  WaitMs(1000);
  EXPECT_EQ(store->Get(&GameData::unlockedLevel), 2);
  EXPECT_EQ(store->Get(&GameData::gold), 0);
}

TEST_F(Lifecycle, TimeUpAndTheRewardsOfTheHud) {
  StartLevel(2);
  IngameUI* hud = gm->ingameUI.get();
  EXPECT_EQ(hud->timeText(), "04:00");
  hud->TimeRemaining(0.5f);
  hud->timerIsRunning = true;
  WaitMs(600);
  EXPECT_EQ(hud->timeText(), "Time out!");
  EXPECT_FALSE(hud->timerIsRunning);
  EXPECT_THAT(analytics->events(), Contains("time_up_2"));
  gm->RewardTimeup();
  EXPECT_FLOAT_EQ(hud->TimeRemaining(), 120.0f);
  EXPECT_THAT(analytics->events(), Contains("time_up_ads"));
  gm->RewardAddTime();
  EXPECT_FLOAT_EQ(hud->TimeRemaining(), 180.0f);
  EXPECT_EQ(hud->timeText(), "03:00");
  EXPECT_EQ(LevelHud::LevelStartTime(4), 330.0f);
  EXPECT_EQ(LevelHud::ChallengeStartTime(1), 495.0f);
}

}  // namespace
}  // namespace qm::test
