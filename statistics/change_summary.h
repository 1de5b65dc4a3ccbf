#pragma once

#include <cstdint>
#include <optional>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "model/reliable_change.h"
#include "model/tables.h"
#include "statistics/figure_statistics.h"

// How a programme's persons changed, per assessment and scale: the changes' mean and SD, the
// paired effect size and how many changed reliably either way. Constant memory for any number
// of persons.
class ChangeSummary {
 public:
  struct Scale {
    // The persons with a change on the scale, its mean and sample SD (n − 1; nothing below two).
    std::uint64_t n = 0;
    std::optional<double> mean;
    std::optional<double> sd;
    // d_z = mean change / SD of change; nothing without an SD or with SD 0.
    std::optional<double> dz;
    // Of the persons with an RCI: RCI > z, within ±z, RCI < −z.
    std::uint64_t higher = 0;
    std::uint64_t unchanged = 0;
    std::uint64_t lower = 0;
  };

  void Add(const PersonChange& person);
  Scale Of(Assessment assessment, int scale) const;

 private:
  struct Tally {
    RunningFigure change;
    std::uint64_t higher = 0;
    std::uint64_t unchanged = 0;
    std::uint64_t lower = 0;
  };
  OneBasedArray<Tally, kScaleCount>& TalliesOf(Assessment assessment) {
    return assessment == Assessment::SE ? se_ : fe_;
  }

  OneBasedArray<Tally, kScaleCount> se_;
  OneBasedArray<Tally, kScaleCount> fe_;
};
