/*
 * Turns goods text and layout JSON into level structures, checks them against each other and
 * writes layouts back as JSON. Goods text passes through SplitMapData into pieces, then
 * TranslatePieces breaks each piece into layers and tokens, while ParseLayouts reads shelf records
 * level by level. Check takes both results together, since neither parser sees the other's data.
 * No state is kept between calls: failures come back as messages naming the file and place. The
 * last three functions compare raw token values, not good types.
 */
#include "game/board/LevelData.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonRead.h"
#include "game/board/ShelfKindDef.h"

namespace qm {

namespace {

// Gives one more part than there are separators, keeping empty parts: "1,,2" gives "1", "" and
// "2", and an empty input gives one empty part.
std::vector<std::string> Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// A fixed set, unlike std::isspace, which depends on the locale and may not be given a negative
// char.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Makes a stray carriage return or tab visible when a bad token is quoted in an error message.
std::string Shown(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

// Farther than this from the board's centre a shelf is off every screen, and the deal's layer
// sort (which starts from a depth of -300) would lose its goods.
constexpr double kFarthestShelf = 250.0;

// Throws on the first bad member; ParseLayouts catches it and adds file, level and shelf to the
// message. Absent members keep the defaults of ShelveData.
ShelveData ReadRecord(const nlohmann::json& r) {
  ShelveData d;
  if (!r.is_object()) throw std::runtime_error("a shelf record is not a JSON object");
  // A JSON null counts as absent, so it leaves the default in place rather than failing the type
  // checks below.
  auto member = [&](const char* name) -> const nlohmann::json* {
    auto it = r.find(name);
    return it == r.end() || it->is_null() ? nullptr : &*it;
  };
  auto number = [](const nlohmann::json& v, const char* name, double limit) {
    if (!v.is_number()) throw std::runtime_error(fmt::format("\"{}\" is not a number", name));
    float x = 0;
    std::string why;
    if (!JsonRead::ToFloat(v, x, &why, limit)) throw std::runtime_error(fmt::format("\"{}\": {}", name, why));
    return x;
  };
  auto integer = [&](const nlohmann::json& v, const char* name) {
    // A number written with a fraction, such as 3.0, is refused here even though its value is
    // whole.
    if (!v.is_number_integer()) throw std::runtime_error(fmt::format("\"{}\" is not an integer", name));
    int x = 0;
    std::string why;
    if (!JsonRead::ToInt(v, x, &why)) throw std::runtime_error(fmt::format("\"{}\": {}", name, why));
    return x;
  };
  if (auto* v = member("type")) d.type = integer(*v, "type");
  if (auto* v = member("locked")) {
    if (!v->is_boolean()) throw std::runtime_error("\"locked\" is not true or false");
    d.locked = v->get<bool>();
  }
  if (auto* v = member("lockCount")) d.lockCount = integer(*v, "lockCount");
  if (auto* v = member("position")) {
    if (!v->is_object()) throw std::runtime_error("\"position\" is not an object");
    // The distance limit holds for each axis separately. A missing axis becomes 0, so a position
    // with only "_x" still replaces all three coordinates.
    auto axis = [&](const char* name) {
      auto it = v->find(name);
      return it == v->end() || it->is_null() ? 0.0f : number(*it, name, kFarthestShelf);
    };
    d.position = Vector3S(axis("_x"), axis("_y"), axis("_z"));
  }
  if (auto* v = member("zoomSize")) d.zoomSize = number(*v, "zoomSize", 0);
  // The type must lie within the shelf kind table, because Check later looks up the kind by it.
  if (d.type < 0 || d.type >= static_cast<int>(ShelfKinds().size())) {
    std::string known;
    for (const ShelfKindDef& kind : ShelfKinds())
      known += fmt::format("{}{} {}", known.empty() ? "" : ", ", kind.Value(), kind.name);
    throw std::runtime_error(fmt::format("\"type\" {} is not a shelf type ({})", d.type, known));
  }
  if (d.lockCount < 0) throw std::runtime_error(fmt::format("\"lockCount\" {} is negative", d.lockCount));
  return d;
}

}  // namespace

void to_json(nlohmann::json& j, const Vector3S& v) {
  j = nlohmann::json{{"_x", v._x}, {"_y", v._y}, {"_z", v._z}};
}

// Writes the same member names that ReadRecord looks up; rename one in both places, or the reader
// will silently fall back to its default.
void to_json(nlohmann::json& j, const ShelveData& d) {
  j = nlohmann::json::object();
  j["type"] = d.type;
  j["locked"] = d.locked;
  j["lockCount"] = d.lockCount;
  j["position"] = d.position;
  j["zoomSize"] = d.zoomSize;
}

// "1/2\n3" gives two levels, of two pieces and one. A line feed at the end of the text adds a last
// level holding one empty piece, which TranslatePieces refuses.
std::vector<LevelPieces> LevelData::SplitMapData(std::string_view text) {
  std::vector<LevelPieces> lines;
  for (const std::string& line : Split(text, '\n')) lines.push_back(Split(line, '/'));
  return lines;
}

// Leaves value untouched on failure. Trimming also lets the last token of a line ending in a
// carriage return and line feed parse: "3\r" gives 3.
bool LevelData::ParseInt(std::string_view s, int& value) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);  // from_chars takes '-' but not '+'
  if (s.empty() || s[0] == '+') return false;
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer must reach the end of the text, or "12x" would pass as 12.
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}

