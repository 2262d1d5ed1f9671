/*
 * Draws from the random generator through its integer, float and static interfaces and checks
 * bounds, spread and repeatability. Each test seeds its own generator with a fixed number, so a
 * failure repeats on the next run. The last test also reseeds the shared generator, which stays in
 * that state afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/Random.h"

using namespace qm;

TEST(Random, IntegersStayWithinHalfOpenBoundsAndReachBothEnds) {
  struct Case {
    int a, b;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {17, 53}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  Random rng(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
    // Widened first so that bounds far apart can't overflow int. {17, 53} gives 36, one counter
    // for each value from 17 to 52.
    const long long span = static_cast<long long>(c.b) - c.a;
    std::vector<int> seen(static_cast<size_t>(span), 0);
    for (int i = 0; i < 4000; ++i) {
      int x = rng.Next(c.a, c.b);
      // Fatal checks, because a value out of bounds would index outside seen.
      ASSERT_GE(x, c.a);
      ASSERT_LT(x, c.b);
      ++seen[static_cast<size_t>(static_cast<long long>(x) - c.a)];
    }
    // With 36 values, 4000 draws average about 111 each, so an empty counter points to a value
    // that can't be drawn.
    for (int count : seen) EXPECT_GT(count, 0);
  }
  // The whole int range in one span.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(rng.Next(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, DegenerateRanges) {
  Random rng(1);
  EXPECT_EQ(rng.Next(3, 3), 3);
  EXPECT_EQ(rng.Next(5, 2), 5);
  EXPECT_EQ(rng.Next(1), 0);
  EXPECT_EQ(rng.Next(0), 0);
  EXPECT_EQ(rng.Next(-4), 0);
  EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 1000; ++i) {
    int x = rng.Next(10);
    EXPECT_TRUE(x >= 0 && x < 10);
  }
}

TEST(Random, FloatsAreInUnitIntervalAndRange) {
  Random rng(3);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float f = rng.NextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    sum += f;
    double d = rng.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    float r = rng.Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LT(r, 3.0f);
  }
  // The mean of 20000 uniform draws strays by about 0.002, so 0.02 leaves ample room.
  EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(Random, SmallRangesAreEvenlySpread) {
  // A biased reduction (a modulo of a narrow source, a float product) shows up here.
  Random rng(11);
  int counts[6] = {};
  const int n = 60000;
  for (int i = 0; i < n; ++i) ++counts[rng.Next(6)];
  double chi2 = 0;
  // Each value expects 10000 draws; a count of 10100 adds 100 * 100 / 10000 = 1.
  for (int c : counts) chi2 += (c - n / 6.0) * (c - n / 6.0) / (n / 6.0);
  EXPECT_LT(chi2, 20.5);  // p ~ 0.001 for 5 degrees of freedom
}

TEST(Random, SameSeedSameNumbersOnEveryPlatform) {
  Random a(42), b(42), c(43);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) {
    int x = a.Next(0, 1000);
    first.push_back(x);
    EXPECT_EQ(x, b.Next(0, 1000));
  }
  std::vector<int> other;
  for (int i = 0; i < 8; ++i) other.push_back(c.Next(0, 1000));
  EXPECT_NE(first, other);

  // Pinned output: the algorithm is ours, so these never change with the compiler or library.
  Random pinned(42);
  EXPECT_EQ(pinned.NextU64(), 1546998764402558742ull);
  EXPECT_EQ(pinned.NextU64(), 6990951692964543102ull);
  Random::SetSeed(2024);
  std::vector<int> shared;
  for (int i = 0; i < 5; ++i) shared.push_back(Random::Shared().Next(17, 53));
  EXPECT_EQ(shared, (std::vector<int>{39, 38, 46, 40, 32}));
  Random::SetSeed(2024);
  // Seeding again restarts the sequence, so the first draw is 39 once more.
  EXPECT_EQ(Random::Shared().Next(17, 53), shared[0]);
}
