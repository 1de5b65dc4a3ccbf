#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/scoring.h"
#include "score/figure_statistics.h"

// A CSV table that describes a scored group by the columns of its table: for each scale sum,
// the correlation r and agreement_percent, how many profiles have it (n), mean, sample
// standard deviation, median, smallest and largest value, and for the scale sums how many
// profiles fall in each band. Profiles are added as they are scored; only the correlations are
// kept (for their median), everything else is counted.
class GroupSummary {
 public:
  // Written with the delimiter and decimal symbol of the table it describes.
  explicit GroupSummary(char delimiter);

  void Add(const ProfileScore& score);
  // The whole table, each row ended as the table's rows are. Reorders the kept correlations.
  std::string Text();

 private:
  using BandCounts = OneBasedArray<std::uint64_t, kBandCount>;

  void Row(std::string& text, const std::string& figure, const FigureStatistics& statistics,
           const BandCounts* bands) const;

  char delimiter_;
  std::vector<CountedFigure> sums_;  // SE scales 1..6, then FE scales 1..6
  std::vector<BandCounts> bands_;    // in the same order
  RealFigure correlation_;
  CountedFigure agreement_;
};
