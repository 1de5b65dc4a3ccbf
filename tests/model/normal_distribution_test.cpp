/*
 * Compares NormalQuantile, NormalCdf and TwoSidedQuantile with fixed reference values, one named
 * case per value. WithinUlps judges all three by the spacing of doubles around the expected
 * result, so a small tail share is held as strictly, for its size, as a figure near 1.
 */
#include "model/normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Quantiles and shares of the standard normal distribution worked out to forty digits for the
// doubles given (mpmath's erfinv and ncdf), rounded to the nearest double: each must come out
// within two units in the last place (the shares within eight).
namespace {

// Serves both directions: the quantile tests put in p and expect x, the distribution tests put in
// x and expect p.
struct QuantileCase {
  const char* name;
  double p;
  double x;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const QuantileCase& quantileCase, std::ostream* out) {
  *out << quantileCase.name;
}

testing::AssertionResult WithinUlps(double actual, double expected, double ulps) {
  // One ulp is the gap from the expected magnitude to the next larger double: about 2.2e-16 at
  // 1.96, so two ulps allow about 4.4e-16. For an expected 0 the gap is the smallest subnormal, so
  // the median must come out as practically exact zero.
  const double tolerance =
      ulps * (std::nextafter(std::abs(expected), INFINITY) - std::abs(expected));
  // A NaN result makes this comparison false and so fails the test.
  if (std::abs(actual - expected) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << actual << " is not within " << ulps << " ulps of " << expected;
}

class NormalQuantileTest : public testing::TestWithParam<QuantileCase> {};

TEST_P(NormalQuantileTest, IsTheTablesToTheLastBits) {
  const QuantileCase& expected = GetParam();
  EXPECT_TRUE(WithinUlps(NormalQuantile(expected.p), expected.x, 2.0));
}

// The values for 0.975 and 0.025 differ in their last digits because neither double is exact and
// they are not perfect mirror images. Each belongs to its own p; do not replace one by the other
// negated.
INSTANTIATE_TEST_SUITE_P(
    Table, NormalQuantileTest,
    testing::Values(QuantileCase{"Median", 0.5, 0.0},
                    QuantileCase{"UpperQuartile", 0.75, 0.6744897501960817},
                    QuantileCase{"Ninety", 0.9, 1.2815515655446006},
                    QuantileCase{"NinetyFive", 0.95, 1.6448536269514722},
                    QuantileCase{"NinetySevenAndAHalf", 0.975, 1.9599639845400538},
                    QuantileCase{"NinetyNineAndAHalf", 0.995, 2.5758293035489004},
                    QuantileCase{"LowerTwoAndAHalf", 0.025, -1.9599639845400543},
                    QuantileCase{"OnePerMille", 0.001, -3.0902323061678136},
                    QuantileCase{"HalfPerMille", 0.0005, -3.290526731491895},
                    QuantileCase{"FarTail", 1e-10, -6.361340902404057}),
    [](const testing::TestParamInfo<QuantileCase>& info) { return info.param.name; });

class NormalCdfTest : public testing::TestWithParam<QuantileCase> {};

TEST_P(NormalCdfTest, IsTheTablesToTheLastBits) {
  const QuantileCase& expected = GetParam();
  // x/√2 is rounded before erfc, whose steepness in the tails makes that a few ulps.
  EXPECT_TRUE(WithinUlps(NormalCdf(expected.x), expected.p, 8.0));
}

// At -3 eight ulps are only about 1.7e-18. Taking 1 minus the upper share could be off by far more
// than that, so the lower tail has to be worked out directly.
INSTANTIATE_TEST_SUITE_P(Table, NormalCdfTest,
                         testing::Values(QuantileCase{"Zero", 0.5, 0.0},
                                         QuantileCase{"OneAbove", 0.8413447460685429, 1.0},
                                         QuantileCase{"OneBelow", 0.15865525393145705, -1.0},
                                         QuantileCase{"ThreeBelow", 0.0013498980316300946, -3.0},
                                         QuantileCase{"TwoAbove", 0.9772498680518208, 2.0}),
                         [](const testing::TestParamInfo<QuantileCase>& info) {
                           return info.param.name;
                         });

struct LevelCase {
  const char* name;
  double percent;
  double z;
};

void PrintTo(const LevelCase& levelCase, std::ostream* out) {
  *out << levelCase.name;
}

class TwoSidedQuantileTest : public testing::TestWithParam<LevelCase> {};

// The level is given in percent, not as a share, and the rest is split between both tails: 95
// leaves 2.5 percent above z, so z is the quantile of 0.975, and 80 gives that of 0.9.
TEST_P(TwoSidedQuantileTest, LeavesHalfTheRestAboveIt) {
  const LevelCase& expected = GetParam();
  EXPECT_TRUE(WithinUlps(TwoSidedQuantile(expected.percent), expected.z, 2.0));
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoSidedQuantileTest,
                         testing::Values(LevelCase{"Ninety", 90.0, 1.6448536269514722},
                                         LevelCase{"NinetyFive", 95.0, 1.9599639845400538},
                                         LevelCase{"NinetyNine", 99.0, 2.5758293035489004},
                                         LevelCase{"Eighty", 80.0, 1.2815515655446006},
                                         LevelCase{"Fifty", 50.0, 0.6744897501960817}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                           return info.param.name;
                         });

}  // namespace
