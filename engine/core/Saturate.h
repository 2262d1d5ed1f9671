#pragma once
// Integer arithmetic that stops at the int range instead of overflowing: for counts and stocks
// read from the save, which a player can set to anything.
#include <climits>

namespace qm {

inline int SaturatingAdd(int a, int b) {
  int r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingSub(int a, int b) {
  int r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingMul(int a, int b) {
  int r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
}

}  // namespace qm