bool LevelData::ParseToken(std::string_view token, int& value) {
  // The plain integer is tried first; otherwise "12" would lose its first character and become
  // 1002.
  if (ParseInt(token, value)) return true;
  if (token.empty()) return false;
  int n = 0;
  if (!ParseInt(token.substr(1), n)) return false;
  // Compared by subtraction, as adding kMysteryBase to a large n first would overflow.
  if (n > INT_MAX - kMysteryBase) return false;
  value = kMysteryBase + n;
  return true;
}

// A piece "1,0,2+x5" becomes the layers {1, 0, 2} and {1005}. An empty layer must be written with
// a token such as 0, since an empty token is an error.
bool LevelData::TranslatePieces(const LevelPieces& pieces, LevelGoods& out, std::string& error,
                                std::string_view file, int line) {
  LevelGoods level;
  level.reserve(pieces.size());
  int goods = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    std::vector<std::vector<int>> shelf;
    std::vector<std::string> layers = Split(pieces[k], '+');
    if (layers.size() > static_cast<size_t>(kMaxLayersPerShelf)) {
      error = fmt::format("{}: line {}, piece {}: {} layers; a shelf holds at most {}", file, line, k,
                          layers.size(), kMaxLayersPerShelf);
      return false;
    }
    for (size_t col = 0; col < layers.size(); ++col) {
      std::vector<int> layer;
      for (const std::string& token : Split(layers[col], ',')) {
        int v = 0;
        if (!ParseToken(token, v)) {
          error = fmt::format("{}: line {}, piece {}, layer {}: token \"{}\" is not an integer", file, line,
                              k, col, Shown(token));
          return false;
        }
        layer.push_back(v);
        // Only non-zero tokens count towards the limit, over the whole level; good number 3000
        // still passes and the next one stops the parse.
        if (v != 0 && ++goods > kMaxGoodsPerLevel) {
          error = fmt::format("{}: line {}, piece {}, layer {}: more than {} goods in one level", file, line,
                              k, col, kMaxGoodsPerLevel);
          return false;
        }
      }
      shelf.push_back(std::move(layer));
    }
    level.push_back(std::move(shelf));
  }
  // Handed over only when every piece has parsed, so a failed call leaves out as it was.
  out = std::move(level);
  return true;
}

LayoutFile LevelData::ParseLayouts(std::string_view jsonText, std::string_view file) {
  LayoutFile result;
  JsonRead::Parsed parsed = JsonRead::Parse(jsonText);
  if (!parsed.ok()) {
    result.fileError = parsed.line
                           ? fmt::format("{}: line {}: malformed JSON: {}", file, parsed.line, parsed.error)
                           : fmt::format("{}: malformed JSON: {}", file, parsed.error);
    return result;
  }
  const nlohmann::json& doc = parsed.value;
  if (!doc.is_array()) {
    result.fileError = fmt::format("{}: the layout file is not a JSON array of levels", file);
    return result;
  }
  // Each level adds one entry to both levels and errors, even when it fails, so the two stay
  // aligned: index 0 is level 1 in messages.
  for (size_t n = 0; n < doc.size(); ++n) {
    ShelveLayout layout;
    std::string err;
    const nlohmann::json& level = doc[n];
    if (!level.is_array()) {
      err = fmt::format("{}: level {}: not an array of shelf records", file, n + 1);
    } else {
      // Stops at the first bad record, so a level reports one error at most.
      for (size_t k = 0; k < level.size() && err.empty(); ++k) {
        try {
          layout.push_back(ReadRecord(level[k]));
        } catch (const std::exception& e) {
          err = fmt::format("{}: level {}, shelf {}: {}", file, n + 1, k, e.what());
        }
      }
    }
    // Drops the shelves read before the bad one, so that a partial board is not taken for a whole
    // level.
    if (!err.empty()) layout.clear();
    result.levels.push_back(std::move(layout));
    result.errors.push_back(std::move(err));
  }
  return result;
}

