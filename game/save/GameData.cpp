/*
 * Provides the table that ties each save key to its GameData member, and the lookups built on it.
 * The serializer walks the table to write and read the file, while the store looks up single keys
 * through FindField. Both work on the same Field entries, whose variant carries the member pointer
 * and thereby its type.
 */
#include "game/save/GameData.h"

#include <unordered_map>

namespace qm {

// Built on the first call and never changed afterwards, so pointers to its entries stay valid for
// the life of the program. The order of the rows is the order of the members in the file. A new
// GameData member needs a row here, or it is neither saved nor loaded nor reachable by key.
const std::vector<GameData::Field>& GameData::Fields() {
  static const std::vector<Field> fields = {
      {"unlockedLevel", &GameData::unlockedLevel},
      {"currentLevel", &GameData::currentLevel},
      {"randomCurrentLevel", &GameData::randomCurrentLevel},
      {"challengeLevel", &GameData::challengeLevel},
      {"unlockedChalLevel", &GameData::unlockedChalLevel},
      {"starAmount", &GameData::starAmount},
      {"chestStarAmount", &GameData::chestStarAmount},
      {"life", &GameData::life},
      {"gold", &GameData::gold},
      {"daily", &GameData::daily},
      {"hammer", &GameData::hammer},
      {"freeze", &GameData::freeze},
      {"currentBackground", &GameData::currentBackground},
      {"chestStarLevel", &GameData::chestStarLevel},
      {"openGameTime", &GameData::openGameTime},
      {"achievementSize", &GameData::achievementSize},
      {"clover", &GameData::clover},
      {"currentFindModel", &GameData::currentFindModel},
      {"currentFindReward", &GameData::currentFindReward},
      {"foundedGoodCounter", &GameData::foundedGoodCounter},
      {"showGainResources", &GameData::showGainResources},
      {"isTutHammer", &GameData::isTutHammer},
      {"isTutFreeze", &GameData::isTutFreeze},
      {"isUnlimitedLife", &GameData::isUnlimitedLife},
      {"isVibrateOn", &GameData::isVibrateOn},
      {"isSoundOn", &GameData::isSoundOn},
      {"isRate", &GameData::isRate},
      {"isUnlockChallenge", &GameData::isUnlockChallenge},
      {"isShowTheme", &GameData::isShowTheme},
      {"isShowShop", &GameData::isShowShop},
      {"isShowAchivement", &GameData::isShowAchivement},
      {"isShowSticker", &GameData::isShowSticker},
      {"lastLoginDate", &GameData::lastLoginDate},
      {"firstLoginDate", &GameData::firstLoginDate},
      {"unlimitedDate", &GameData::unlimitedDate},
      {"weeklyDate", &GameData::weeklyDate},
      {"boughtedBg", &GameData::boughtedBg},
      {"halloweenStickers", &GameData::halloweenStickers},
      {"christmasStickers", &GameData::christmasStickers},
      {"campingStickers", &GameData::campingStickers},
      {"princessStickers", &GameData::princessStickers},
      {"birthdayStickers", &GameData::birthdayStickers},
      {"pickedChest", &GameData::pickedChest},
      {"completedTasks", &GameData::completedTasks},
      {"lifeRegainDates", &GameData::lifeRegainDates},
      {"challengeCompleteTimes", &GameData::challengeCompleteTimes},
      {"totalHammerUseTimes", &GameData::totalHammerUseTimes},
      {"totalFreezeUseTimes", &GameData::totalFreezeUseTimes},
      {"shownShelfHints", &GameData::shownShelfHints},
  };
  return fields;
}

// The index is filled once from Fields. Its keys are views of the string literals in the table and
// its values point into that vector, so nothing is copied and neither can dangle. Matching is
// exact, including case: "gold" is found, "Gold" gives nullptr.
const GameData::Field* GameData::FindField(std::string_view key) {
  static const std::unordered_map<std::string_view, const Field*> byName = [] {
    std::unordered_map<std::string_view, const Field*> m;
    for (const Field& f : Fields()) m.emplace(f.name, &f);
    return m;
  }();
  auto it = byName.find(key);
  return it == byName.end() ? nullptr : it->second;
}

const char* GameData::TypeName(const Member& member) {
  // The order must follow the alternatives of Member, since the variant's index picks the name: a
  // std::vector<int> member has index 3 and gives "list of int".
  static constexpr const char* kNames[] = {"int",         "bool",         "text",
                                           "list of int", "list of text", "list of float"};
  return kNames[member.index()];
}

}  // namespace qm
