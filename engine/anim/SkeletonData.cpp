/*
 * Stores a skeleton's named animations and builds them from JSON. FromJson checks each field
 * before reading it, hands effects to ReadEffect and adds the results through AddAnimation. The
 * first fault ends the parse with a message giving the source and the path to the bad value, and
 * the partly built data is discarded.
 */
#include "engine/anim/SkeletonData.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace qm {

SkeletonData& SkeletonData::AddAnimation(std::string name, float duration, bool loop, SkeletonEffect effect) {
  // A negative, infinite or NaN duration becomes 0, so -1 is stored as an animation that completes
  // at once.
  Animation a{std::move(name), std::isfinite(duration) && duration > 0 ? duration : 0.0f, loop,
              std::move(effect)};
  for (auto& existing : _animations)
    if (existing.name == a.name) {
      // Replaced in place, so the animation keeps its position in the list and names stay unique.
      existing = std::move(a);
      return *this;
    }
  _animations.push_back(std::move(a));
  return *this;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : _animations)
    if (a.name == name) return &a;
  return nullptr;
}

namespace {
// Absent keys leave the defaults in out. On failure out may already be partly filled, so the
// caller must discard it.
bool ReadEffect(const nlohmann::json& j, const std::string& where, SkeletonEffect& out, std::string& error) {
  if (!j.is_object()) {
    error = where + ": the effect must be an object";
    return false;
  }
  if (j.contains("kind")) {
    if (!j["kind"].is_string()) {
      error = where + ".kind: must be a text";
      return false;
    }
    out.kind = j["kind"].get<std::string>();
  }
  if (j.contains("color")) {
    const auto& c = j["color"];
    if (!c.is_array() || c.size() < 3 || c.size() > 4) {
      error = where + ".color: must be [r, g, b] or [r, g, b, a]";
      return false;
    }
    for (size_t i = 0; i < c.size(); ++i) {
      if (!c[i].is_number()) {
        error = fmt::format("{}.color[{}]: must be a number", where, i);
        return false;
      }
      // With three components the alpha keeps its default: [1, 0, 0] gives (1, 0, 0, 1).
      out.color[static_cast<int>(i)] = c[i].get<float>();
    }
  }
  if (j.contains("params")) {
    const auto& p = j["params"];
    if (!p.is_array()) {
      error = where + ".params: must be an array of numbers";
      return false;
    }
    for (size_t i = 0; i < p.size(); ++i) {
      if (!p[i].is_number()) {
        error = fmt::format("{}.params[{}]: must be a number", where, i);
        return false;
      }
      out.params.push_back(p[i].get<float>());
    }
  }
  return true;
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view source,
                                                     std::string* error) {
  std::string err;
  // Each fault returns through here, which prefixes the source name. The error pointer may be
  // null, and on success it is left untouched.
  auto fail = [&](std::string message) -> std::shared_ptr<SkeletonData> {
    if (error) *error = fmt::format("{}: {}", source, message);
    return nullptr;
  };
  // The false argument turns exceptions off, so malformed text yields a discarded value that the
  // next line tests.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("the skeleton must be a JSON object");
  auto data = std::make_shared<SkeletonData>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail("name: must be a text");
    data->_name = j["name"].get<std::string>();
  }
  if (j.contains("setup") && !ReadEffect(j["setup"], "setup", data->_setupEffect, err)) return fail(err);
  if (!j.contains("animations") || !j["animations"].is_array())
    return fail("animations: an array is required");
  const auto& list = j["animations"];
  for (size_t i = 0; i < list.size(); ++i) {
    // The path grows as checks go deeper, so a bad green value in the third animation reads
    // "animations[2].effect.color[1]: must be a number".
    const std::string where = fmt::format("animations[{}]", i);
    const auto& a = list[i];
    if (!a.is_object()) return fail(where + ": must be an object");
    if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty())
      return fail(where + ".name: a non-empty text is required");
    if (!a.contains("duration") || !a["duration"].is_number())
      return fail(where + ".duration: a number is required");
    const float duration = a["duration"].get<float>();
    // Rejected here because AddAnimation would quietly turn such a length into 0 and hide the
    // mistake.
    if (!std::isfinite(duration) || duration < 0) return fail(where + ".duration: must be 0 or more seconds");
    bool loop = false;
    if (a.contains("loop")) {
      if (!a["loop"].is_boolean()) return fail(where + ".loop: must be true or false");
      loop = a["loop"].get<bool>();
    }
    SkeletonEffect effect;
    if (a.contains("effect") && !ReadEffect(a["effect"], where + ".effect", effect, err)) return fail(err);
    const std::string name = a["name"].get<std::string>();
    // AddAnimation would replace the earlier entry of the same name, so a duplicate has to be
    // caught before the call.
    if (data->FindAnimation(name)) return fail(where + ".name: \"" + name + "\" appears twice");
    data->AddAnimation(name, duration, loop, std::move(effect));
  }
  return data;
}

}  // namespace qm
