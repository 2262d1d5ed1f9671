#pragma once
// The saved-game record. The members, in this order, are the members of the save file; a key is a
// member's name. Initial values are those of a new game.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

struct GameData {
  int unlockedLevel = 1;
  int currentLevel = 1;
  int randomCurrentLevel = 0;
  int challengeLevel = 1;
  int unlockedChalLevel = 1;
  int starAmount = 0;
  int chestStarAmount = 0;
  int life = 5;
  int gold = 0;
  int daily = 0;
  int hammer = 3;
  int freeze = 3;
  int currentBackground = 0;
  int chestStarLevel = 0;
  int openGameTime = 0;
  int achievementSize = 0;
  int clover = 0;
  int currentFindModel = 0;
  int currentFindReward = 0;
  int foundedGoodCounter = 0;
  bool showGainResources = false;
  bool isTutHammer = false;
  bool isTutFreeze = false;
  bool isUnlimitedLife = false;
  bool isVibrateOn = true;
  bool isSoundOn = true;
  bool isRate = false;
  bool isUnlockChallenge = false;
  bool isShowTheme = false;
  bool isShowShop = false;
  bool isShowAchivement = false;
  bool isShowSticker = false;
  std::string lastLoginDate;
  std::string firstLoginDate;
  std::string unlimitedDate;
  std::string weeklyDate;
  std::vector<int> boughtedBg{0};
  std::vector<int> halloweenStickers;
  std::vector<int> christmasStickers;
  std::vector<int> campingStickers;
  std::vector<int> princessStickers;
  std::vector<int> birthdayStickers;
  std::vector<int> pickedChest;
  std::vector<int> completedTasks;
  std::vector<std::string> lifeRegainDates;
  std::vector<float> challengeCompleteTimes;
  int totalHammerUseTimes = 0;
  int totalFreezeUseTimes = 0;
  // The special shelves whose first-time hint the player has seen (ShelfHint's kinds).
  std::vector<int> shownShelfHints;

  // A member by name: which one it is and what type it holds. The alternative's index is the type
  // (0 int, 1 bool, 2 text, 3 list of int, 4 list of text, 5 list of float).
  using Member =
      std::variant<int GameData::*, bool GameData::*, std::string GameData::*, std::vector<int> GameData::*,
                   std::vector<std::string> GameData::*, std::vector<float> GameData::*>;
  struct Field {
    const char* name;
    Member member;
  };

  // Every member, in declared order.
  static const std::vector<Field>& Fields();
  // The member named `key`, or nullptr.
  static const Field* FindField(std::string_view key);
  // "int", "bool", "text", "list of int", "list of text", "list of float".
  static const char* TypeName(const Member& member);

  bool operator==(const GameData&) const = default;
};

}  // namespace qm
