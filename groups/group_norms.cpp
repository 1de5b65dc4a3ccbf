/*
 * Collects the scale sums of single assessments and turns them into a mean and deviation per
 * scale. Self and external assessments are kept apart, in one counted figure for each scale. The
 * pairs are worked out only when asked for, from what has been added so far.
 */
#include "groups/group_norms.h"

GroupNorms::GroupNorms()
    : se_(kScaleCount, CountedFigure(kHighestScaleSum)),
      fe_(kScaleCount, CountedFigure(kHighestScaleSum)) {}

void GroupNorms::Add(const ScaleSums& seSums, const ScaleSums& feSums) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // Scales count from 1 and the vector from 0, so scale 1 is at index 0.
    se_[static_cast<std::size_t>(scale - 1)].Add(seSums[scale]);
    fe_[static_cast<std::size_t>(scale - 1)].Add(feSums[scale]);
  }
}

void GroupNorms::Add(Assessment assessment, const ScaleSums& sums) {
  std::vector<CountedFigure>& figures = assessment == Assessment::SE ? se_ : fe_;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    figures[static_cast<std::size_t>(scale - 1)].Add(sums[scale]);
  }
}

NormPairs GroupNorms::PairsOf(Assessment assessment) const {
  const std::vector<CountedFigure>& figures = assessment == Assessment::SE ? se_ : fe_;
  NormPairs pairs;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const FigureStatistics statistics = figures[static_cast<std::size_t>(scale - 1)].Statistics();
    // Both values must exist, so each scale needs enough sums for a deviation before this is
    // called.
    pairs[scale] = {statistics.mean.value(), statistics.deviation.value()};
  }
  return pairs;
}
