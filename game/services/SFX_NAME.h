#pragma once
// The game's sound effects; the value is the index into SfxManager's effect clip list.
#include <cstdint>

namespace qm {

enum class SFX_NAME : int32_t {
  CLICK = 0,
  FREEZE = 1,
  GAME_BGM = 2,  // never played as an effect
  GOODS_MERGE = 3,
  HAMMER_SOUND = 4,
  STAR_REWARD = 5,
  TOUCH_GOOD = 6,
  LOSE = 7,
  WRONG = 8,
  TRANSITION = 9,
  OPEN_CHEST = 10,
  COMPLETE = 11,
  UNLOCKGOODS = 12,
  ADS_REWARD = 13,
  DAILY = 14,
  UNLOCK_CHALL = 15,
  ACHIEVEMENT_TING = 16,
  PARTICLE = 17,
  CHEST_FALL = 18,
  CHEST_OPEN = 19,
  STICKER_COMPLETE = 20,
  STICKER_UNLOCK = 21,
  WELL_DONE = 22,
  COLLECT = 23,
};

inline constexpr int kSfxCount = 24;

// "GOODS_MERGE" for SFX_NAME::GOODS_MERGE; "" for a value outside the list.
const char* SfxNameText(SFX_NAME name);

}  // namespace qm
