#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "files/norm_file.h"
#include "model/norm_set.h"
#include "model/prorating.h"
#include "model/tables.h"
#include "statistics/figure_statistics.h"

// The largest value a scale sum could take (every item of the sheet in it, each answered 4).
inline constexpr int kHighestScaleSum = kAnswerCount * kItemCount;

// Norms made from fewer profiles than this are uncertain; whoever makes them is told so.
inline constexpr std::uint64_t kFewestForNorms = 50;

// Norms made from a group of profiles: the mean and sample standard deviation (n - 1) of each
// scale sum, and when asked for how often each sum came. Its memory does not grow with the
// group: integer sums are counted by value, and prorated sums take a few hundred values at most.
class GroupNorms {
 public:
  explicit GroupNorms(bool distributions = false);

  void Add(const ScaleSums& seSums, const ScaleSums& feSums);
  // One assessment's sums alone: a person's self-assessment, or one rater's assessment (a norm
  // describes single ratings).
  void Add(Assessment assessment, const ScaleSums& sums);
  // One assessment's sums where items may be unanswered: each scale counts the profiles that
  // have its sum, as reals. A group is made either this way or with the integer sums above.
  void Add(Assessment assessment, const ProratedSheet& sheet);
  // The pairs of one assessment's scales; needs two profiles at least (with each scale's sum).
  NormPairs PairsOf(Assessment assessment) const;
  // The fewest sums any scale of either assessment has.
  std::uint64_t FewestSums() const;
  // The count, mean and deviation of one scale's sums, as PairsOf takes them.
  FigureStatistics StatisticsOf(Assessment assessment, int scale) const;
  // One scale's sums with how often each came, in rising order (when asked for distributions).
  std::vector<NormSum> DistributionOf(Assessment assessment, int scale) const;

 private:
  std::vector<CountedFigure> se_;  // scale 1 at 0
  std::vector<CountedFigure> fe_;
  std::vector<RunningFigure> realSe_;  // scale 1 at 0
  std::vector<RunningFigure> realFe_;
  bool real_ = false;
  bool distributions_;
  std::vector<std::map<double, std::uint64_t>> realCountsSe_;  // scale 1 at 0
  std::vector<std::map<double, std::uint64_t>> realCountsFe_;
};