std::string LevelData::LayoutsToJson(const std::vector<ShelveLayout>& levels, int indent) {
  // Starts as an array so that an empty list is written as [], not null.
  nlohmann::json j = nlohmann::json::array();
  for (const ShelveLayout& level : levels) j.push_back(level);
  return j.dump(indent);
}

// With 40 normal and 10 challenge kinds, 0-39 and 300-309 are known. The lower bound is tested
// before the subtraction, which therefore cannot overflow.
bool LevelData::IsKnownType(int type, int normalKinds, int challengeKinds) {
  if (type >= 0 && type < normalKinds) return true;
  return type >= kChallengeTypeBase && type - kChallengeTypeBase < challengeKinds;
}

std::vector<std::string> LevelData::Check(const LevelGoods& goods, const ShelveLayout& layout,
                                          int normalKinds, int challengeKinds, std::string_view file,
                                          int line) {
  std::vector<std::string> problems;
  // Only the first missing piece is named: 5 pieces for 7 shelves reports piece 5, counting from
  // 0. Pieces beyond the last shelf are ignored.
  if (goods.size() < layout.size())
    problems.push_back(fmt::format("{}: line {}: {} pieces for {} shelves; piece {} is missing", file, line,
                                   goods.size(), layout.size(), goods.size()));
  const size_t shelves = std::min(goods.size(), layout.size());
  for (size_t k = 0; k < shelves; ++k) {
    for (size_t col = 0; col < goods[k].size(); ++col) {
      const std::vector<int>& layer = goods[k][col];
      if (layer.size() > static_cast<size_t>(kSpotsPerLayer))
        problems.push_back(fmt::format("{}: line {}, piece {}, layer {}: {} spots, a row has {}", file, line,
                                       k, col, layer.size(), kSpotsPerLayer));
      // A counter shelf deals every good of a layer into its one spot: more would stand inside
      // each other and fill its front row.
      else if (ShelfKindOf(layout[k].type).oneTokenPerLayer && layer.size() > 1)
        problems.push_back(fmt::format("{}: line {}, piece {}, layer {}: {} spots on a {} shelf, which has 1",
                                       file, line, k, col, layer.size(), ShelfKindOf(layout[k].type).name));
      for (int v : layer) {
        // An empty spot must be skipped, because TypeOf(0) is -1 and would be reported as an
        // unknown kind.
        if (v == 0) continue;
        int t = TypeOf(v);
        if (!IsKnownType(t, normalKinds, challengeKinds))
          problems.push_back(fmt::format(
              "{}: line {}, piece {}, layer {}: value {} is good type {}, not in the "
              "catalogue (0-{}, 300-{})",
              file, line, k, col, v, t, normalKinds - 1, kChallengeTypeBase + challengeKinds - 1));
      }
    }
  }
  return problems;
}

// Counts raw values, so 5 and 1005 are tallied apart though both deal type 4, and 0 is tallied
// too. Exactly 12 does not qualify. Results follow first appearance, not numeric order.
std::vector<int> LevelData::GetNumbersAppearingMoreThanTwelveTimes(const LevelGoods& data) {
  std::map<int, int> counts;
  std::vector<int> order;
  for (const auto& shelf : data)
    for (const auto& layer : shelf)
      for (int v : layer)
        if (counts[v]++ == 0) order.push_back(v);
  std::vector<int> out;
  for (int v : order)
    if (counts[v] > 12) out.push_back(v);
  return out;
}

// Walks shelf by shelf, front layer first. With 15 matches, 6 change and 9 remain; with fewer than
// six, all of them change.
void LevelData::ReplaceFirstSixOccurrences(LevelGoods& data, int target, int replacement) {
  int replaced = 0;
  for (auto& shelf : data)
    for (auto& layer : shelf)
      for (int& v : layer) {
        if (v != target) continue;
        v = replacement;
        if (++replaced == 6) return;
      }
}

// Looking for 5 does not find its mystery form 1005.
bool LevelData::ContainsValue(const LevelGoods& data, int value) {
  for (const auto& shelf : data)
    for (const auto& layer : shelf)
      for (int v : layer)
        if (v == value) return true;
  return false;
}

}  // namespace qm
