#pragma once
// Level data as authored: the goods texts (one line per level, "/" between shelves, "+" between
// layers, "," between spots) and the shelf layout JSON (one array of shelf records per level).
// Pure parsing and checking with no engine in sight, so the level tools share it with the game.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/ShelveData.h"

namespace qm {

// Parsed goods of one level: per shelf, per layer (front first), one token value per spot.
// 0 empty, 1-999 a good of type value - 1, 1001 and above a mystery good of value - 1000.
using LevelGoods = std::vector<std::vector<std::vector<int>>>;
// One goods line split into its shelf pieces.
using LevelPieces = std::vector<std::string>;
using ShelveLayout = std::vector<ShelveData>;

// Every level of one layout file; a level whose records do not read has its message in `errors`
// and an empty layout, so the other levels stay playable.
struct LayoutFile {
  std::vector<ShelveLayout> levels;
  std::vector<std::string> errors;  // one per level, "" when the level read fine
  std::string fileError;            // the file as a whole did not read
  bool ok() const { return fileError.empty(); }
};

class LevelData {
 public:
  static constexpr int kMysteryBase = 1000;
  static constexpr int kChallengeTypeBase = 300;
  static constexpr int kSpotsPerLayer = 3;
  // Far beyond any board the screen and the countdown allow (the shipped ones have at most 6
  // layers and 150 goods); a file past them is refused rather than built for minutes.
  static constexpr int kMaxLayersPerShelf = 64;
  static constexpr int kMaxGoodsPerLevel = 3000;

  // Splits at every line feed (empty lines count), then each line at every "/".
  static std::vector<LevelPieces> SplitMapData(std::string_view text);
  // The platform's integer parse: surrounding white space and a leading sign allowed, int range.
  static bool ParseInt(std::string_view s, int& value);
  // A token: an integer, or anything else read as 1000 + the integer after its first character.
  static bool ParseToken(std::string_view token, int& value);
  // Parses one level's pieces. A bad token, a shelf of more than kMaxLayersPerShelf layers or a level
  // of more than kMaxGoodsPerLevel goods stops the parse; `error` names file, line and piece.
  static bool TranslatePieces(const LevelPieces& pieces, LevelGoods& out, std::string& error,
                              std::string_view file, int line);

  static LayoutFile ParseLayouts(std::string_view jsonText, std::string_view file);
  static std::string LayoutsToJson(const std::vector<ShelveLayout>& levels, int indent = 4);

  // What would stop a deal of `goods` on `layout` part-way: a missing piece, a layer wider than a
  // row, a kind outside the catalogue. One message per problem (file, line and piece named).
  static std::vector<std::string> Check(const LevelGoods& goods, const ShelveLayout& layout, int normalKinds,
                                        int challengeKinds, std::string_view file, int line);
  static bool IsKnownType(int type, int normalKinds, int challengeKinds);

  // Token value to the good it deals (mystery look stripped).
  static bool IsMystery(int value) { return value > kMysteryBase; }
  // A negative token is no good (Check says so); INT_MIN maps to a type no catalogue has, without overflow.
  static int TypeOf(int value) {
    return IsMystery(value) ? value - kMysteryBase - 1 : (value == INT_MIN ? INT_MIN : value - 1);
  }

  // The deal's rewrites (they change the data in place, so a cached level keeps them).
  static std::vector<int> GetNumbersAppearingMoreThanTwelveTimes(const LevelGoods& data);
  static void ReplaceFirstSixOccurrences(LevelGoods& data, int target, int replacement);
  static bool ContainsValue(const LevelGoods& data, int value);
};

}  // namespace qm
