/*
 * Turns counts of work done into the text of a progress line, with rate and time left, and limits
 * how often a new one is made.
 */
#include "cli/progress_meter.h"

#include <cmath>

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 60 * kMinute;

// With a total, 200 of 1000 done in 4 s is 50/s, so 800 / 50 = 16 s remain. With only a share,
// 0.25 after 10 s gives 10 x 0.75 / 0.25 = 30 s.
std::optional<double> SecondsLeft(const Progress& progress, double elapsed, double rate) {
  if (progress.total && rate > 0.0) {
    const std::uint64_t remaining =
        *progress.total > progress.done ? *progress.total - progress.done : 0;
    return static_cast<double>(remaining) / rate;
  }
  if (progress.share && *progress.share > 0.0) {
    return elapsed * (1.0 - std::min(*progress.share, 1.0)) / *progress.share;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ProgressMeter::Update(const Progress& progress, Clock::time_point now) {
  // Also keeps elapsed at one second or more, so the rate never divides by zero.
  if (now - start_ < kQuietStart || (drawn_ && now - *drawn_ < kRedrawInterval)) {
    return std::nullopt;
  }
  drawn_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const double rate = static_cast<double>(progress.done) / elapsed;

  std::string line = std::to_string(progress.done);
  if (progress.total) {
    line += " / " + std::to_string(*progress.total);
  }
  line += " " + unit_;
  if (!progress.total && progress.share) {
    line += " (" + std::to_string(std::lround(std::min(*progress.share, 1.0) * 100.0)) + " %)";
  }
  line += ", " + std::to_string(std::llround(rate)) + "/s";
  if (const std::optional<double> left = SecondsLeft(progress, elapsed, rate)) {
    // Rounded up, so a started second counts whole.
    line += ", " + DurationText(static_cast<std::uint64_t>(std::ceil(*left))) + " left";
  }
  return line;
}

// 125 gives "2 min 5 s"; 3725 gives "1 h 2 min", its seconds cut off.
std::string DurationText(std::uint64_t seconds) {
  if (seconds < kMinute) {
    return std::to_string(seconds) + " s";
  }
  if (seconds < kHour) {
    return std::to_string(seconds / kMinute) + " min " + std::to_string(seconds % kMinute) + " s";
  }
  return std::to_string(seconds / kHour) + " h " + std::to_string(seconds % kHour / kMinute) +
         " min";
}
