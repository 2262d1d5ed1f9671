#include "engine/platform/JsonRead.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace qm::JsonRead {
namespace {

using nlohmann::json;

// Offset of the first bracket deeper than `maxDepth`, or npos. Strings are skipped, so brackets
// inside them do not count.
size_t TooDeepAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

void Place(Parsed& p, std::string_view text, size_t byte) {
  p.byte = std::min(byte, text.size());
  p.line = 1;
  p.column = 1;
  for (size_t i = 0; i < p.byte; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
}

// The library's "[json.exception.parse_error.101] " prefix says nothing to a reader.
std::string WithoutPrefix(std::string what) {
  if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    what = what.substr(close + 2);
  return what;
}

}  // namespace

Parsed Parse(std::string_view text, int maxDepth) {
  Parsed p;
  if (size_t at = TooDeepAt(text, maxDepth); at != std::string_view::npos) {
    Place(p, text, at);
    p.tooDeep = true;
    p.error = fmt::format("nested more than {} deep at line {}, column {}", maxDepth, p.line, p.column);
    return p;
  }
  try {
    p.value = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // e.byte is 1-based: the character the parser stopped at.
    Place(p, text, e.byte > 0 ? e.byte - 1 : 0);
    p.error = WithoutPrefix(e.what());
  } catch (const json::out_of_range& e) {
    // A number beyond a double ("1e400"); the library does not say where.
    p.error = WithoutPrefix(e.what());
    p.line = p.column = 0;
  } catch (const std::exception& e) {
    p.error = WithoutPrefix(e.what());
  }
  if (!p.ok()) p.value = json();
  return p;
}

std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + v.dump();
    default:
      return "an unreadable value";
  }
}

bool ToInt(const json& v, int& out, std::string* why) {
  if (v.is_number_integer()) {
    // Unsigned values above INT64_MAX are number_unsigned; both branches check the 32-bit range.
    const bool fits =
        v.is_number_unsigned()
            ? v.get<json::number_unsigned_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
            : (v.get<json::number_integer_t>() >= std::numeric_limits<int>::min() &&
               v.get<json::number_integer_t>() <= std::numeric_limits<int>::max());
    if (fits) {
      out = static_cast<int>(v.get<json::number_integer_t>());
      return true;
    }
    if (why) *why = Describe(v) + " is outside the 32-bit integer range";
    return false;
  }
  if (why) *why = Describe(v) + " where an int belongs";
  return false;
}

bool ToFloat(const json& v, float& out, std::string* why, double limit) {
  if (!v.is_number()) {
    if (why) *why = Describe(v) + " where a float belongs";
    return false;
  }
  const double d = v.get<double>();
  // Halfway between FLT_MAX and the next power of two: anything below rounds to a finite float.
  constexpr double kFloatLimit = 3.4028235677973366e+38;
  if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
    if (why) *why = Describe(v) + " is outside the float range";
    return false;
  }
  if (limit > 0 && std::fabs(d) > limit) {
    if (why) *why = fmt::format("{} is too far out (at most {} either way)", Describe(v), limit);
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

}  // namespace qm::JsonRead
