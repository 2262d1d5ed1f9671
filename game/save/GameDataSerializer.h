#pragma once
// The save file's text form: one JSON object, one member per line in declared order, 4-space indent,
// floats in the shortest text that reads back to the same value.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/GameData.h"

namespace qm {

class GameDataSerializer {
 public:
  struct ParseResult {
    // None when the text is not a JSON object at all.
    std::optional<GameData> data;
    // Why there is no record (the parser's message).
    std::string error;
    // Members present in the text that could not be taken (they keep their new-game value):
    // one "key: reason" per member.
    std::vector<std::string> rejected;
  };

  static std::string ToText(const GameData& data);
  // A member missing from the text keeps its new-game value; an unknown member is ignored.
  static ParseResult FromText(std::string_view text);

  // One member as a JSON value, and back. FieldFromJson changes nothing and says why when the value
  // does not fit the member's type exactly (an int must be a JSON integer in the 32-bit range, a
  // float a number within the float range, a list's every element must fit).
  static nlohmann::json FieldToJson(const GameData& data, const GameData::Field& field);
  static bool FieldFromJson(GameData& data, const GameData::Field& field, const nlohmann::json& value,
                            std::string* why);

  // Shortest decimal text that reads back as exactly `value` (finite values only).
  static std::string FloatText(float value);
};

}  // namespace qm
