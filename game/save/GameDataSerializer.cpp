/*
 * Turns a GameData record into the save file's text and back, and converts single members to and
 * from JSON. Each direction walks GameData::Fields and visits the member variant, so the overload
 * chosen by the member's type decides how the value is written or checked. Reading starts from a
 * new-game record and replaces only the members whose values fit. Both the file text and the JSON
 * form of floats go through FloatText.
 */
#include "game/save/GameDataSerializer.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/platform/JsonRead.h"
#include "engine/platform/Log.h"

namespace qm {
namespace {

using nlohmann::json;

// Dumping through the JSON library adds the quotes and escapes. With the replace handler, bytes
// that are not valid UTF-8 become the replacement character; the default handler would throw and
// stop the save.
std::string Quoted(const std::string& s) {
  return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

using JsonRead::Describe;

bool IntFrom(const json& v, int& out, std::string* why) { return JsonRead::ToInt(v, out, why); }
bool FloatFrom(const json& v, float& out, std::string* why) { return JsonRead::ToFloat(v, out, why); }

// Elements are gathered in a local list that reaches `out` only when every one of them fits, so a
// bad element leaves the old list whole. For [1, 2, "x"] read as ints the reason starts with
// "element 2: ", counting from 0.
template <class T, class ElementFrom>
bool ListFrom(const json& v, std::vector<T>& out, std::string* why, ElementFrom elementFrom) {
  if (!v.is_array()) {
    if (why) *why = Describe(v) + " where a list belongs";
    return false;
  }
  std::vector<T> list;
  list.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    T element{};
    std::string inner;
    // The inner reason is asked for only when the caller wants one.
    if (!elementFrom(v[i], element, why ? &inner : nullptr)) {
      if (why) *why = fmt::format("element {}: {}", i, inner);
      return false;
    }
    list.push_back(std::move(element));
  }
  out = std::move(list);
  return true;
}

bool TextFrom(const json& v, std::string& out, std::string* why) {
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (why) *why = Describe(v) + " where a text belongs";
  return false;
}

// A finite float written for the file; non-finite values cannot be written as JSON.
std::string FloatForFile(float f) {
  if (std::isfinite(f)) return GameDataSerializer::FloatText(f);
  Log::Warning("A float that JSON cannot hold ({}) was saved as 0", f);
  return "0";
}

// The separator goes before every element but the first, so {1, 2, 3} gives "[1, 2, 3]" and an
// empty list gives "[]".
template <class T, class Write>
std::string ListText(const std::vector<T>& list, Write write) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    out += write(list[i]);
  }
  return out + "]";
}

// The visitor needs an overload for each alternative of Member; a type added to the variant does
// not compile until it is handled here.
std::string ValueText(const GameData& d, const GameData::Member& member) {
  struct Visitor {
    const GameData& d;
    std::string operator()(int GameData::*m) const { return fmt::format("{}", d.*m); }
    std::string operator()(bool GameData::*m) const { return d.*m ? "true" : "false"; }
    std::string operator()(std::string GameData::*m) const { return Quoted(d.*m); }
    std::string operator()(std::vector<int> GameData::*m) const {
      return ListText(d.*m, [](int v) { return fmt::format("{}", v); });
    }
    std::string operator()(std::vector<std::string> GameData::*m) const { return ListText(d.*m, Quoted); }
    std::string operator()(std::vector<float> GameData::*m) const { return ListText(d.*m, FloatForFile); }
  };
  return std::visit(Visitor{d}, member);
}

}  // namespace

std::string GameDataSerializer::FloatText(float value) {
  // "-0" would read back as the integer 0.
  if (value == 0.0f && std::signbit(value)) return "-0.0";
  std::string text = fmt::format("{}", value);
  // Readers go through double; where that double rounds to a different float, write the double.
  if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != value) {
    // A double holds every float exactly, so its own shortest text parses back to that double and
    // then casts to the same float.
    text = fmt::format("{}", static_cast<double>(value));
  }
  return text;
}

std::string GameDataSerializer::ToText(const GameData& data) {
  std::string out = "{\n";
  const auto& fields = GameData::Fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    out += "    \"";
    // Keys are written without escaping, so the names in the field table must hold no quotes,
    // backslashes or control characters.
    out += fields[i].name;
    out += "\": ";
    out += ValueText(data, fields[i].member);
    // JSON allows no comma after the last member.
    out += i + 1 < fields.size() ? ",\n" : "\n";
  }
  out += "}\n";
  return out;
}

GameDataSerializer::ParseResult GameDataSerializer::FromText(std::string_view text) {
  ParseResult result;
  JsonRead::Parsed parsed = JsonRead::Parse(text);
  if (!parsed.ok()) {
    result.error = parsed.error;
    return result;
  }
  const json& root = parsed.value;
  if (!root.is_object()) {
    result.error = "the file holds " + Describe(root) + ", not a JSON object";
    return result;
  }
  // Begins as a new game, which is what gives missing and rejected members their values.
  GameData data;
  for (const GameData::Field& field : GameData::Fields()) {
    auto it = root.find(field.name);
    if (it == root.end()) continue;
    std::string why;
    // One bad member does not stop the load: it is recorded and the loop goes on, so the caller
    // gets both a record and the list of what was dropped.
    if (!FieldFromJson(data, field, *it, &why)) {
      result.rejected.push_back(std::string(field.name) + ": " + why);
    }
  }
  result.data = std::move(data);
  return result;
}

json GameDataSerializer::FieldToJson(const GameData& d, const GameData::Field& field) {
  struct Visitor {
    const GameData& d;
    json operator()(int GameData::*m) const { return d.*m; }
    json operator()(bool GameData::*m) const { return d.*m; }
    json operator()(std::string GameData::*m) const { return d.*m; }
    json operator()(std::vector<int> GameData::*m) const { return d.*m; }
    json operator()(std::vector<std::string> GameData::*m) const { return d.*m; }
    json operator()(std::vector<float> GameData::*m) const {
      // Through the file's float text so the value reads as written ("0.1", not 0.100000001...).
      json list = json::array();
      // 0.1f becomes "0.1" and then the double 0.1, where a direct conversion would carry the
      // float's rounding error. Non-finite values turn into 0 with a warning, as they do in the
      // file.
      for (float f : d.*m) list.push_back(std::strtod(FloatForFile(f).c_str(), nullptr));
      return list;
    }
  };
  return std::visit(Visitor{d}, field.member);
}

bool GameDataSerializer::FieldFromJson(GameData& d, const GameData::Field& field, const json& v,
                                       std::string* why) {
  struct Visitor {
    GameData& d;
    const json& v;
    std::string* why;
    bool operator()(int GameData::*m) const { return IntFrom(v, d.*m, why); }
    bool operator()(bool GameData::*m) const {
      // Only true and false are taken; 1 or "true" is refused and the member keeps its value.
      if (v.is_boolean()) {
        d.*m = v.get<bool>();
        return true;
      }
      if (why) *why = Describe(v) + " where a bool belongs";
      return false;
    }
    bool operator()(std::string GameData::*m) const { return TextFrom(v, d.*m, why); }
    bool operator()(std::vector<int> GameData::*m) const { return ListFrom(v, d.*m, why, IntFrom); }
    bool operator()(std::vector<std::string> GameData::*m) const { return ListFrom(v, d.*m, why, TextFrom); }
    bool operator()(std::vector<float> GameData::*m) const { return ListFrom(v, d.*m, why, FloatFrom); }
  };
  return std::visit(Visitor{d, v, why}, field.member);
}

}  // namespace qm
