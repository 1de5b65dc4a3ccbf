#include "statistics/rater_icc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ICC(1) and ICC(1,k) of the raters' sums, persons as groups, for worked examples whose mean
// squares were worked out by hand (exact fractions).
namespace {

// Each person's raters' sums.
using Persons = std::vector<std::vector<std::int64_t>>;

RaterIcc IccOf(const Persons& persons, int scale = 2) {
  RaterSumsVariance variance;
  for (const std::vector<std::int64_t>& sums : persons) {
    RaterSumsVariance::Wide total = 0;
    RaterSumsVariance::Wide squares = 0;
    for (const std::int64_t sum : sums) {
      total += sum;
      squares += static_cast<RaterSumsVariance::Wide>(sum) * sum;
    }
    variance.Add(scale, static_cast<std::int64_t>(sums.size()), total, squares);
  }
  return variance.Figures(scale);
}

struct IccCase {
  std::string name;
  Persons persons;
  std::optional<double> single;
  std::optional<double> average;
  std::string note;
};

class IccTest : public testing::TestWithParam<IccCase> {};

void ExpectClose(const std::optional<double>& actual, const std::optional<double>& expected) {
  ASSERT_EQ(actual.has_value(), expected.has_value());
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-15);
  }
}

TEST_P(IccTest, IsTheOneWayAnalysisOfTheRatersSums) {
  const IccCase& worked = GetParam();
  const RaterIcc icc = IccOf(worked.persons);
  std::uint64_t ratings = 0;
  for (const auto& sums : worked.persons) {
    ratings += sums.size();
  }
  EXPECT_EQ(icc.persons, worked.persons.size());
  EXPECT_EQ(icc.ratings, ratings);
  ExpectClose(icc.single, worked.single);
  ExpectClose(icc.average, worked.average);
  EXPECT_EQ(icc.note.english, worked.note);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, IccTest,
    testing::Values(
        // Shrout and Fleiss (1979), six targets and four judges: MSB = 1349/120 = 11.24,
        // MSW = 451/72 = 6.26, ICC(1) = 448/2703 (0.17), ICC(1,k) = 1792/4047 (0.44).
        IccCase{
            "ShroutAndFleiss",
            {{9, 2, 5, 8}, {6, 1, 3, 2}, {8, 4, 6, 8}, {7, 1, 2, 6}, {10, 5, 6, 9}, {6, 2, 4, 7}},
            448.0 / 2703.0,
            1792.0 / 4047.0,
            ""},
        // Two, three and four raters: MSB = 203/72, MSW = 23/72, k₀ = 26/9.
        IccCase{"Unbalanced", {{1, 2}, {3, 3, 4}, {2, 2, 2, 1}}, 810.0 / 1109.0, 180.0 / 203.0, ""},
        // The same persons twice over, in another order: the persons of one count are taken
        // together. MSB = 203/90, MSW = 23/72, k₀ = 133/45.
        IccCase{"UnbalancedTwice",
                {{2, 2, 2, 1}, {1, 2}, {3, 3, 4}, {1, 2}, {3, 3, 4}, {2, 2, 2, 1}},
                6273.0 / 9332.0,
                697.0 / 812.0,
                ""},
        // Equal means, spread within: MSB = 0, MSW = 1, k₀ = 2, ICC(1) = −1.
        IccCase{"EqualMeans",
                {{1, 3}, {2, 2}},
                -1.0,
                std::nullopt,
                "ICC(1,k): the persons' mean sums are all the same"},
        IccCase{"AllEqual",
                {{2, 2}, {2, 2, 2}},
                std::nullopt,
                std::nullopt,
                "ICC: every rater's sum is the same"},
        IccCase{"OnePerson",
                {{1, 4, 2}},
                std::nullopt,
                std::nullopt,
                "ICC: fewer than two persons with two raters or more"},
        IccCase{"NoOne",
                {},
                std::nullopt,
                std::nullopt,
                "ICC: fewer than two persons with two raters or more"}),
    [](const testing::TestParamInfo<IccCase>& info) { return info.param.name; });

}  // namespace
