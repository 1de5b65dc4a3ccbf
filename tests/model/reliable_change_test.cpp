#include "model/reliable_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "model/normal_distribution.h"

// Hand-worked persons for each rule of the reliable change: RCI = (later − earlier) / SE_diff,
// SE_diff = √(SEM²/k₁ + SEM²/k₂), SEM = SD·√(1 − reliability), reliable beyond ±z only.
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

ScaleNorms NormsOf(double sd, std::optional<double> reliability) {
  ScaleNorms norms;
  norms.mean = 30.0;
  norms.sd = sd;
  norms.reliability = reliability;
  return norms;
}

struct ChangeCase {
  std::string name;
  std::optional<double> earlier;
  std::optional<double> later;
  double sd;
  std::optional<double> reliability;
  int earlierRaters;
  int laterRaters;
  std::optional<double> change;
  std::optional<double> rci;  // worked out to 40 digits by hand
  std::optional<ChangeDirection> reliable;
};

void PrintTo(const ChangeCase& change, std::ostream* out) {
  *out << change.name;
}

using ScaleChangeTest = testing::TestWithParam<ChangeCase>;

TEST_P(ScaleChangeTest, FollowsTheRule) {
  const ChangeCase& expected = GetParam();
  const double z = TwoSidedQuantile(95.0);
  const ScaleChange change =
      ScaleChangeOf(expected.earlier, expected.later, NormsOf(expected.sd, expected.reliability), z,
                    expected.earlierRaters, expected.laterRaters);
  EXPECT_EQ(change.earlier, expected.earlier);
  EXPECT_EQ(change.later, expected.later);
  EXPECT_EQ(change.change, expected.change);
  ASSERT_EQ(change.rci.has_value(), expected.rci.has_value());
  if (expected.rci) {
    EXPECT_NEAR(*change.rci, *expected.rci, 4e-16 * std::abs(*expected.rci));
  }
  EXPECT_EQ(change.reliable, expected.reliable);
}

