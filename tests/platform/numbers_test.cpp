/*
 * Compares the text fixed1 gives for a table of floats, then for infinity and NaN, with the exact
 * sign, rounding and digits expected.
 */
#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Numbers, OneDecimalRoundsHalvesAwayFromZero) {
  // A negative value that rounds to zero loses its sign, and large floats print all their digits
  // without an exponent.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.25f, "1.3"},  {2.75f, "2.8"},   {0.05f, "0.1"},  // 0.05f lies just above the half
      {1.0f, "1.0"},   {2.3f, "2.3"},    {2.35f, "2.3"},  // 2.35f lies just below the half
      {-1.25f, "-1.3"}, {-0.04f, "0.0"}, {0.0f, "0.0"},
      {3.0f, "3.0"},   {123456.75f, "123456.8"}, {1e20f, "100000002004087734272.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(rc::fixed1(c.value), c.text) << c.value;
}

TEST(Numbers, OneDecimalOfNonFiniteValuesDoesNotFail) {
  EXPECT_EQ(rc::fixed1(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(rc::fixed1(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
