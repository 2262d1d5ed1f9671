#pragma once
// What the two settings dialogs share: the saved switches and what turning sound on or off does
// to the music.
namespace qm {

class SettingsSwitch {
 public:
  static bool SavedSound();
  static bool SavedVibrate();
  // Saves the switch; sound also pauses or resumes the music at once.
  static void SaveSound(bool on);
  static void SaveVibrate(bool on);
};

}  // namespace qm
