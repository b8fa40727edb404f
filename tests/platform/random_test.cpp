// The seeded generator: repeatable sequences and the ends of its ranges.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

using rc::Random;

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000000);
    EXPECT_EQ(x, b.range(0, 1000000));
    differs |= x != c.range(0, 1000000);
    EXPECT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
    c.range(-1.0f, 1.0f);
  }
  EXPECT_TRUE(differs);
  a.reseed(42);
  Random fresh(42);
  EXPECT_EQ(a.range(0, 1000000), fresh.range(0, 1000000));
}

TEST(Random, SequencesDoNotDependOnTheStandardLibrary) {
  // The 64-bit Mersenne Twister is fixed by the C++ standard; the mapping to ranges is ours.
  Random r(1);
  std::vector<int> ints;
  for (int i = 0; i < 5; ++i) ints.push_back(r.range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{28, 62, 30, 46, 84}));
}

TEST(Random, IntRangeExcludesItsUpperEnd) {
  Random r(5);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(r.range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.range(4, 4), 4);
  EXPECT_EQ(r.range(4, 1), 4);
  for (int i = 0; i < 100; ++i) {
    const int wide = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r(9);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    const float x = r.range(0.0f, 1.0f);
    ASSERT_GE(x, 0.0f);
    ASSERT_LE(x, 1.0f);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // Near 2^24 floats are 2 apart, so only the two ends can come out, and both do.
  std::set<float> ends;
  for (int i = 0; i < 200; ++i) ends.insert(r.range(16777216.0f, 16777218.0f));
  EXPECT_EQ(ends, (std::set<float>{16777216.0f, 16777218.0f}));
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}
