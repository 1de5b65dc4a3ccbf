#pragma once

#include <array>
#include <cstdint>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "model/reliable_change.h"

// The reliable change indices of a programme's persons, counted in bins of kRciBinWidth from
// −kRciReach to +kRciReach, those beyond counted in the outermost bins.
inline constexpr double kRciReach = 4.0;
inline constexpr double kRciBinWidth = 0.5;
inline constexpr int kRciBins = 16;
using RciBins = std::array<std::uint64_t, kRciBins>;

class RciDistribution {
 public:
  void Add(const PersonChange& person);
  const RciBins& Of(Assessment assessment, int scale) const {
    return assessment == Assessment::SE ? se_[scale] : fe_[scale];
  }
  static int BinOf(double rci);

 private:
  OneBasedArray<RciBins, kScaleCount> se_{};
  OneBasedArray<RciBins, kScaleCount> fe_{};
};
