/*
 * Adds made-up profile scores to a GroupSummary and compares the result of Figures with bins and
 * differences counted by hand. ScoreWith builds each profile so that only scale 1, the correlation
 * and the agreement vary. Whole bin arrays are compared, so a count landing in a wrong bin fails
 * the test as well as a missing one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "statistics/group_summary.h"

// What the group report draws beyond the CSV summary: the bins of r and of the agreement, and
// how self and others differ per scale.
namespace {

// Gives every scale equal sums and bands first, then overrides the sums of scale 1. The order
// matters, as the loop would otherwise overwrite them. The correlation of the means is not set
// here.
ProfileScore ScoreWith(double correlation, int agreement, int se1, int fe1) {
  ProfileScore score;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    score.seSums[scale] = 20;
    score.feSums[scale] = 20;
    score.seBands[scale] = 3;
    score.feBands[scale] = 3;
  }
  score.seSums[1] = se1;
  score.feSums[1] = fe1;
  score.correlation = correlation;
  score.agreementPercent = agreement;
  return score;
}

TEST(GroupSummary, CountsREdgesAndPercentagesIntoTheirBins) {
  GroupSummary summary;
  summary.Add(ScoreWith(-1.0, 0, 30, 28));
  summary.Add(ScoreWith(-0.95, 9, 20, 20));
  summary.Add(ScoreWith(0.0, 10, 10, 12));
  summary.Add(ScoreWith(0.999, 99, 20, 20));
  summary.Add(ScoreWith(1.0, 100, 20, 20));
  const GroupFigures figures = summary.Figures();
  // The bins of r are 0.1 wide and start at −1, so 0.25 falls into bin 12. By that step r = 1
  // would land in bin 20, one past the last, and is counted in bin 19.
  std::array<std::uint64_t, kCorrelationBins> correlations{};
  correlations[0] = 2;   // -1 and -0.95
  correlations[10] = 1;  // 0 starts the upper half
  correlations[19] = 2;  // 0.999 and 1 itself
  EXPECT_EQ(figures.correlationBins, correlations);
  std::array<std::uint64_t, kAgreementBins> agreements{};
  agreements[0] = 2;
  agreements[1] = 1;
  agreements[9] = 2;  // 100 % with 90..99
  EXPECT_EQ(figures.agreementBins, agreements);
}

// r_means is described as r is, apart from it: its own statistics and bins, without the
// profiles where it is undefined.
TEST(GroupSummary, DescribesTheCorrelationOfTheMeansApartFromR) {
  GroupSummary summary;
  // The third profile has an r but no r_means, so the two counts must come out as 3 and 2.
  for (const auto& [correlation, meansCorrelation] :
       {std::pair{0.9, std::optional<double>(-0.5)}, std::pair{0.95, std::optional<double>(0.25)},
        std::pair{0.97, std::optional<double>()}}) {
    ProfileScore score = ScoreWith(correlation, 50, 20, 20);
    score.meansCorrelation = meansCorrelation;
    summary.Add(score);
  }
  const GroupFigures figures = summary.Figures();
  EXPECT_EQ(figures.correlation.count, 3U);
  EXPECT_EQ(figures.meansCorrelation.count, 2U);
  ASSERT_TRUE(figures.meansCorrelation.mean.has_value());
  // (−0.5 + 0.25) / 2 is exact in binary, which allows a comparison without tolerance.
  EXPECT_EQ(*figures.meansCorrelation.mean, -0.125);
  EXPECT_EQ(figures.meansCorrelation.smallest, -0.5);
  EXPECT_EQ(figures.meansCorrelation.largest, 0.25);
  std::array<std::uint64_t, kCorrelationBins> bins{};
  bins[5] = 1;   // -0.5
  bins[12] = 1;  // 0.25
  EXPECT_EQ(figures.meansCorrelationBins, bins);
  std::array<std::uint64_t, kCorrelationBins> rBins{};
  rBins[19] = 3;
  EXPECT_EQ(figures.correlationBins, rBins);
}

TEST(GroupSummary, SaysHowSelfAndOthersDiffer) {
  GroupSummary summary;
  summary.Add(ScoreWith(0.5, 50, 30, 28));
  summary.Add(ScoreWith(0.5, 50, 20, 20));
  summary.Add(ScoreWith(0.5, 50, 10, 12));
  const GroupFigures figures = summary.Figures();
  // The differences of self and others on scale 1 are 2, 0 and −2: their mean is 0 and their
  // deviation √(8 / 2) = 2. The array is indexed by the scale's own number.
  const DifferenceFigures& scale1 = figures.differences[1];
  EXPECT_EQ(scale1.statistics.count, 3U);
  EXPECT_DOUBLE_EQ(*scale1.statistics.mean, 0.0);
  EXPECT_DOUBLE_EQ(*scale1.statistics.deviation, 2.0);
  EXPECT_EQ(scale1.selfHigher, 1U);
  EXPECT_EQ(scale1.same, 1U);
  EXPECT_EQ(scale1.selfLower, 1U);
}

}  // namespace
