/*
 * Supplies the two mode records and the rules that differ between them: start times, labels,
 * rewards and what a completion saves. Level and Challenge each return one shared constant record,
 * whose `challenge` flag picks the branch in the methods. Progress goes through the small store
 * helpers, and completions are also logged to analytics.
 */
#include "game/board/PlayMode.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Saturate.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/Analytics.h"

namespace qm {

namespace {

DataPersistenceManager* Store() { return DataPersistenceManager::Instance(); }
// Without a store, reads give 0 and writes are dropped, so callers need no check of their own.
int GetInt(SaveKey<int> key) { return Store() ? Store()->Get(key) : 0; }
void SetInt(SaveKey<int> key, int v) {
  if (Store()) Store()->Set(key, v);
}

}  // namespace

// Each bound is inclusive: level 3 still gets 240, and level 4 already gets 330.
float PlayMode::LevelStartTime(int level) {
  if (level <= 3) return 240;
  if (level <= 14) return 330;
  if (level <= 19) return 420;
  if (level <= 34) return 540;
  return 660;
}

float PlayMode::ChallengeStartTime(int challenge) {
  float base = challenge <= 0   ? 240
               : challenge == 1 ? 330
               : challenge == 2 ? 420
               : challenge == 3 ? 540
                                : 660;
  // Half as much again on top of the base: challenge 1 gets 495, 2 gets 630, 3 gets 810, and 4 or
  // more gets 990.
  return base * 1.5f;
}

const PlayMode& PlayMode::Level() {
  // The values are matched to the fields by position, so a field added or moved in PlayMode has to
  // be changed in both records; the four flags at the end would swap without an error.
  static const PlayMode mode{"level",
                             "IngameUI",
                             &GameData::unlockedLevel,
                             "map.txt",
                             "shelves.json",
                             "Level {}",
                             "complete_level_{}",
                             "full_slot_{}",
                             false,
                             true,
                             true,
                             true};
  return mode;
}

const PlayMode& PlayMode::Challenge() {
  static const PlayMode mode{"challenge",
                             "ChallengeUI",
                             &GameData::challengeLevel,
                             "chall_map.txt",
                             "chall_shelves.json",
                             "Challenge {}",
                             "complete_chall_{}",
                             "full_slot_chall_{}",
                             true,
                             false,
                             false,
                             false};
  return mode;
}

float PlayMode::StartTime(int number) const {
  return challenge ? ChallengeStartTime(number) : LevelStartTime(number);
}

// The format is a field and not a literal, so fmt checks it only when it runs; it needs a single
// placeholder for the number.
std::string PlayMode::Label(int number) const { return fmt::format(fmt::runtime(labelFormat), number); }

// A challenge pays more with its number, 100 for the first and 150 for the second, while a level
// pays a flat 10.
int PlayMode::GoldReward(int number) const { return challenge ? 50 * number + 50 : 10; }

void PlayMode::RecordCompletion(int n, float timeRemaining) const {
  if (!challenge) {
    SetInt(&GameData::unlockedLevel, SaturatingAdd(n, 1));
    SetInt(&GameData::randomCurrentLevel, 0);
    Analytics::Instance().LogEvent(fmt::format(fmt::runtime(completeEvent), n));
    return;
  }
  Analytics::Instance().LogEvent(fmt::format(fmt::runtime(completeEvent), n));
  // Only the challenge at the edge of progress unlocks the next: with 4 saved, completing 4 saves
  // 5, and replaying 2 changes nothing.
  if (n == GetInt(&GameData::unlockedChalLevel)) SetInt(&GameData::unlockedChalLevel, SaturatingAdd(n, 1));
  if (Store() && n >= 1) {
    // The best time left per challenge, kept for the challenge list.
    std::vector<float>& list = Store()->Get(&GameData::challengeCompleteTimes);
    if (static_cast<int>(list.size()) < n)
      list.push_back(timeRemaining);
    else if (list[n - 1] == 0 || list[n - 1] < timeRemaining)
      list[n - 1] = timeRemaining;
  }
}

}  // namespace qm
