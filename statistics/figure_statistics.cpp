#include "statistics/figure_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The sums of the values are exact integers. The spread is taken around the exact mean,
// S1 / n, without rounding it first: n * v - S1 is an exact integer, and the squares of at most
// 145 such differences are added in extended precision, so neither a long run of additions
// nor the cancellation of Σx² - (Σx)² / n loses digits, for any group size.
FigureStatistics CountedFigure::Statistics() const {
  FigureStatistics statistics;
  std::uint64_t count = 0;
  std::uint64_t sum = 0;
  for (std::size_t value = 0; value < counts_.size(); ++value) {
    count += counts_[value];
    sum += counts_[value] * value;
  }
  statistics.count = count;
  if (count == 0) {
    return statistics;
  }
  statistics.mean = static_cast<double>(sum) / static_cast<double>(count);
  const auto wholeCount = static_cast<long double>(count);
  long double squares = 0.0L;
  std::uint64_t seen = 0;
  const std::uint64_t lowerMiddle = (count + 1) / 2;  // 1-based ranks of the middle values
  const std::uint64_t upperMiddle = count / 2 + 1;
  std::optional<double> lower;
  for (std::size_t value = 0; value < counts_.size(); ++value) {
    if (counts_[value] == 0) {
      continue;
    }
    if (!statistics.smallest) {
      statistics.smallest = static_cast<double>(value);
    }
    statistics.largest = static_cast<double>(value);
    const long double difference =
        wholeCount * static_cast<long double>(value) - static_cast<long double>(sum);
    squares += static_cast<long double>(counts_[value]) * difference * difference;
    seen += counts_[value];
    if (!lower && seen >= lowerMiddle) {
      lower = static_cast<double>(value);
    }
    if (!statistics.median && seen >= upperMiddle) {
      statistics.median = (*lower + static_cast<double>(value)) / 2.0;
    }
  }
  if (count > 1) {
    const long double variance = squares / (wholeCount * wholeCount * (wholeCount - 1.0L));
    statistics.deviation = static_cast<double>(std::sqrt(variance));
  }
  return statistics;
}

// Two passes over the kept values: the mean, then the squares around it, both in extended
// precision.
FigureStatistics RealFigure::Statistics() {
  FigureStatistics statistics;
  const std::size_t count = values_.size();
  statistics.count = count;
  if (count == 0) {
    return statistics;
  }
  long double sum = 0.0L;
  for (const double value : values_) {
    sum += value;
  }
  const long double mean = sum / static_cast<long double>(count);
  statistics.mean = static_cast<double>(mean);
  if (count > 1) {
    long double squares = 0.0L;
    for (const double value : values_) {
      const long double difference = value - mean;
      squares += difference * difference;
    }
    statistics.deviation =
        static_cast<double>(std::sqrt(squares / static_cast<long double>(count - 1)));
  }
  const auto [smallest, largest] = std::minmax_element(values_.begin(), values_.end());
  statistics.smallest = *smallest;
  statistics.largest = *largest;
  const auto middle = values_.begin() + static_cast<std::ptrdiff_t>(count / 2);
  std::nth_element(values_.begin(), middle, values_.end());
  statistics.median = *middle;
  if (count % 2 == 0) {
    const double below = *std::max_element(values_.begin(), middle);
    statistics.median = (below + *middle) / 2.0;
  }
  return statistics;
}

void RunningFigure::Add(double value) {
  ++count_;
  const long double delta = value - mean_;
  mean_ += delta / static_cast<long double>(count_);
  squares_ += delta * (value - mean_);
  smallest_ = count_ == 1 ? value : std::min(smallest_, value);
  largest_ = count_ == 1 ? value : std::max(largest_, value);
}

FigureStatistics RunningFigure::Statistics() const {
  FigureStatistics statistics;
  statistics.count = count_;
  if (count_ == 0) {
    return statistics;
  }
  statistics.mean = static_cast<double>(mean_);
  statistics.smallest = smallest_;
  statistics.largest = largest_;
  if (count_ > 1) {
    statistics.deviation =
        static_cast<double>(std::sqrt(squares_ / static_cast<long double>(count_ - 1)));
  }
  return statistics;
}
