#include "model/chart_place.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/norm_table.h"
#include "model/scoring.h"

// Where the charts place a sum: within its band by the thresholds, over the scale's range
// without norms; two different sums never on one place.
namespace {

NormRow Norm(double mean, double deviation) {
  NormRow row{};
  row[kMeanColumn] = mean;
  row[kDeviationColumn] = deviation;
  DeriveThresholds(row);
  return row;
}

constexpr double kMargin = 0.02;

// Every sum a scale can have, whole and in quarters (prorated sums, raters' means), left to
// right: each further right than the one before, and inside its band's column.
TEST(ChartPlace, EveryLargerSumStandsFurtherRight) {
  for (const NormRow& norms :
       {Norm(25.0, 5.0), Norm(28.5, 4.5), Norm(17.0, 3.5), Norm(36.0, 2.0), Norm(12.0, 1.0)}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      double before = -1.0;
      for (double sum = SmallestSum(scale); sum <= LargestSum(scale); sum += 0.25) {
        const ChartPlace place = PlaceInBands(scale, sum, norms);
        ASSERT_EQ(place.column + 1, BandOf(sum, norms)) << "sum " << sum;
        const double share = place.Share(kMargin);
        ASSERT_GT(share, before) << "scale " << scale << ", sum " << sum;
        ASSERT_GE(share, (place.column + kMargin * kBandCount) / kBandCount - 1e-12);
        ASSERT_LE(share, (place.column + 1 - kMargin * kBandCount) / kBandCount + 1e-12);
        before = share;
      }
    }
  }
}

struct PlaceCase {
  const char* name;
  int scale;
  double sum;
  NormRow norms;
  ChartPlace place;
};

void PrintTo(const PlaceCase& placeCase, std::ostream* out) {
  *out << placeCase.name;
}

class ChartPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(ChartPlaceTest, LiesBetweenItsBandsLimits) {
  const PlaceCase& expected = GetParam();
  const ChartPlace place = PlaceInBands(expected.scale, expected.sum, expected.norms);
  EXPECT_EQ(place.column, expected.place.column);
  EXPECT_EQ(place.columns, kBandCount);
  EXPECT_DOUBLE_EQ(place.across, expected.place.across);
}

// Scale 1 has 10 items, sums 10..40; M 25, s 5: limits 15, 20, 25, 30.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, ChartPlaceTest,
    testing::Values(PlaceCase{"SmallestSum", 1, 10.0, Norm(25, 5), {0, 5, 0.0}},
                    PlaceCase{"InBandOne", 1, 12.0, Norm(25, 5), {0, 5, 0.4}},
                    PlaceCase{"OnALimitTakesTheBandAbove", 1, 20.0, Norm(25, 5), {2, 5, 0.0}},
                    PlaceCase{"AtTheMean", 1, 25.0, Norm(25, 5), {3, 5, 0.0}},
                    PlaceCase{"InBandFour", 1, 27.5, Norm(25, 5), {3, 5, 0.5}},
                    // Band 5 from M + s to the largest sum: the fifth limit decides nothing.
                    PlaceCase{"AboveTheFifthLimit", 1, 36.0, Norm(25, 5), {4, 5, 0.6}},
                    PlaceCase{"LargestSum", 1, 40.0, Norm(25, 5), {4, 5, 1.0}},
                    // Scale 5 has 11 items: 11..44.
                    PlaceCase{"ElevenItems", 5, 43.0, Norm(31.5, 5), {4, 5, 6.5 / 7.5}},
                    // Without spread the middle bands are empty; band 1 and 5 meet at M.
                    PlaceCase{"NoSpreadBelow", 4, 18.0, Norm(20, 0), {0, 5, 10.0 / 12.0}},
                    PlaceCase{"NoSpreadAt", 4, 20.0, Norm(20, 0), {4, 5, 0.0}},
                    // A mean minus its deviation below the scale's range stays at its edge.
                    PlaceCase{"BelowTheRange", 1, 7.5, Norm(25, 5), {0, 5, 0.0}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(ChartPlace, WithoutNormsOverTheScalesRange) {
  // Scale 4 has 8 items: 8..32.
  const ChartPlace place = PlaceOnChart(4, 14.0, NormRow{}, true);
  EXPECT_EQ(place.column, 0);
  EXPECT_EQ(place.columns, 1);
  EXPECT_DOUBLE_EQ(place.across, 0.25);
  EXPECT_DOUBLE_EQ(PlaceOnChart(4, 40.0, NormRow{}, true).across, 1.0);
  // With norms, the same as by the bands.
  EXPECT_EQ(PlaceOnChart(1, 27.5, Norm(25, 5), false), PlaceInBands(1, 27.5, Norm(25, 5)));
}

TEST(ChartPlace, ShareKeepsTheMarginInsideEachColumn) {
  EXPECT_DOUBLE_EQ((ChartPlace{0, 5, 0.0}.Share(0.02)), 0.02);
  EXPECT_DOUBLE_EQ((ChartPlace{4, 5, 1.0}.Share(0.02)), 0.98);
  EXPECT_DOUBLE_EQ((ChartPlace{2, 5, 0.5}.Share(0.02)), 0.5);
  EXPECT_DOUBLE_EQ((ChartPlace{0, 1, 0.25}.Share(0.02)), 0.02 + 0.25 * 0.96);
}

}  // namespace
