/*
 * Runs the store as a component in engine scenes, where it is reached through Instance() and takes
 * its folder from Folders. Here a Set changes memory at once and leaves the write pending until
 * the end of the frame, a Flush, a move to the background or the store's destruction. The tests
 * step the engine to pass those points. They then call StartStore(), which opens a separate store
 * outside the scenes, to see what is really in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "game/save/DataPersistenceManager.h"
#include "tests/save/SaveStoreFixture.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

class SaveStoreInScene : public qm::test::SaveStoreFixture {
 protected:
  void SetUp() override {
    SaveStoreFixture::SetUp();
    // Stores placed in a scene are not given a path, so the folder has to be set before the first
    // PlaceStore.
    Folders::SetPersistent(dir.path());
  }
  void TearDown() override {
    Folders::Reset();
    SaveStoreFixture::TearDown();
  }

  // A store placed with a scene, on its own named object.
  static DataPersistenceManager* PlaceStore(Scene& scene, std::string name = "DataPersistenceManager") {
    // The object's name matters: a store on an object with the default name does not save when it
    // is destroyed.
    return scene.CreateObject(std::move(name))->AddComponent<DataPersistenceManager>();
  }

  // As a member of the derived class it is destroyed before the fixture's `dir`, while the scratch
  // folder still exists.
  Engine engine;
};

}  // namespace

TEST_F(SaveStoreInScene, FirstStoreBecomesInstanceAndLoadsTheFile) {
  qm::test::ScratchFolder::Write(SavePath(), R"({"gold": 320})");
  Scene& scene = engine.CreateScene("Main");
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  DataPersistenceManager* store = PlaceStore(scene);
  // No Step has run yet: adding the component is enough to make it the instance and load the file.
  EXPECT_EQ(DataPersistenceManager::Instance(), store);
  EXPECT_EQ(store->GetByName<int>("gold"), 320);
  EXPECT_EQ(store->dataHandler()->FullPath(), SavePath());
}

TEST_F(SaveStoreInScene, ANewcomerWhileAnotherStoreLivesRemovesItself) {
  Scene& loading = engine.CreateScene("Loading");
  DataPersistenceManager* first = PlaceStore(loading);
  Scene& main = engine.CreateScene("Main");
  Object* secondObject = main.CreateObject("DataPersistenceManager");
  secondObject->AddComponent<DataPersistenceManager>();
  EXPECT_EQ(DataPersistenceManager::Instance(), first);
  engine.Step(1);
  // The newcomer is gone after one frame, but only as a component; its object stays in the scene.
  EXPECT_EQ(secondObject->GetComponent<DataPersistenceManager>(), nullptr);
  EXPECT_EQ(DataPersistenceManager::Instance(), first);
  EXPECT_FALSE(fs::exists(SavePath()));  // the newcomer had nothing to save

  first->SetByName("gold", 7);
  // Takes effect without a Step, so the place is free at once and a store may be added in the same
  // scene that held the refused one.
  loading.DestroyImmediate(first->gameObject());
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  DataPersistenceManager* third = PlaceStore(main);
  EXPECT_EQ(DataPersistenceManager::Instance(), third);
  EXPECT_EQ(third->GetByName<int>("gold"), 7);
}

TEST_F(SaveStoreInScene, DestroyingANamedStoreSavesAndAStoreWithTheDefaultNameDoesNot) {
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* unnamed = PlaceStore(scene, Object::kDefaultName);
  // Changed in place with no Set, so nothing is pending and only a save on destruction could
  // create the file.
  unnamed->GetByName<std::vector<int>>("pickedChest").push_back(2);
  Destroy(unnamed->gameObject());
  engine.Step(1);
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  EXPECT_FALSE(fs::exists(SavePath()));

  DataPersistenceManager* named = PlaceStore(scene);
  named->GetByName<std::vector<int>>("pickedChest").push_back(1);
  Destroy(named->gameObject());
  EXPECT_EQ(DataPersistenceManager::Instance(), named);  // until the end of the frame
  engine.Step(1);
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  // The list is [1] and not [2, 1], since the first store left no file for this one to load.
  EXPECT_NE(SaveText().find("\"pickedChest\": [1],"), std::string::npos);
}

TEST_F(SaveStoreInScene, NextSceneStoreReadsWhatThePreviousSceneChanged) {
  auto build = [](Scene& s) {
    s.CreateObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
  };
  engine.RegisterScene("Loading", 0, build);
  engine.RegisterScene("Main", 1, build);
  engine.LoadSceneNow("Loading");
  DataPersistenceManager* loadingStore = DataPersistenceManager::Instance();
  ASSERT_NE(loadingStore, nullptr);
  loadingStore->SetByName("openGameTime", loadingStore->GetByName<int>("openGameTime") + 1);
  loadingStore->GetByName<std::vector<std::string>>("lifeRegainDates").push_back("12/23/2026 10:20:30 AM");

  auto load = engine.LoadSceneAsync("Main");
  // One step completes the whole change of scene. The old store has to save before the new one
  // loads, or the launch count and the date set above would be lost.
  engine.Step(1);
  ASSERT_TRUE(load->isDone);
  DataPersistenceManager* mainStore = DataPersistenceManager::Instance();
  ASSERT_NE(mainStore, nullptr);
  EXPECT_EQ(mainStore->gameObject()->scene()->name(), "Main");
  EXPECT_EQ(mainStore->GetByName<int>("openGameTime"), 1);
  // The unsaved in-place change went out with the loading store's final save.
  EXPECT_EQ(mainStore->GetByName<std::vector<std::string>>("lifeRegainDates").size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

namespace {

// Sets its keys from its Update, as the game's components do during a frame.
struct KeySetter : Component {
  // A list of pairs and not a map, so that one key can be set twice in a frame and the order is
  // kept.
  std::vector<std::pair<std::string, int>> keys;
  void Update() override {
    for (auto& [key, value] : keys) DataPersistenceManager::Instance()->SetByName(key, value);
    // Leaves later frames with nothing to set, which the check for frames without a write relies
    // on.
    keys.clear();
  }
};

}  // namespace

TEST_F(SaveStoreInScene, KeysSetInAFrameReachTheFileInOneReplaceAtItsEnd) {
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* store = PlaceStore(scene);
  auto* setter = scene.CreateObject("Setter")->AddComponent<KeySetter>();
  engine.Step(1);
  const uint64_t before = AtomicFile::ReplaceCount();
  // Four Sets, with gold given twice: one replace of the file must carry them all, and the later
  // 11 wins over the 10.
  setter->keys = {{"gold", 10}, {"clover", 2}, {"hammer", 9}, {"gold", 11}};
  engine.Step(1);
  EXPECT_EQ(AtomicFile::ReplaceCount(), before + 1);
  auto reread = StartStore();
  EXPECT_EQ(reread->GetByName<int>("gold"), 11);
  EXPECT_EQ(reread->GetByName<int>("clover"), 2);
  EXPECT_EQ(reread->GetByName<int>("hammer"), 9);

  engine.Step(3);  // nothing changed: nothing written
  EXPECT_EQ(AtomicFile::ReplaceCount(), before + 1);

  // Between frames a Set waits for the end of the next frame (or a flush); reads see it at once.
  EXPECT_TRUE(store->SetByName("gold", 12));
  // The refusal must not disturb the 12 that is already waiting to be written.
  EXPECT_FALSE(store->SetByName("gold", true));  // still refused at once, type checked as ever
  EXPECT_TRUE(store->pending());
  EXPECT_EQ(store->GetByName<int>("gold"), 12);
  // Memory holds 12 while the file still has 11, because no frame has ended since the Set.
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 11);
  engine.Step(1);
  EXPECT_FALSE(store->pending());
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 12);
  Errors();
}

TEST_F(SaveStoreInScene, GoingToTheBackgroundOrQuittingWritesAtOnce) {
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* store = PlaceStore(scene);
  store->SetByName("gold", 30);
  AppStateNotifier::Notify(AppState::Background);
  EXPECT_FALSE(store->pending());
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 30);

  AppStateNotifier::Notify(AppState::Foreground);
  store->SetByName("gold", 31);
  // Gold 31 is still pending here with no frame to follow, so the store's save on destruction has
  // to write it.
  scene.DestroyAll();  // the game closing
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 31);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SaveStoreInScene, AFailedEndOfFrameWriteIsReportedAndTheNextWriteCarriesIt) {
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* store = PlaceStore(scene);
  store->SetByName("gold", 40);
  engine.Step(1);
  Errors();
  AtomicFile::FailWritesAfterBytesForTest(100);
  // In a scene the result tells only whether the value was accepted, as the write comes later;
  // Flush below is what reports the failure. Outside a scene the same Set returns false.
  EXPECT_TRUE(store->SetByName("gold", 41));  // a valid value: taken
  EXPECT_FALSE(store->Flush());
  auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error occured when trying to save data to file " + SavePath() + "\n", 0), 0u);
  engine.Step(2);  // not retried every frame, so the log is not flooded
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(StartStore()->GetByName<int>("gold"), 40);

  AtomicFile::FailWritesAfterBytesForTest(std::nullopt);
  // A new change is what triggers another write, and since the record goes out whole, it takes the
  // 41 along.
  store->SetByName("hammer", 2);
  engine.Step(1);
  auto next = StartStore();
  EXPECT_EQ(next->GetByName<int>("gold"), 41);
  EXPECT_EQ(next->GetByName<int>("hammer"), 2);
}

TEST_F(SaveStoreInScene, KilledRightAfterAFrameThatSetKeysTheFileHasThemAll) {
  for (int round = 0; round < 4; ++round) {
    // Gives 100, 200, 300 and 400, so values left in the file by an earlier round cannot satisfy
    // the checks.
    const int base = 100 * (round + 1);
    const bool killed = KillChildOnceReady(
        [&](const std::function<void()>& ready) {
          Scene& scene = engine.CreateScene("Child");
          PlaceStore(scene);
          auto* setter = scene.CreateObject("Setter")->AddComponent<KeySetter>();
          setter->keys = {{"gold", base}, {"clover", base + 1}, {"daily", base + 2}, {"life", base + 3}};
          engine.Step(1);
          // Sent after the step has returned, so the end-of-frame write is already done. The kill
          // follows without a wait and runs no destructor, so no final save can help.
          ready();
        },
        0);
    ASSERT_TRUE(killed);
    auto store = StartStore();
    EXPECT_EQ(store->GetByName<int>("gold"), base) << "round " << round;
    EXPECT_EQ(store->GetByName<int>("clover"), base + 1);
    EXPECT_EQ(store->GetByName<int>("daily"), base + 2);
    EXPECT_EQ(store->GetByName<int>("life"), base + 3);
  }
}
