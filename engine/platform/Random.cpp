/*
 * Produces repeatable pseudo-random numbers from four 64-bit state words. Seed expands one value
 * into those words, NextU64 advances them, and the other draws reduce its output to a range. The
 * sequence therefore depends on the seed and on the order of calls.
 */
#include "engine/platform/Random.h"

#include <cmath>

namespace qm {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random() { Seed(kDefaultSeed); }
Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& w : s_) w = SplitMix64(x);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t bound) {
  // Rejection sampling on the top of the 64-bit range; bounds here are at most 2^32.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  // For bound 10 the limit ends in 610 and draws ending in 610 to 615 are repeated, leaving each
  // remainder equally likely.
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return r % bound;
}

int Random::Next(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(Below(static_cast<uint64_t>(n)));
}

int Random::Next(int a, int b) {
  if (b <= a) return a;
  // Widened first: INT_MIN to INT_MAX spans 4294967295, which overflows an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(Below(span)));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216.
float Random::NextFloat() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

float Random::Range(float a, float b) {
  // Written as a negation so a NaN bound also returns a.
  if (!(b > a)) return a;
  float x = a + (b - a) * NextFloat();
  // Rounding in the sum can land exactly on b for wide ranges; keep the range half-open.
  return x < b ? x : std::nextafter(b, a);
}

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::SetSeed(uint64_t seed) { Shared().Seed(seed); }

}  // namespace qm
