/*
 * Checks what surrounds play on the board: locks, screen panels, the weekly goods, sound and
 * vibration, analytics, and the files levels are read from and written to. Tests drive the board
 * through bridge commands or call the game objects directly, then look at the save store, the log
 * or files in a scratch folder. Sounds, haptics and analytics are read by draining, so a read also
 * sets the starting point for the next one. Errors() looks at recent log lines, so a test clears
 * the log where an earlier error could be mistaken for the expected one.
 */
#include <gmock/gmock.h>

#include "engine/platform/AtomicFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/pages/WeeklyFindManager.h"
#include "game/save/SaveKey.h"
#include "tests/board/BoardFixture.h"

namespace qm::test {
namespace {

using json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

class BoardServices : public BoardFixture {};

TEST_F(BoardServices, LockLookChangesAtTwoOneAndZero) {
  std::vector<ShelveData> layout(1);
  layout[0].locked = true;
  layout[0].lockCount = 5;
  gm->CreateShelveByData(layout);
  Shelve* sh = gm->ShelfAt(0);
  sh->ResetLock();
  auto playing = [&](Handle<SkeletonAnimation>& a) { return a->state().CurrentAnimationName(0); };
  std::vector<std::string> looks;
  for (int i = 0; i < 5; ++i) {
    sh->CountDownLock();
    looks.push_back(playing(sh->chain1Anim) + "|" + playing(sh->chain2Anim) + "|" + playing(sh->lockAnim));
    EXPECT_EQ(sh->lockCountTM->text, std::to_string(4 - i));
  }
  // The entries stand for the counts 4, 3, 2, 1 and 0: the first chain goes at 2, the second at 1,
  // the padlock at 0. No frame runs inside the loop, so these are the animations the countdown
  // itself started.
  EXPECT_EQ(looks, (std::vector<std::string>{"||", "||", "animation||", "animation|animation|",
                                             "animation|animation|broken"}));
  // A count of zero is not yet an open shelf: lockStatus() stays true until the padlock and the
  // glass are done.
  EXPECT_TRUE(sh->lockStatus());
  WaitMs(520);  // the padlock's animation ends, the glass shatters, 300 ms later the shelf is open
  EXPECT_EQ(playing(sh->glassAnim), "animation");
  EXPECT_TRUE(sh->lockStatus());
  WaitMs(320);
  EXPECT_FALSE(sh->lockStatus());
  EXPECT_TRUE(sh->boxCollider()->enabled());

  // The advert opens what is left at once: with 1 to go only the padlock, with 3 everything.
  sh->maxLock = 1;
  // ResetLock() takes the count from maxLock, so maxLock has to be set first.
  sh->ResetLock();
  sh->OpenAllLock();
  EXPECT_EQ(playing(sh->chain1Anim) + "|" + playing(sh->lockAnim), "|broken");
  sh->maxLock = 3;
  sh->ResetLock();
  EXPECT_EQ(playing(sh->chain1Anim), "");  // a reset puts every chain back
  sh->OpenAllLock();
  EXPECT_EQ(playing(sh->chain1Anim) + "|" + playing(sh->chain2Anim) + "|" + playing(sh->lockAnim),
            "animation|animation|broken");
  EXPECT_EQ(sh->lockCount(), 3);  // the count itself stays
}

TEST_F(BoardServices, TouchesOverTheScreenUiNeverPickAGood) {
  StartLevel(2);
  Object* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  Object* panel = scene.CreateObject("Panel", canvasObject);
  RectTransform::Of(panel)->sizeDelta = {1080, 1920};
  panel->AddComponent<Image>();
  // Gives the new canvas and panel a frame before the touch is tested against them.
  engine.Step(1);
  EXPECT_EQ(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}})["picked"], false);
  // The failed pick still put a finger down. It must be lifted, or the next pick would be refused
  // because a finger is already down.
  Value({{"cmd", "drop"}, {"shelf", 1}});
  // With the panel hidden the same touch picks the good, so it was the panel that blocked it.
  panel->SetActive(false);
  EXPECT_EQ(Value({{"cmd", "pick"}, {"shelf", 0}, {"spot", 0}})["picked"], true);
}

