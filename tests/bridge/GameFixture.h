#pragma once
// The whole game started in-process as the executable starts it (loading scene, then the main scene
// at the end of the first frame), on a scratch data folder, with a bridge to drive it:
//   class MyTest : public GameFixture {};
//   TEST_F(MyTest, ...) { Value({{"cmd","step"},{"frames",1}}); ... }
#include "engine/platform/Folders.h"
#include "game/GameApp.h"
#include "game/save/DataPersistenceManager.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/platform/ScratchFolder.h"

namespace qm::test {

class GameFixture : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    options.dataDir = dir.path();
    StartGame();
  }
  void TearDown() override {
    BridgeFixture::TearDown();
    Folders::Reset();
    GameApp::SetLevelsFolder(GameApp::DefaultLevelsFolder());
  }
  // Override to change `options` (levels folder, seed) or to write a save file into `dir` first.
  virtual void StartGame() { GameApp::Start(engine, options); }

  // The save file as JSON (discarded when missing or unreadable).
  nlohmann::json SaveFile() const {
    // The store writes at the end of a frame; what was set since then is on disk only once flushed.
    if (DataPersistenceManager* store = DataPersistenceManager::Instance()) store->Flush();
    return nlohmann::json::parse(ScratchFolder::Read(dir.File("savegame.json")), nullptr, false);
  }

  ScratchFolder dir;
  GameOptions options;
};

}  // namespace qm::test
