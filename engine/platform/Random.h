#pragma once
// The platform's pseudo-random generator: xoshiro256** seeded through splitmix64, with our own
// range reduction, so a given seed yields the same numbers on every compiler and standard library.
#include <cstdint>

namespace qm {

class Random {
 public:
  // Seed used by generators made without one (and by Shared() until SetSeed), so an unseeded
  // headless run repeats exactly. The app seeds Shared() from the clock for play.
  static constexpr uint64_t kDefaultSeed = 0x5157494C4C4D5254ull;

  Random();
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);

  // 0 <= x < n; 0 when n <= 0.
  int Next(int n);
  // a <= x < b; a when b <= a.
  int Next(int a, int b);
  // Uniform in [0, 1).
  float NextFloat();
  double NextDouble();
  // a + (b - a) * NextFloat(): in [a, b) for a < b, a when they are equal.
  float Range(float a, float b);

  // The raw 64-bit output.
  uint64_t NextU64();

  // One generator for the whole program.
  static Random& Shared();
  static void SetSeed(uint64_t seed);

 private:
  // Uniform in [0, bound) for bound >= 1, without modulo bias.
  uint64_t Below(uint64_t bound);

  uint64_t s_[4];
};

}  // namespace qm
