/*
 * Feeds changes for one SE scale into a ChangeSummary and reads the totals back through Of, by
 * assessment and scale. The expected figures follow the sample formulas with n − 1, and a figure
 * that cannot be formed must be missing rather than zero.
 */
#include "statistics/change_summary.h"

#include <gtest/gtest.h>

#include <optional>

// The summary of a programme's changes, worked out by hand.
namespace {

// Fills scale 2 of SE alone, so a summary of such persons must still report n = 0 and no mean for
// FE.
PersonChange PersonWith(std::optional<double> change, std::optional<ChangeDirection> reliable) {
  PersonChange person;
  person.se[2].change = change;
  person.se[2].reliable = reliable;
  return person;
}

// Changes 2, 4 and 9: mean 5, deviations −3, −1, 4, SD √(26/2) = √13, d_z = 5/√13.
TEST(ChangeSummary, MeanSdEffectSizeAndCounts) {
  ChangeSummary summary;
  summary.Add(PersonWith(2.0, ChangeDirection::Unchanged));
  summary.Add(PersonWith(4.0, ChangeDirection::Higher));
  summary.Add(PersonWith(9.0, ChangeDirection::Higher));
  // A change without an RCI (SD 0) counts in n, in none of the counts.
  summary.Add(PersonWith(std::nullopt, std::nullopt));
  const ChangeSummary::Scale scale = summary.Of(Assessment::SE, 2);
  EXPECT_EQ(scale.n, 3U);
  EXPECT_DOUBLE_EQ(*scale.mean, 5.0);
  EXPECT_DOUBLE_EQ(*scale.sd, 3.605551275463989293119);
  EXPECT_DOUBLE_EQ(*scale.dz, 1.386750490563072805046);
  EXPECT_EQ(scale.higher, 2U);
  EXPECT_EQ(scale.unchanged, 1U);
  EXPECT_EQ(scale.lower, 0U);
}

// Two changes of 3 have an SD of 0, so d_z would be 3 / 0. A single change has a mean but no SD,
// since n − 1 = 0.
TEST(ChangeSummary, NoSpreadNoEffectSizeAndOnePersonNoSd) {
  ChangeSummary same;
  same.Add(PersonWith(3.0, ChangeDirection::Unchanged));
  same.Add(PersonWith(3.0, ChangeDirection::Unchanged));
  EXPECT_EQ(*same.Of(Assessment::SE, 2).sd, 0.0);
  EXPECT_FALSE(same.Of(Assessment::SE, 2).dz.has_value());
  ChangeSummary one;
  one.Add(PersonWith(-4.0, ChangeDirection::Lower));
  EXPECT_EQ(*one.Of(Assessment::SE, 2).mean, -4.0);
  EXPECT_FALSE(one.Of(Assessment::SE, 2).sd.has_value());
  EXPECT_EQ(one.Of(Assessment::SE, 2).lower, 1U);
  EXPECT_EQ(one.Of(Assessment::FE, 2).n, 0U);
  EXPECT_FALSE(one.Of(Assessment::FE, 2).mean.has_value());
}

}  // namespace