TEST_F(BoardServices, WeeklyModelMatchesCountThreeWhileATierIsOpen) {
  WeeklyFindManager* w = WeeklyFindManager::Instance();
  ASSERT_NE(w, nullptr);
  // The saved number is one above the goods type: 6 means type 5. A saved 0 stands for the
  // default, type 2, as used further down.
  store->Set(&GameData::currentFindModel, 6);
  w->RefreshFromSave();
  EXPECT_EQ(w->GetCurrentModelIndex(), 5);
  w->CheckFoundedGoods(4);
  EXPECT_EQ(store->Get(&GameData::foundedGoodCounter), 0);
  w->CheckFoundedGoods(5);
  EXPECT_EQ(store->Get(&GameData::foundedGoodCounter), 3);
  // With this value the matching type no longer counts, so the counter stays at 3.
  w->currentFindReward = 7;  // every tier paid this week
  w->CheckFoundedGoods(5);
  EXPECT_EQ(store->Get(&GameData::foundedGoodCounter), 3);
  store->Set(&GameData::currentFindModel, 9);  // a broken save: no read past the table
  w->RefreshFromSave();
  EXPECT_EQ(w->GetCurrentModelIndex(), 2);
  EXPECT_THAT(Errors(), Contains(HasSubstr("currentFindModel 9 is outside 0..6")));

  // On the board: a matched triple of the model counts.
  w->currentFindReward = 0;
  store->Set(&GameData::currentFindModel, 0);
  w->RefreshFromSave();
  StartLevel(3);  // shelves 0 and 1 hold three 3s (type 2, the model)
  Move(1, 0, 0);
  WaitMs(700);
  // 3 from the direct call above and 3 from this match; nothing resets the counter in between.
  EXPECT_EQ(store->Get(&GameData::foundedGoodCounter), 6);
}

TEST_F(BoardServices, MovesSoundAndVibrateAsTheyHappen) {
  StartLevel(3);
  auto drained = [&](const char* cmd, const char* member) {
    std::vector<std::string> out;
    for (auto& e : Value({{"cmd", cmd}})) out.push_back(e.value(member, ""));
    return out;
  };
  // Throws away whatever starting the level recorded, so the lists below hold the touches alone.
  drained("sounds", "clip");
  drained("haptics", "feedback");
  Value({{"cmd", "pick"}, {"shelf", 2}, {"spot", 0}});  // the glass of the locked shelf
  Value({{"cmd", "drop"}, {"shelf", 2}});
  EXPECT_EQ(drained("sounds", "clip"), (std::vector<std::string>{"CLICK"}));
  // The haptics were not read after the click on the glass, so the single "light" below covers
  // both touches: picking up the good vibrates, while the click and the wrong drop do not.
  Move(3, 0, 2);  // dropped on the glass: home again
  EXPECT_EQ(drained("sounds", "clip"), (std::vector<std::string>{"TOUCH_GOOD", "WRONG"}));
  EXPECT_EQ(drained("haptics", "feedback"), (std::vector<std::string>{"light"}));
  // Lets the good fly home before the next touch.
  WaitMs(600);
  Move(1, 0, 0);  // a match
  WaitMs(700);
  EXPECT_EQ(drained("sounds", "clip"), (std::vector<std::string>{"TOUCH_GOOD", "GOODS_MERGE"}));
  EXPECT_EQ(drained("haptics", "feedback"), (std::vector<std::string>{"light", "medium"}));
  store->Set(&GameData::isSoundOn, false);
  // The good that went home earlier still stands on shelf 3, so this is a real move that would
  // otherwise sound.
  Move(3, 0, 0);
  EXPECT_TRUE(drained("sounds", "clip").empty());
}

TEST_F(BoardServices, AnalyticsGoToTheJournalAndAJsonLinesFile) {
  AnalyticsLog log(dir.File("analytics.jsonl"));
  log.LogEvent("complete_level_12");
  log.LogEvent("locked_shelve_ads");
  // The file is read while the log is still open, so an event has to reach the disk without
  // waiting for the log to be destroyed.
  std::string text = ScratchFolder::Read(dir.File("analytics.jsonl"));
  auto nl = text.find('\n');
  ASSERT_NE(nl, std::string::npos);
  EXPECT_EQ(json::parse(text.substr(0, nl))["event"], "complete_level_12");
  EXPECT_EQ(log.Drain(), (std::vector<std::string>{"complete_level_12", "locked_shelve_ads"}));
  EXPECT_TRUE(log.Drain().empty());
  // This log is not the instance the fixture installed, yet its events show up here: the journal
  // is shared between logs.
  json events = Value({{"cmd", "events"}});
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 1]["event"], "locked_shelve_ads");
  AnalyticsLog broken("/nonexistent-folder/analytics.jsonl");
  broken.LogEvent("x");  // logged once, the game goes on
  // The event is kept in memory even though its file cannot be written.
  EXPECT_EQ(broken.events().size(), 1u);
}

