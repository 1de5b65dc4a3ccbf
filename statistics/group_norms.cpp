/*
 * Gathers scale sums in two separate stores: whole sums counted by value in se_ and fe_, prorated
 * sums as running figures in realSe_ and realFe_. The prorated Add sets real_, and from then on
 * the queries read only the real store, so whole sums added to the same object would no longer
 * show. Scales are numbered from 1 while the vectors start at 0, hence the scale - 1 throughout.
 */
#include "statistics/group_norms.h"

#include <algorithm>
#include <cstdint>

// Without distributions the two count vectors are empty, so they may be indexed only after testing
// distributions_.
GroupNorms::GroupNorms(bool distributions)
    : se_(kScaleCount, CountedFigure(kHighestScaleSum)),
      fe_(kScaleCount, CountedFigure(kHighestScaleSum)),
      realSe_(kScaleCount),
      realFe_(kScaleCount),
      distributions_(distributions),
      realCountsSe_(distributions ? kScaleCount : 0),
      realCountsFe_(distributions ? kScaleCount : 0) {}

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
    // A scale without a sum is skipped, not counted as 0, so n can differ from scale to scale.
    if (sheet.hasSum[scale]) {
      const auto at = static_cast<std::size_t>(scale - 1);
      figures[at].Add(sheet.sums[scale]);
      if (distributions_) {
        ++(assessment == Assessment::SE ? realCountsSe_ : realCountsFe_)[at][sheet.sums[scale]];
      }
    }
  }
  real_ = true;
}

// Starts from the largest integer so that the first count replaces it. Counts of 52 and 49 give
// 49, and a group with nothing added gives 0.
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

// Whole sums also bring a median; prorated ones do not, as RunningFigure has none.
FigureStatistics GroupNorms::StatisticsOf(Assessment assessment, int scale) const {
  const auto at = static_cast<std::size_t>(scale - 1);
  return real_ ? (assessment == Assessment::SE ? realSe_ : realFe_)[at].Statistics()
               : (assessment == Assessment::SE ? se_ : fe_)[at].Statistics();
}

NormPairs GroupNorms::PairsOf(Assessment assessment) const {
  NormPairs pairs;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const FigureStatistics statistics = StatisticsOf(assessment, scale);
    // value() throws std::bad_optional_access when a scale has fewer than two sums, as it then has
    // no deviation. A FewestSums of at least 2 rules that out.
    pairs[scale] = {statistics.mean.value(), statistics.deviation.value()};
  }
  return pairs;
}

std::vector<NormSum> GroupNorms::DistributionOf(Assessment assessment, int scale) const {
  const auto at = static_cast<std::size_t>(scale - 1);
  std::vector<NormSum> distribution;
  if (real_) {
    // Prorated sums without distributions give an empty result, whereas whole sums can always be
    // listed from their counters. The map is ordered by key, which gives the rising order.
    if (distributions_) {
      for (const auto& [sum, count] :
           (assessment == Assessment::SE ? realCountsSe_ : realCountsFe_)[at]) {
        distribution.push_back({sum, count});
      }
    }
    return distribution;
  }
  const std::vector<std::uint64_t>& counts =
      (assessment == Assessment::SE ? se_ : fe_)[at].Counts();
  for (std::size_t sum = 0; sum < counts.size(); ++sum) {
    // Values that never came are left out: counters 0, 3, 0, 2 give the pairs (1, 3) and (3, 2).
    if (counts[sum] != 0) {
      distribution.push_back({static_cast<double>(sum), counts[sum]});
    }
  }
  return distribution;
}
