/*
 * Counts each person's reliable change indices by scale and assessment, skipping those that are
 * missing.
 */
#include "statistics/rci_distribution.h"

#include <cmath>
#include <cstddef>

int RciDistribution::BinOf(double rci) {
  // Each bin includes its lower edge: 0 gives 4/0.5 = 8. An index of 4 gives 16 and is drawn back
  // to bin 15. Limits are applied before the cast, as int may not hold a far value.
  const double place = std::floor((rci + kRciReach) / kRciBinWidth);
  if (place < 0.0) {
    return 0;
  }
  if (place >= kRciBins) {
    return kRciBins - 1;
  }
  return static_cast<int>(place);
}

void RciDistribution::Add(const PersonChange& person) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (const std::optional<double>& rci = person.se[scale].rci) {
      ++se_[scale][static_cast<std::size_t>(BinOf(*rci))];
    }
    if (const std::optional<double>& rci = person.fe[scale].rci) {
      ++fe_[scale][static_cast<std::size_t>(BinOf(*rci))];
    }
  }
}
