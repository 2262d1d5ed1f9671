#include "game/board/GoodsCatalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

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

const GoodsKind* GoodsCatalogue::Find(int type) const {
  if (type >= 0 && type < normalCount()) return &_normal[type];
  if (type >= 300 && type - 300 < challengeCount()) return &_challenge[type - 300];
  return nullptr;
}

bool GoodsCatalogue::Parse(std::string_view jsonText, std::string_view file, GoodsCatalogue& out,
                           std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(jsonText.begin(), jsonText.end());
  } catch (const nlohmann::json::parse_error& e) {
    error = fmt::format("{}: malformed JSON: {}", file, e.what());
    return false;
  }
  if (!doc.is_array()) {
    error = fmt::format("{}: the catalogue is not a JSON array", file);
    return false;
  }
  GoodsCatalogue cat;
  std::set<std::tuple<std::string, std::string, std::string>> silhouettes;
  auto isIn = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& e = doc[i];
    GoodsKind k;
    try {
      k.type = e.at("type").get<int>();
      k.name = e.at("name").get<std::string>();
      k.shape = e.at("shape").get<std::string>();
      auto size = e.at("size").get<std::vector<float>>();
      if (size.size() != 3) throw std::runtime_error("\"size\" needs three numbers");
      std::copy(size.begin(), size.end(), k.size.begin());
      k.colors = e.at("colors").get<std::vector<std::string>>();
      if (e.contains("detail")) k.detail = e.at("detail").get<std::string>();
    } catch (const std::exception& ex) {
      error = fmt::format("{}: entry {}: {}", file, i, ex.what());
      return false;
    }
    if (!isIn(Shapes(), k.shape) || !isIn(Details(), k.detail) || k.colors.empty()) {
      error = fmt::format("{}: entry {} (type {}): unknown shape \"{}\" or detail \"{}\", or no colour", file,
                          i, k.type, k.shape, k.detail);
      return false;
    }
    if (!silhouettes.insert({k.shape, SizeClass(k), k.detail}).second) {
      error = fmt::format("{}: entry {} (type {}): another kind already looks like a {} {} with {}", file, i,
                          k.type, SizeClass(k), k.shape, k.detail);
      return false;
    }
    std::vector<GoodsKind>& list = k.type >= 300 ? cat._challenge : cat._normal;
    int expected = static_cast<int>(list.size()) + (k.type >= 300 ? 300 : 0);
    if (k.type != expected) {
      error = fmt::format("{}: entry {}: type {} out of order, expected {}", file, i, k.type, expected);
      return false;
    }
    list.push_back(std::move(k));
  }
  out = std::move(cat);
  return true;
}

}  // namespace qm
