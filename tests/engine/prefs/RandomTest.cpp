#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using engine::Random;
using engine::RandomSource;

namespace {

TEST(Random, TheGeneratorIsTheStandardMersenneTwister) {
  // The standard fixes this: the 10000th output of a default-seeded mt19937.
  RandomSource r;  // seed 5489, the standard default
  uint32_t x = 0;
  for (int i = 0; i < 10000; ++i) x = r.NextU32();
  EXPECT_EQ(x, 4123659995u);
}

TEST(Random, TheSameSeedGivesTheSameDrawsEverywhere) {
  // Pinned values: any change to the range arithmetic breaks saved replays and tests.
  RandomSource r(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 100));
  RandomSource again(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(again.Range(0, 100), ints[i]);
  EXPECT_EQ(ints, (std::vector<int>{42, 67, 76, 14, 26, 35, 20, 24}));
  RandomSource f(7);
  EXPECT_FLOAT_EQ(f.Value(), 0.0763082877f);
  EXPECT_FLOAT_EQ(f.Range(-1.0f, 1.0f), -0.545321822f);
}

TEST(Random, IntRangeExcludesHiAndCoversEveryValue) {
  struct Case { int lo, hi; };
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 4}, {100, 998}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  for (const auto& c : cases) {
    RandomSource r(1);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
      int v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      ++seen[v];
    }
    if (static_cast<int64_t>(c.hi) - c.lo <= 1000) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.hi) - c.lo) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Random, FullIntRangeDoesNotOverflow) {
  RandomSource r(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, AnEmptyIntRangeGivesLo) {
  RandomSource r(5);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(Random, IntRangeIsUniform) {
  RandomSource r(11);
  const int n = 6, draws = 60000;
  int counts[n] = {};
  for (int i = 0; i < draws; ++i) ++counts[r.Range(0, n)];
  for (int c : counts) EXPECT_NEAR(c, draws / n, draws / n * 0.05);
}

TEST(Random, FloatRangeIsInclusiveAndStaysInBounds) {
  struct Case { float lo, hi; };
  const Case cases[] = {{0.f, 1.f}, {-5.f, 5.f}, {2.f, 2.f}, {3.f, -3.f}, {0.1f, 0.2f}};
  for (const auto& c : cases) {
    RandomSource r(9);
    float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
      float v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    EXPECT_NEAR(sum / 20000, (lo + hi) / 2, (hi - lo) * 0.02 + 1e-6);
  }
}

TEST(Random, ValueIsWithinZeroAndOne) {
  RandomSource r(13);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(Random, TheDefaultSourceFollowsSeed) {
  Random::Seed(77);
  int a = Random::Range(0, 1000000);
  float b = Random::Value();
  Random::Seed(77);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Value(), b);
  RandomSource mine(77);
  EXPECT_EQ(mine.Range(0, 1000000), a);  // instances and the default agree for a seed
}

}  // namespace
