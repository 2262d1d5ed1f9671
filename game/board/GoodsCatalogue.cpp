/*
 * Builds the table of goods kinds from JSON and looks kinds up by type. Parse reads each entry
 * with ReadKind, then checks its vocabulary, its type's place in the order and its silhouette
 * before it stores it. Because a stored kind's type always equals its index, plus 300 in the
 * challenge list, Find can index straight into the lists instead of searching.
 */
#include "game/board/GoodsCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/platform/JsonRead.h"

namespace qm {

const std::vector<std::string>& GoodsCatalogue::Shapes() {
  static const std::vector<std::string> v{"sphere", "box",     "cylinder", "cone", "capsule",
                                          "torus",  "bottle",  "jar",      "can",  "star",
                                          "heart",  "pyramid", "hexprism", "egg",  "wedge"};
  return v;
}

const std::vector<std::string>& GoodsCatalogue::Details() {
  static const std::vector<std::string> v{"none", "cap",  "leaf",  "handle", "stripe", "label",
                                          "bow",  "stem", "spout", "dots",   "band"};
  return v;
}

std::string GoodsCatalogue::SizeClass(const GoodsKind& k) {
  float m = std::max({k.size[0], k.size[1], k.size[2]});
  if (m < 0.95f) return "S";
  if (m < 1.25f) return "M";
  return "L";
}

// Type 300 is the first challenge kind. Types from normalCount() up to 299, negative ones and
// those past the challenge list give null. The pointer refers into the catalogue's own vector, so
// it lasts only until the catalogue is reassigned or destroyed.
const GoodsKind* GoodsCatalogue::Find(int type) const {
  if (type >= 0 && type < normalCount()) return &_normal[type];
  if (type >= 300 && type - 300 < challengeCount()) return &_challenge[type - 300];
  return nullptr;
}

namespace {

// A good's largest dimension is about one shelf spot; far beyond it the meshes stop making sense.
constexpr double kLargestSize = 10.0;

// Reads one entry's members; throws with the member named.
GoodsKind ReadKind(const nlohmann::json& e) {
  if (!e.is_object()) throw std::runtime_error("not a JSON object");
  // Returns a reference into the entry, so required members are read without copying the JSON.
  auto at = [&](const char* name) -> const nlohmann::json& {
    auto it = e.find(name);
    if (it == e.end()) throw std::runtime_error(fmt::format("\"{}\" is missing", name));
    return *it;
  };
  auto text = [&](const nlohmann::json& v, const char* name) {
    if (!v.is_string())
      throw std::runtime_error(fmt::format("\"{}\" is {}, not a text", name, JsonRead::Describe(v)));
    return v.get<std::string>();
  };
  GoodsKind k;
  std::string why;
  if (!JsonRead::ToInt(at("type"), k.type, &why)) throw std::runtime_error("\"type\": " + why);
  k.name = text(at("name"), "name");
  k.shape = text(at("shape"), "shape");
  const nlohmann::json& size = at("size");
  if (!size.is_array() || size.size() != 3) throw std::runtime_error("\"size\" needs three numbers");
  for (size_t i = 0; i < 3; ++i) {
    // The limit keeps each dimension within kLargestSize; the next check then rules out zero and
    // negative ones.
    if (!JsonRead::ToFloat(size[i], k.size[i], &why, kLargestSize))
      throw std::runtime_error(fmt::format("\"size\" {}: {}", i, why));
    if (k.size[i] <= 0) throw std::runtime_error(fmt::format("\"size\" {}: {} is not above 0", i, k.size[i]));
  }
  const nlohmann::json& colors = at("colors");
  if (!colors.is_array()) throw std::runtime_error("\"colors\" is not a list");
  for (const auto& c : colors) k.colors.push_back(text(c, "colors"));
  // The one optional member: without it the kind keeps its default "none", which is itself in
  // Details().
  if (auto it = e.find("detail"); it != e.end()) k.detail = text(*it, "detail");
  return k;
}

}  // namespace

bool GoodsCatalogue::Parse(std::string_view jsonText, std::string_view file, GoodsCatalogue& out,
                           std::string& error) {
  JsonRead::Parsed parsed = JsonRead::Parse(jsonText);
  if (!parsed.ok()) {
    error = fmt::format("{}: malformed JSON: {}", file, parsed.error);
    return false;
  }
  const nlohmann::json& doc = parsed.value;
  if (!doc.is_array()) {
    error = fmt::format("{}: the catalogue is not a JSON array", file);
    return false;
  }
  // Filled on the side, so the early returns above leave the caller's catalogue as it was.
  GoodsCatalogue cat;
  std::set<std::tuple<std::string, std::string, std::string>> silhouettes;
  auto isIn = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  std::vector<std::string> skipped;
  for (size_t i = 0; i < doc.size(); ++i) {
    GoodsKind k;
    // Catching inside the loop confines a bad entry to itself; its index and reason go into the
    // report and reading goes on.
    try {
      k = ReadKind(doc[i]);
    } catch (const std::exception& ex) {
      skipped.push_back(fmt::format("{}: entry {}: {}", file, i, ex.what()));
      continue;
    }
    if (!isIn(Shapes(), k.shape) || !isIn(Details(), k.detail) || k.colors.empty()) {
      skipped.push_back(
          fmt::format("{}: entry {} (type {}): unknown shape \"{}\" or detail \"{}\", or no colour", file, i,
                      k.type, k.shape, k.detail));
      continue;
    }
    std::vector<GoodsKind>& list = k.type >= 300 ? cat._challenge : cat._normal;
    // The next free type in the list. A skipped entry does not advance it: if type 1 is skipped, a
    // following type 2 is skipped as well, because 1 is still expected. That keeps type and index
    // equal.
    int expected = static_cast<int>(list.size()) + (k.type >= 300 ? 300 : 0);
    if (k.type != expected) {
      skipped.push_back(
          fmt::format("{}: entry {}: type {} out of order, expected {}", file, i, k.type, expected));
      continue;
    }
    // One set serves both lists, so a challenge kind may not share a normal kind's silhouette. The
    // insert comes after the other checks, so a skipped entry never reserves a look.
    if (!silhouettes.insert({k.shape, SizeClass(k), k.detail}).second) {
      skipped.push_back(fmt::format("{}: entry {} (type {}): another kind already looks like a {} {} with {}",
                                    file, i, k.type, SizeClass(k), k.shape, k.detail));
      continue;
    }
    list.push_back(std::move(k));
  }
  out = std::move(cat);
  error.clear();
  // The separator is added only once there is text, so the list has no blank first line.
  for (const std::string& s : skipped) error += (error.empty() ? "" : "\n") + s + " (skipped)";
  return skipped.empty();
}

}  // namespace qm
