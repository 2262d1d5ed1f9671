#pragma once
// Reading JSON that came from outside (files a player can edit, bridge lines) without ever
// throwing: syntax errors, numbers beyond a double and nesting too deep to walk safely all come
// back as a message, and the number readers check range before converting.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qm::JsonRead {

// Deep enough for any file or command of ours; shallow enough that dumping or walking the value
// recursively cannot exhaust the stack.
constexpr int kMaxDepth = 256;

struct Parsed {
  nlohmann::json value;
  std::string error;         // "" when the text read; else the reason, e.g. "syntax error while parsing ..."
  size_t byte = 0;           // where the problem is, 0-based
  int line = 0, column = 0;  // the same, 1-based (0 when the library does not say)
  bool tooDeep = false;      // refused for nesting deeper than the limit
  bool ok() const { return error.empty(); }
};

Parsed Parse(std::string_view text, int maxDepth = kMaxDepth);

// "null", "a string", "the number 1e+39" ... for messages.
std::string Describe(const nlohmann::json& v);

// A JSON integer within the 32-bit range (1.5, 3e9 and "3" are refused and `why` says so).
bool ToInt(const nlohmann::json& v, int& out, std::string* why);
// A number whose float is finite; with `limit`, also at most that far from zero.
bool ToFloat(const nlohmann::json& v, float& out, std::string* why, double limit = 0);

}  // namespace qm::JsonRead