INSTANTIATE_TEST_SUITE_P(
    Persons, ScaleChangeTest,
    testing::Values(
        // Reliability 0: SEM = SD = 5, SE_diff = √50; 14/√50 = 1.9799 > 1.96, 13/√50 = 1.8385.
        ChangeCase{"ReliabilityZeroHigher", 20.0, 34.0, 5.0, 0.0, 1, 1, 14.0,
                   1.979898987322333068322, ChangeDirection::Higher},
        ChangeCase{"ReliabilityZeroWithin", 20.0, 33.0, 5.0, 0.0, 1, 1, 13.0,
                   1.838477631085023563442, ChangeDirection::Unchanged},
        ChangeCase{"ReliabilityZeroLower", 34.0, 20.0, 5.0, 0.0, 1, 1, -14.0,
                   -1.979898987322333068322, ChangeDirection::Lower},
        // SD 10, reliability 0.75: SEM 5. One rater, then five: SE_diff = √(25 + 5) = √30, and
        // 11/√30 = 2.0083 is reliable where 11/√50 = 1.5556 of one rater each time is not.
        ChangeCase{"OneRaterThenFive", 20.0, 31.0, 10.0, 0.75, 1, 5, 11.0, 2.008316044185609082676,
                   ChangeDirection::Higher},
        ChangeCase{"FiveRatersThenOne", 31.0, 20.0, 10.0, 0.75, 5, 1, -11.0,
                   -2.008316044185609082676, ChangeDirection::Lower},
        ChangeCase{"OneRaterEachTime", 20.0, 31.0, 10.0, 0.75, 1, 1, 11.0, 1.555634918610404553682,
                   ChangeDirection::Unchanged},
        // Prorated sums: 12.5 - 31.25 = -18.75 exactly; SEM 5, SE_diff √50.
        ChangeCase{"ProratedSums", 31.25, 12.5, 10.0, 0.75, 1, 1, -18.75, -2.651650429449553216503,
                   ChangeDirection::Lower},
        ChangeCase{"SdZeroHasNoRci", 20.0, 31.0, 0.0, 0.8, 1, 1, 11.0, std::nullopt, std::nullopt},
        ChangeCase{"NoReliabilityNoRci", 20.0, 31.0, 4.0, std::nullopt, 1, 1, 11.0, std::nullopt,
                   std::nullopt},
        ChangeCase{"NoEarlierSum", std::nullopt, 31.0, 4.0, 0.8, 1, 1, std::nullopt, std::nullopt,
                   std::nullopt},
        ChangeCase{"NoLaterSum", 20.0, std::nullopt, 4.0, 0.8, 1, 1, std::nullopt, std::nullopt,
                   std::nullopt}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// An RCI exactly at z is no reliable change; the next double beyond it is. SD 2 at reliability 0
// with two raters each time gives SE_diff = √(4/2 + 4/2) = 2 exactly, so a change of 2z (a
// doubling, exact) is an RCI of z to the bit.
TEST(ReliableChange, ExactlyAtZIsNoReliableChange) {
  for (const double percent : {95.0, 80.0, 99.0}) {
    const double z = TwoSidedQuantile(percent);
    const ScaleNorms norms = NormsOf(2.0, 0.0);
    const ScaleChange at = ScaleChangeOf(10.0, 10.0 + 2.0 * z, norms, z, 2, 2);
    ASSERT_TRUE(at.rci.has_value());
    // 10 + 2z − 10 is 2z to the bit only where adding 10 loses none of its bits; check the case.
    ASSERT_EQ(*at.change / 2.0, *at.rci) << percent;
    const ScaleChange exact = ScaleChangeOf(0.0, 2.0 * z, norms, z, 2, 2);
    EXPECT_EQ(*exact.rci, z) << percent;
    EXPECT_EQ(exact.reliable, ChangeDirection::Unchanged) << percent;
    const ScaleChange down = ScaleChangeOf(2.0 * z, 0.0, norms, z, 2, 2);
    EXPECT_EQ(*down.rci, -z) << percent;
    EXPECT_EQ(down.reliable, ChangeDirection::Unchanged) << percent;
    EXPECT_EQ(ScaleChangeOf(0.0, std::nextafter(2.0 * z, kInfinity), norms, z, 2, 2).reliable,
              ChangeDirection::Higher)
        << percent;
    EXPECT_EQ(ScaleChangeOf(std::nextafter(2.0 * z, kInfinity), 0.0, norms, z, 2, 2).reliable,
              ChangeDirection::Lower)
        << percent;
  }
}

TEST(ReliableChange, ChangeErrorOfOneSheetEachTimeIsSemTimesRootTwo) {
  EXPECT_DOUBLE_EQ(ChangeError(3.0, 1, 1), 4.242640687119285146405);
  EXPECT_EQ(ChangeError(2.0, 2, 2), 2.0);
  EXPECT_DOUBLE_EQ(ChangeError(5.0, 1, 5), 5.477225575051661134569);
}

TEST(ReliableChange, PersonTakesOneSheetForSelfAndTheRatersForOthers) {
  NormGroup group;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    group.se[scale] = NormsOf(10.0, 0.75);
    group.fe[scale] = NormsOf(10.0, 0.75);
  }
  ChangeWave earlier;
  ChangeWave later;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    earlier.se[scale] = earlier.fe[scale] = 20.0;
    later.se[scale] = later.fe[scale] = 31.0;
  }
  earlier.feRaters = 1;
  later.feRaters = 5;
  const PersonChange person = PersonChangeOf(earlier, later, group, TwoSidedQuantile(95.0));
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(person.se[scale].reliable, ChangeDirection::Unchanged) << scale;  // 11/√50
    EXPECT_EQ(person.fe[scale].reliable, ChangeDirection::Higher) << scale;     // 11/√30
  }
}

}  // namespace
