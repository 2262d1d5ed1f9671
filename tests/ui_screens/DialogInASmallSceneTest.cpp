// A dialog needs only the managers it uses: the menu's settings dialog, in a scene that holds the
// save store, the screen manager and the dialog's own view, and nothing of the game's boot.
#include <gtest/gtest.h>

#include "engine/platform/Folders.h"
#include "game/save/DataPersistenceManager.h"
#include "game/ui/SettingHomeUI.h"
#include "game/ui/UIManager.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/ui/UiFixture.h"

namespace qm::test {
namespace {

class DialogInASmallScene : public UiFixture {
 protected:
  void SetUp() override {
    Folders::SetPersistent(dir.path());
    Scene::BuildScope build(scene);
    scene.CreateObject("DataPersistenceManager")->AddComponent<DataPersistenceManager>();
    scene.CreateObject("UIManager")->AddComponent<UIManager>();
    // The dialog's view as far as the test taps it: the board with the sound switch and close.
    Object* root = Rect("SettingHomeUI", {0, 0}, {1080, 1920})->gameObject();
    dialog = root->AddComponent<SettingHomeUI>();
    dialog->board = Rect("board", {0, 0}, {880, 1180}, root);
    Button* sound = Press("SoundSwitch", kSound, [this] { dialog->OnSound(); });
    dialog->frameSound = sound->gameObject()->GetComponent<Image>();
    dialog->iconSound = Rect("Knob", {45, 0}, {84, 84}, sound->gameObject());
    dialog->settingHomeBtnList = {sound, Press("CloseBtn", kClose, [this] { dialog->OnClose(); })};
    root->SetActive(false);
  }
  void TearDown() override { Folders::Reset(); }

  Button* Press(const char* name, glm::vec2 at, std::function<void()> onClick) {
    RectTransform* rt = Rect(name, at, {190, 96}, dialog->board->gameObject());
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick += std::move(onClick);
    return b;
  }
  // A finger on the button, then the dialog's button lock (400 ms) let go.
  void Tap(glm::vec2 at) {
    TouchTap(ScreenOf(at));
    engine.StepFor(450);
  }
  float KnobX() const { return dialog->iconSound->transform()->localPosition().x; }

  static constexpr glm::vec2 kSound{250, 340}, kClose{0, -400};
  ScratchFolder dir;
  SettingHomeUI* dialog = nullptr;
};

TEST_F(DialogInASmallScene, TheSettingsSwitchSavesThroughTheScenesStoreAndClosesThroughItsScreens) {
  // New code and tests reach the managers through the scene, not through a class-wide pointer.
  auto* store = scene.ctx().Find<DataPersistenceManager>();
  auto* ui = scene.ctx().Find<UIManager>();
  ASSERT_NE(store, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(DataPersistenceManager::Instance(), store);
  store->Set(&GameData::isSoundOn, false);

  ASSERT_TRUE(ui->ShowDialog("SettingHomeUI"));
  engine.StepFor(600);
  EXPECT_FLOAT_EQ(KnobX(), -45.0f);  // opened on the saved setting

  Tap(kSound);
  EXPECT_TRUE(store->Get(&GameData::isSoundOn));
  EXPECT_FLOAT_EQ(KnobX(), 45.0f);
  DataPersistenceManager reread;  // the file, as the next start reads it
  reread.Open(dir.path());
  EXPECT_TRUE(reread.Get(&GameData::isSoundOn));

  Tap(kClose);
  engine.StepFor(600);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(ui->currentUIName(), UIManager::kBlankName);  // a dialog never becomes the screen
}

}  // namespace
}  // namespace qm::test
