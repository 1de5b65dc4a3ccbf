/*
 * Passes ProgressMeter hand-made time points and checks when Update yields a line and what that
 * line says. The first three tests look only at whether a line comes back, since Update returns an
 * empty optional when nothing is due. The parameterised test then compares the whole text. Each
 * test builds its own meter, so no drawing time carries over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "cli/progress_meter.h"

// The progress line is drawn only for runs longer than a second, at most ten times a second,
// with times passed in instead of waited for.
namespace {

using namespace std::chrono_literals;
using Clock = ProgressMeter::Clock;

const Clock::time_point kStart{};

TEST(ProgressMeter, StaysQuietDuringTheFirstSecond) {
  ProgressMeter meter(kStart, "profiles");
  EXPECT_EQ(meter.Update({10, 100, {}}, kStart), std::nullopt);
  EXPECT_EQ(meter.Update({50, 100, {}}, kStart + 999ms), std::nullopt);
  EXPECT_FALSE(meter.AnyDrawn());
  // The limit is inclusive: 999 ms is still quiet, 1000 ms draws.
  EXPECT_NE(meter.Update({60, 100, {}}, kStart + 1000ms), std::nullopt);
  EXPECT_TRUE(meter.AnyDrawn());
}

TEST(ProgressMeter, RedrawsAtMostTenTimesASecond) {
  ProgressMeter meter(kStart, "profiles");
  int drawn = 0;
  // An update every millisecond for two seconds after the quiet start.
  for (int millisecond = 1000; millisecond < 3000; ++millisecond) {
    if (meter.Update({static_cast<std::uint64_t>(millisecond), {}, {}},
                     kStart + std::chrono::milliseconds(millisecond))) {
      ++drawn;
    }
  }
  // Draws fall at 1000, 1100, ... 2900 ms, which makes 20; the loop ends at 2999, before the next
  // one is due.
  EXPECT_EQ(drawn, 20);
}

TEST(ProgressMeter, DrawsAgainOnlyAfterATenthOfASecond) {
  ProgressMeter meter(kStart, "profiles");
  ASSERT_TRUE(meter.Update({1, {}, {}}, kStart + 1500ms));
  EXPECT_FALSE(meter.Update({2, {}, {}}, kStart + 1599ms));
  // Counted from the draw at 1500 ms. The refused update at 1599 must not restart the wait, or
  // this one would come 1 ms after it and be refused too.
  EXPECT_TRUE(meter.Update({3, {}, {}}, kStart + 1600ms));
}

struct LineCase {
  std::string name;
  std::string unit;
  Progress progress;
  std::chrono::milliseconds elapsed;
  std::string line;
};

void PrintTo(const LineCase& lineCase, std::ostream* out) {
  *out << lineCase.name;
}

class ProgressLineTextTest : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTextTest, SaysDoneTotalRateAndTimeLeft) {
  ProgressMeter meter(kStart, GetParam().unit);
  EXPECT_EQ(meter.Update(GetParam().progress, kStart + GetParam().elapsed), GetParam().line);
}

// Each elapsed time is at least 1000 ms, or the first update would give no line. Time left comes
// from the rate: 99500 profiles at 500/s are 199 s, so 3 min 19 s; 9999 s show as 2 h 46 min,
// without the seconds. With a share instead of a total, 25 % in 1.5 s leaves 4.5 s, shown as 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTextTest,
    testing::Values(
        LineCase{"KnownTotal",
                 "profiles",
                 {2000, 10000, {}},
                 2000ms,
                 "2000 / 10000 profiles, 1000/s, 8 s left"},
        LineCase{"MinutesLeft",
                 "profiles",
                 {500, 100000, {}},
                 1000ms,
                 "500 / 100000 profiles, 500/s, 3 min 19 s left"},
        LineCase{"HoursLeft",
                 "profiles",
                 {10, 100000, {}},
                 1000ms,
                 "10 / 100000 profiles, 10/s, 2 h 46 min left"},
        LineCase{"ShareOfATable",
                 "rows",
                 {300000, {}, 0.25},
                 1500ms,
                 "300000 rows (25 %), 200000/s, 5 s left"},
        LineCase{"UnknownTotal", "profiles", {4000, {}, {}}, 4000ms, "4000 profiles, 1000/s"}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

}  // namespace
