#pragma once
// The sticker themes; a theme's index is also its background's index.
#include <string>
#include <vector>

#include "game/save/SaveKey.h"

namespace qm {

enum class THEME { HALLOWEEN = 0, CHRISTMAS = 1, CAMPING = 2, PRINCESS = 3, BIRTHDAY = 4 };

inline constexpr int kThemeCount = 5;

inline const char* ThemeName(THEME t) {
  switch (t) {
    case THEME::HALLOWEEN:
      return "HALLOWEEN";
    case THEME::CHRISTMAS:
      return "CHRISTMAS";
    case THEME::CAMPING:
      return "CAMPING";
    case THEME::PRINCESS:
      return "PRINCESS";
    case THEME::BIRTHDAY:
      return "BIRTHDAY";
  }
  return "HALLOWEEN";
}

// The save key of the theme's placed stickers (&GameData::halloweenStickers ...).
inline SaveKey<std::vector<int>> ThemeStickerKey(THEME t) {
  static constexpr SaveKey<std::vector<int>> keys[kThemeCount] = {
      &GameData::halloweenStickers, &GameData::christmasStickers, &GameData::campingStickers,
      &GameData::princessStickers, &GameData::birthdayStickers};
  const int i = static_cast<int>(t);
  return i >= 0 && i < kThemeCount ? keys[i] : keys[0];
}

// One theme's data: the save key of its placed list and how many stickers it has.
struct StickerTheme {
  SaveKey<std::vector<int>> key = nullptr;
  int max = 0;
};

}  // namespace qm
