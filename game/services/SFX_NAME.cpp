/*
 * Turns a sound effect's value into its name by a range-checked table lookup.
 */
#include "game/services/SFX_NAME.h"

namespace qm {

const char* SfxNameText(SFX_NAME name) {
  // The position is the enum value: GOODS_MERGE is 3 and so sits fourth. A new effect needs its
  // enum value, its name here at the same position and a higher kSfxCount. Too many names fail to
  // compile, but too few leave null pointers at the end, which would be returned as they are.
  static const char* const kNames[kSfxCount] = {"CLICK",
                                                "FREEZE",
                                                "GAME_BGM",
                                                "GOODS_MERGE",
                                                "HAMMER_SOUND",
                                                "STAR_REWARD",
                                                "TOUCH_GOOD",
                                                "LOSE",
                                                "WRONG",
                                                "TRANSITION",
                                                "OPEN_CHEST",
                                                "COMPLETE",
                                                "UNLOCKGOODS",
                                                "ADS_REWARD",
                                                "DAILY",
                                                "UNLOCK_CHALL",
                                                "ACHIEVEMENT_TING",
                                                "PARTICLE",
                                                "CHEST_FALL",
                                                "CHEST_OPEN",
                                                "STICKER_COMPLETE",
                                                "STICKER_UNLOCK",
                                                "WELL_DONE",
                                                "COLLECT"};
  // An enum can hold a value cast from any int32_t, so both ends are checked: 23 gives "COLLECT",
  // while 24 and -1 give the empty text.
  const int i = static_cast<int>(name);
  return i >= 0 && i < kSfxCount ? kNames[i] : "";
}

}  // namespace qm
