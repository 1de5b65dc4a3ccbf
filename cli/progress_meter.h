#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// How far a run has come, for the progress line.
struct Progress {
  std::uint64_t done = 0;
  std::optional<std::uint64_t> total;  // when known in advance
  std::optional<double> share;         // of the input read (0..1), when the total is not known
};

// Decides when the progress line is drawn and what it says: not before the run has lasted a
// second, then at most ten times a second. The times are passed in, so that a test need not
// wait for them.
class ProgressMeter {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressMeter(Clock::time_point start, std::string unit)
      : start_(start), unit_(std::move(unit)) {}

  // The line to draw now, or nothing.
  std::optional<std::string> Update(const Progress& progress, Clock::time_point now);
  bool AnyDrawn() const { return drawn_.has_value(); }

 private:
  Clock::time_point start_;
  std::string unit_;
  std::optional<Clock::time_point> drawn_;
};

// "8 s", "12 min 5 s", "2 h 3 min".
std::string DurationText(std::uint64_t seconds);