TEST_F(BoardServices, LevelFilesComeFromTheChosenFolder) {
  ScratchFolder levels;
  ScratchFolder::Write(levels.File("map.txt"), "7,7,0/7,0,0");
  ScratchFolder::Write(levels.File("chall_map.txt"), "");
  ScratchFolder::Write(levels.File("shelves.json"),
                       "[[{\"position\":{\"_x\":-3,\"_y\":10}},{\"position\":{\"_x\":3,\"_y\":10}}]]");
  ScratchFolder::Write(levels.File("chall_shelves.json"), "[]");
  // The level folder holds no goods.json; the catalogue comes from the data folder, which is why
  // its 100 normal goods load beside the scratch levels.
  Folders::SetData(QM_ASSETS_DIR);
  BoardAssets a = LoadBoardAssets(levels.path());
  EXPECT_EQ(a.mapData.text, "7,7,0/7,0,0");
  EXPECT_EQ(a.catalogue.normalCount(), 100);
  // A folder without the files: each one is reported, and nothing else breaks.
  ScratchFolder empty;
  Log::Clear();
  BoardAssets none = LoadBoardAssets(empty.path());
  EXPECT_TRUE(none.mapData.text.empty());
  EXPECT_THAT(Errors(), Contains(HasSubstr("cannot read " + empty.File("shelves.json"))));
}

TEST_F(BoardServices, AuthoringAidAppendsTheBoardsLayoutAndSparesAFileItCannotRead) {
  // The layout file is written to the data folder, so this keeps it inside the scratch folder.
  Folders::SetData(dir.path());
  StartLevel(2);
  gm->AddShelvePosition();
  // The first call creates the file and the second appends to it, giving two levels with the same
  // four shelves.
  gm->AddShelvePosition();
  LayoutFile f = LevelData::ParseLayouts(ScratchFolder::Read(dir.File("allShelvesDataOfLevel.json")), "x");
  ASSERT_TRUE(f.ok());
  ASSERT_EQ(f.levels.size(), 2u);
  ASSERT_EQ(f.levels[0].size(), 4u);
  EXPECT_EQ(f.levels[0][0].position, Vector3S(-4.8f, 18, 0));
  EXPECT_FALSE(f.levels[0][0].locked);
  EXPECT_EQ(f.levels[0][0].zoomSize, 16.5f);
  // JSON that stops halfway. The file must stay as it is, byte for byte, since writing a fresh
  // list over it would lose the layouts a designer could still repair.
  ScratchFolder::Write(dir.File("allShelvesDataOfLevel.json"), "[[{\"type\":");
  gm->AddShelvePosition();
  EXPECT_EQ(ScratchFolder::Read(dir.File("allShelvesDataOfLevel.json")), "[[{\"type\":");
  EXPECT_THAT(Errors(), Contains(HasSubstr("malformed JSON")));
  // A write that breaks off (a full disk) leaves the designer's previous layouts whole.
  ScratchFolder::Write(dir.File("allShelvesDataOfLevel.json"), "[]");
  gm->AddShelvePosition();
  const std::string one = ScratchFolder::Read(dir.File("allShelvesDataOfLevel.json"));
  AtomicFile::FailWritesAfterBytesForTest(10);
  // The malformed file has already logged an error; without this, that line could pass for the one
  // expected from the broken write.
  Log::Clear();
  gm->AddShelvePosition();
  // The limit is set on AtomicFile itself and not on this one file, so it is lifted before
  // anything else is saved.
  AtomicFile::FailWritesAfterBytesForTest(std::nullopt);
  EXPECT_EQ(ScratchFolder::Read(dir.File("allShelvesDataOfLevel.json")), one);
  EXPECT_THAT(Errors(), Contains(HasSubstr("allShelvesDataOfLevel.json")));
}

}  // namespace
}  // namespace qm::test
