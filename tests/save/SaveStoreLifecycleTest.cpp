#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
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
    Folders::SetPersistent(dir.path());
  }
  void TearDown() override {
    Folders::Reset();
    SaveStoreFixture::TearDown();
  }

  // A store placed with a scene, on its own named object.
  static DataPersistenceManager* PlaceStore(Scene& scene, std::string name = "DataPersistenceManager") {
    return scene.CreateObject(std::move(name))->AddComponent<DataPersistenceManager>();
  }

  Engine engine;
};

}  // namespace

TEST_F(SaveStoreInScene, FirstStoreBecomesInstanceAndLoadsTheFile) {
  qm::test::ScratchFolder::Write(SavePath(), R"({"gold": 320})");
  Scene& scene = engine.CreateScene("Main");
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  DataPersistenceManager* store = PlaceStore(scene);
  EXPECT_EQ(DataPersistenceManager::Instance(), store);
  EXPECT_EQ(store->Get<int>("gold"), 320);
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
  EXPECT_EQ(secondObject->GetComponent<DataPersistenceManager>(), nullptr);
  EXPECT_EQ(DataPersistenceManager::Instance(), first);
  EXPECT_FALSE(fs::exists(SavePath()));  // the newcomer had nothing to save

  first->Set("gold", 7);
  loading.DestroyImmediate(first->gameObject());
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  DataPersistenceManager* third = PlaceStore(main);
  EXPECT_EQ(DataPersistenceManager::Instance(), third);
  EXPECT_EQ(third->Get<int>("gold"), 7);
}

TEST_F(SaveStoreInScene, DestroyingANamedStoreSavesAndAStoreWithTheDefaultNameDoesNot) {
  Scene& scene = engine.CreateScene("Main");
  DataPersistenceManager* unnamed = PlaceStore(scene, Object::kDefaultName);
  unnamed->Get<std::vector<int>>("pickedChest").push_back(2);
  Destroy(unnamed->gameObject());
  engine.Step(1);
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
  EXPECT_FALSE(fs::exists(SavePath()));

  DataPersistenceManager* named = PlaceStore(scene);
  named->Get<std::vector<int>>("pickedChest").push_back(1);
  Destroy(named->gameObject());
  EXPECT_EQ(DataPersistenceManager::Instance(), named);  // until the end of the frame
  engine.Step(1);
  EXPECT_EQ(DataPersistenceManager::Instance(), nullptr);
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
  loadingStore->Set("openGameTime", loadingStore->Get<int>("openGameTime") + 1);
  loadingStore->Get<std::vector<std::string>>("lifeRegainDates").push_back("12/23/2026 10:20:30 AM");

  auto load = engine.LoadSceneAsync("Main");
  engine.Step(1);
  ASSERT_TRUE(load->isDone);
  DataPersistenceManager* mainStore = DataPersistenceManager::Instance();
  ASSERT_NE(mainStore, nullptr);
  EXPECT_EQ(mainStore->gameObject()->scene()->name(), "Main");
  EXPECT_EQ(mainStore->Get<int>("openGameTime"), 1);
  // The unsaved in-place change went out with the loading store's final save.
  EXPECT_EQ(mainStore->Get<std::vector<std::string>>("lifeRegainDates").size(), 1u);
  EXPECT_TRUE(Errors().empty());
}
