#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Alpha or norms of fewer persons than this are uncertain; a report that prints them says so.
inline constexpr std::uint64_t kSmallGroup = 30;

// What describes one figure over a group: how many have it, mean, sample standard deviation
// (n - 1), median, smallest and largest. Each is missing where it is undefined (no value; the
// deviation also for a single value).
struct FigureStatistics {
  std::uint64_t count = 0;
  std::optional<double> mean;
  std::optional<double> deviation;
  std::optional<double> median;
  std::optional<double> smallest;
  std::optional<double> largest;
};

// An integer figure from 0 to a known highest value (a scale sum, a percentage), kept as a
// table of how often each value occurs: memory that does not grow with the group, and sums
// that stay exact integers however large it is.
class CountedFigure {
 public:
  explicit CountedFigure(int highest) : counts_(static_cast<std::size_t>(highest) + 1) {}

  // Raises std::out_of_range for a value outside 0..highest.
  void Add(int value) { ++counts_.at(static_cast<std::size_t>(value)); }
  FigureStatistics Statistics() const;
  // How often each value 0..highest occurred.
  const std::vector<std::uint64_t>& Counts() const { return counts_; }

 private:
  std::vector<std::uint64_t> counts_;
};

// A figure whose mean and spread are all that is asked (no median): running sums around the mean
// so far in extended precision (Welford's way), in constant memory.
class RunningFigure {
 public:
  void Add(double value);
  FigureStatistics Statistics() const;

 private:
  std::uint64_t count_ = 0;
  long double mean_ = 0.0L;
  long double squares_ = 0.0L;
  double smallest_ = 0.0;
  double largest_ = 0.0;
};

// A real figure (a correlation): every value is kept, 8 bytes each, for the median.
class RealFigure {
 public:
  void Add(double value) { values_.push_back(value); }
  bool Empty() const { return values_.empty(); }
  const std::vector<double>& Values() const { return values_; }
  // Reorders the values kept.
  FigureStatistics Statistics();

 private:
  std::vector<double> values_;
};
