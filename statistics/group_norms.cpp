#include "statistics/group_norms.h"

#include <algorithm>
#include <cstdint>

GroupNorms::GroupNorms()
    : se_(kScaleCount, CountedFigure(kHighestScaleSum)),
      fe_(kScaleCount, CountedFigure(kHighestScaleSum)),
      realSe_(kScaleCount),
      realFe_(kScaleCount) {}

void GroupNorms::Add(const ScaleSums& seSums, const ScaleSums& feSums) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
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

void GroupNorms::Add(Assessment assessment, const ProratedSheet& sheet) {
  std::vector<RunningFigure>& figures = assessment == Assessment::SE ? realSe_ : realFe_;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (sheet.hasSum[scale]) {
      figures[static_cast<std::size_t>(scale - 1)].Add(sheet.sums[scale]);
    }
  }
  real_ = true;
}

std::uint64_t GroupNorms::FewestSums() const {
  std::uint64_t fewest = UINT64_MAX;
  for (std::size_t at = 0; at < se_.size(); ++at) {
    for (const bool self : {true, false}) {
      const FigureStatistics statistics =
          real_ ? (self ? realSe_ : realFe_)[at].Statistics() : (self ? se_ : fe_)[at].Statistics();
      fewest = std::min(fewest, statistics.count);
    }
  }
  return fewest;
}

NormPairs GroupNorms::PairsOf(Assessment assessment) const {
  const std::vector<CountedFigure>& figures = assessment == Assessment::SE ? se_ : fe_;
  const std::vector<RunningFigure>& reals = assessment == Assessment::SE ? realSe_ : realFe_;
  NormPairs pairs;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const auto at = static_cast<std::size_t>(scale - 1);
    const FigureStatistics statistics = real_ ? reals[at].Statistics() : figures[at].Statistics();
    pairs[scale] = {statistics.mean.value(), statistics.deviation.value()};
  }
  return pairs;
}
