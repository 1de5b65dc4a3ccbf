#include "model/chart_place.h"

#include <algorithm>

#include "model/scoring.h"

namespace {

double Across(double sum, double low, double high) {
  return high > low ? std::clamp((sum - low) / (high - low), 0.0, 1.0) : 0.5;
}

}  // namespace

double SmallestSum(int scale) {
  return static_cast<double>(ScaleItems(scale).size());
}

double LargestSum(int scale) {
  return static_cast<double>(ScaleItems(scale).size()) * kAnswerCount;
}

double ChartPlace::Share(double margin) const {
  const double inset = std::clamp(margin * columns, 0.0, 0.5);
  return (column + inset + across * (1.0 - 2.0 * inset)) / columns;
}

// The band as the band step finds it, with plain comparisons: a threshold that is not a number
// has stopped the scoring before anything is placed.
ChartPlace PlaceInBands(int scale, double sum, const NormRow& norms) {
  int band = kBandCount;
  for (int threshold = 1; threshold <= kBandCount; ++threshold) {
    if (sum < norms[threshold]) {
      band = threshold;
      break;
    }
  }
  // The fifth threshold never decides a band: band 5 starts at the fourth.
  const double low = band == 1 ? SmallestSum(scale) : norms[band - 1];
  const double high = band == kBandCount ? LargestSum(scale) : norms[band];
  return {.column = band - 1, .columns = kBandCount, .across = Across(sum, low, high)};
}

ChartPlace PlaceInRange(int scale, double sum) {
  return {.column = 0, .columns = 1, .across = Across(sum, SmallestSum(scale), LargestSum(scale))};
}

ChartPlace PlaceOnChart(int scale, double sum, const NormRow& norms, bool withoutNorms) {
  return withoutNorms ? PlaceInRange(scale, sum) : PlaceInBands(scale, sum, norms);
}
