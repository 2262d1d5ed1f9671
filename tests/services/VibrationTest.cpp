/*
 * Checks that vibration requests pass from the Vibration calls to the current Haptics device while
 * the saved setting allows it. The device is shared by the process and can be replaced; the
 * default one records requests and also writes them to the engine's journal.
 */
#include "engine/bridge/Journal.h"
#include "game/save/SaveKey.h"
#include "game/services/Haptics.h"
#include "game/services/Vibration.h"
#include "tests/services/SoundServicesFixture.h"

namespace qm::test {
namespace {

using VibrationTest = SoundServicesFixture;

TEST_F(VibrationTest, TapsReachTheDeviceOnlyWhileVibrationIsOn) {
  RecordingHaptics* rec = Haptics::Recording();
  ASSERT_NE(rec, nullptr);  // the default haptics record what they pass on
  Vibration::LightVibrate();
  Vibration::MediumVibrate();
  // Drain empties the record, so the checks further down see just the requests made after it.
  EXPECT_EQ(rec->Drain(), (std::vector<std::string>{"light", "medium"}));
  auto journal = engine.Service<Journal>().Drain("haptics");
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0]["feedback"], "light");
  EXPECT_EQ(journal[1]["feedback"], "medium");

  store->Set(&GameData::isVibrateOn, false);
  Vibration::LightVibrate();
  Vibration::MediumVibrate();
  EXPECT_TRUE(rec->requests().empty());

  store->Set(&GameData::isVibrateOn, true);  // read again at every call
  Vibration::MediumVibrate();
  EXPECT_EQ(rec->requests(), (std::vector<std::string>{"medium"}));
}

TEST_F(VibrationTest, ADeviceCanBeSwappedInAndTheDesktopIgnoresRequests) {
  // The count lives in the test, because the device itself is handed over to Haptics.
  struct Counting : Haptics {
    int* count;
    explicit Counting(int* c) : count(c) {}
    void Perform(Feedback) override { ++*count; }
  };
  int count = 0;
  Haptics::SetCurrent(std::make_unique<Counting>(&count));
  EXPECT_EQ(Haptics::Recording(), nullptr);
  Vibration::LightVibrate();
  EXPECT_EQ(count, 1);
  // Null brings a recording device back, so the counter is no longer used.
  Haptics::SetCurrent(nullptr);
  ASSERT_NE(Haptics::Recording(), nullptr);

  DesktopHaptics desktop;  // no controller subsystem started: nothing happens, nothing fails
  desktop.Perform(Haptics::Feedback::Light);
  desktop.Perform(Haptics::Feedback::Medium);
}

}  // namespace
}  // namespace qm::test
