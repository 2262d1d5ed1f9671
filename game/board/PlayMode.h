#pragma once
// What tells a numbered level from a challenge, in one place: the saved key that holds its number,
// its data files, its start-time table, its label, its reward and unlock rule and its analytics
// names. The board, the HUDs and the automation layer read it; nothing else branches on the mode.
#include <string>

#include "game/save/SaveKey.h"

namespace qm {

struct PlayMode {
  const char* name;           // "level" / "challenge"
  const char* screen;         // its HUD's screen name
  SaveKey<int> saveKey;       // the saved number being played
  const char* mapFile;        // level goods text in the levels folder
  const char* layoutFile;     // shelf layouts in the levels folder
  const char* labelFormat;    // "Level {}" / "Challenge {}"
  const char* completeEvent;  // analytics, with the saved number
  const char* fullSlotEvent;  // analytics of the no-move dialog, with the saved number
  bool challenge;
  // A drop leaves a frozen countdown stopped (challenges restart a stopped one on any drop).
  bool freezeHoldsTimer;
  bool logsFreezeAds;    // "freeze_ads" on the freeze button
  bool showsFreezeHint;  // the freeze hint arrow from 30 s left

  float StartTime(int number) const;
  std::string Label(int number) const;
  int GoldReward(int number) const;
  // Unlocks what completing `number` unlocks, records its time left where the mode keeps times,
  // and logs the completion event.
  void RecordCompletion(int number, float timeRemaining) const;

  static const PlayMode& Level();
  static const PlayMode& Challenge();
  static float LevelStartTime(int level);
  static float ChallengeStartTime(int challenge);
};

}  // namespace qm
