/*
 * Brings the loaded numbers listed in one table into their ranges, each to the nearer bound.
 * Members that are not in the table pass through unchanged.
 */
#include "game/save/SaveRanges.h"

#include <climits>

#include "engine/platform/Log.h"

namespace qm {

namespace {

// `member` says which int to check; `key` serves only the log. Both bounds are themselves allowed
// values.
struct SavedRange {
  const char* key;
  int GameData::*member;
  int min;
  int max;
};

// Levels and challenges count from 1; "randomCurrentLevel" 0 means none chosen yet; the background
// and the weekly model name one of their fixed lists.
constexpr SavedRange kRanges[] = {
    {"unlockedLevel", &GameData::unlockedLevel, 1, INT_MAX},
    {"currentLevel", &GameData::currentLevel, 1, INT_MAX},
    {"randomCurrentLevel", &GameData::randomCurrentLevel, 0, INT_MAX},
    {"challengeLevel", &GameData::challengeLevel, 1, INT_MAX},
    {"unlockedChalLevel", &GameData::unlockedChalLevel, 1, INT_MAX},
    {"daily", &GameData::daily, 0, INT_MAX},
    {"currentBackground", &GameData::currentBackground, 0, 4},
    {"chestStarLevel", &GameData::chestStarLevel, 0, INT_MAX},
    {"achievementSize", &GameData::achievementSize, 0, INT_MAX},
    {"currentFindModel", &GameData::currentFindModel, 0, 6},
    {"currentFindReward", &GameData::currentFindReward, 0, INT_MAX},
};

}  // namespace

// For example, an unlockedLevel of 0 becomes 1 and a currentBackground of 9 becomes 4, which
// counts as two changes.
int ClampSavedRanges(GameData& data) {
  int changed = 0;
  for (const SavedRange& r : kRanges) {
    int& v = data.*r.member;
    if (v >= r.min && v <= r.max) continue;
    const int sound = v < r.min ? r.min : r.max;
    Log::Error("save: \"{}\" is {}, {} {}; read as {}", r.key, v, v < r.min ? "below" : "above",
               v < r.min ? r.min : r.max, sound);
    // `v` refers into the record, so the log line above must run first to show the old value.
    v = sound;
    ++changed;
  }
  return changed;
}

}  // namespace qm
