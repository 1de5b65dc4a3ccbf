/*
 * Checks two accumulators, CountedFigure for bounded integers and RealFigure for doubles, against
 * the same set of expected figures. Each parameterised test adds a case's values one at a time,
 * asks for Statistics once at the end and hands the result to ExpectStatistics. A missing optional
 * in a case means the figure must be absent: all five for an empty group, the deviation alone for
 * a single value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "statistics/figure_statistics.h"

// Mean, sample standard deviation, median and range of a group's figures, checked against
// values worked out by hand.
namespace {

struct Expected {
  std::uint64_t count;
  std::optional<double> mean;
  std::optional<double> deviation;
  std::optional<double> median;
  std::optional<double> smallest;
  std::optional<double> largest;
};

// Presence is asserted before the values are compared, because dereferencing an empty optional is
// undefined. A failed ASSERT leaves only this helper, so ExpectStatistics still goes on to the
// remaining figures, and the label tells which one failed.
void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected,
                const char* what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_DOUBLE_EQ(*actual, *expected) << what;
  }
}

void ExpectStatistics(const FigureStatistics& actual, const Expected& expected) {
  EXPECT_EQ(actual.count, expected.count);
  ExpectNear(actual.mean, expected.mean, "mean");
  ExpectNear(actual.deviation, expected.deviation, "deviation");
  ExpectNear(actual.median, expected.median, "median");
  ExpectNear(actual.smallest, expected.smallest, "smallest");
  ExpectNear(actual.largest, expected.largest, "largest");
}

struct IntegerCase {
  const char* name;
  std::vector<int> values;
  Expected expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const IntegerCase& integerCase, std::ostream* out) {
  *out << integerCase.name;
}

class CountedFigureTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(CountedFigureTest, DescribesTheValues) {
  // 44 is the largest value the table takes, not its number of entries: the case Extremes adds
  // both 0 and 44, while 45 is refused.
  CountedFigure figure(44);
  for (const int value : GetParam().values) {
    figure.Add(value);
  }
  ExpectStatistics(figure.Statistics(), GetParam().expected);
}

// The figures in each row stand in the order of Expected: count, mean, deviation, median,
// smallest, largest. TwoEqual expects a deviation of 0, One expects none. In Extremes both values
// lie 22 from the mean, so the deviation is √(968 / 1) = 31.11.
INSTANTIATE_TEST_SUITE_P(
    Groups, CountedFigureTest,
    testing::Values(
        IntegerCase{"None", {}, {0, {}, {}, {}, {}, {}}},
        IntegerCase{"One", {17}, {1, 17.0, {}, 17.0, 17.0, 17.0}},
        IntegerCase{"TwoEqual", {30, 30}, {2, 30.0, 0.0, 30.0, 30.0, 30.0}},
        IntegerCase{"ThreeInARow", {21, 20, 22}, {3, 21.0, 1.0, 21.0, 20.0, 22.0}},
        // Σ(x - 5)² = 32 over 7 degrees of freedom; the middle pair is 4 and 5.
        IntegerCase{
            "EvenCount", {9, 2, 4, 4, 5, 4, 7, 5}, {8, 5.0, 2.1380899352993950, 4.5, 2.0, 9.0}},
        // Mean 10/3: Σ(x - 10/3)² = (100 + 4 + 4 + 25 + 4 + 1) / 9 = 138/9 over 5: √(138/45).
        IntegerCase{"ThirdsInTheMean",
                    {0, 4, 4, 5, 4, 3},
                    {6, 10.0 / 3.0, 1.7511900715418263, 4.0, 0.0, 5.0}},
        IntegerCase{"Extremes", {0, 44}, {2, 22.0, 31.112698372208090, 22.0, 0.0, 44.0}}),
    [](const testing::TestParamInfo<IntegerCase>& info) { return info.param.name; });

// Both ends are tried, since a negative value has no place in the table either.
TEST(CountedFigure, RefusesAValueBeyondItsTable) {
  CountedFigure figure(44);
  EXPECT_THROW(figure.Add(45), std::out_of_range);
  EXPECT_THROW(figure.Add(-1), std::out_of_range);
}

// A million values, half 20 and half 21: the mean is exactly 20.5 and the deviation
// 0.5 · √(n / (n - 1)), to the last bits, however many values were counted.
TEST(CountedFigure, KeepsTheSpreadOfALargeGroup) {
  CountedFigure figure(44);
  constexpr int kHalf = 500'000;
  for (int index = 0; index < kHalf; ++index) {
    figure.Add(20);
    figure.Add(21);
  }
  const FigureStatistics statistics = figure.Statistics();
  EXPECT_EQ(statistics.count, 1'000'000U);
  EXPECT_EQ(statistics.mean, 20.5);
  // Every value lies 0.5 from the mean, so the squares sum to n · 0.25, which is divided by n − 1
  // = 999,999.
  EXPECT_DOUBLE_EQ(*statistics.deviation, 0.5 * std::sqrt(1'000'000.0 / 999'999.0));
  // The middle pair, the 500,000th and 500,001st in order, is 20 and 21.
  EXPECT_EQ(statistics.median, 20.5);
}

struct RealCase {
  const char* name;
  std::vector<double> values;
  Expected expected;
};

void PrintTo(const RealCase& realCase, std::ostream* out) {
  *out << realCase.name;
}

class RealFigureTest : public testing::TestWithParam<RealCase> {};

TEST_P(RealFigureTest, DescribesTheValues) {
  RealFigure figure;
  for (const double value : GetParam().values) {
    figure.Add(value);
  }
  ExpectStatistics(figure.Statistics(), GetParam().expected);
}

// The values are given out of order, so the median depends on sorting them: in EvenCount the
// middle pair is 0.25 and 0.75, giving 0.5.
INSTANTIATE_TEST_SUITE_P(
    Groups, RealFigureTest,
    testing::Values(
        RealCase{"None", {}, {0, {}, {}, {}, {}, {}}},
        RealCase{"One", {-0.75}, {1, -0.75, {}, -0.75, -0.75, -0.75}},
        // Mean 5/12; deviations 1/12, -8/12, 7/12; Σ² = 114/144 over 2: √57 / 12.
        RealCase{"Three", {0.5, -0.25, 1.0}, {3, 5.0 / 12.0, 0.62915286960589578, 0.5, -0.25, 1.0}},
        // Mean 0.5; deviations ±0.25 and ±0.5 around it: Σ² = 0.625 over 3.
        RealCase{
            "EvenCount", {1.0, 0.25, 0.75, 0.0}, {4, 0.5, 0.45643546458763842, 0.5, 0.0, 1.0}}),
    [](const testing::TestParamInfo<RealCase>& info) { return info.param.name; });

}  // namespace
