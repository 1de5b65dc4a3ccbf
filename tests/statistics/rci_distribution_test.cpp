#include "statistics/rci_distribution.h"

#include <gtest/gtest.h>

#include <optional>

// The bins of the RCI's distribution, placed by hand.
namespace {

struct BinCase {
  double rci;
  int bin;
};

class RciBinTest : public testing::TestWithParam<BinCase> {};

// Bins of 0.5 from −4: each takes its lower limit, the outermost those beyond.
TEST_P(RciBinTest, PlacesTheRci) {
  EXPECT_EQ(RciDistribution::BinOf(GetParam().rci), GetParam().bin);
}

INSTANTIATE_TEST_SUITE_P(Limits, RciBinTest,
                         testing::Values(BinCase{-4.0, 0}, BinCase{-3.5001, 0}, BinCase{-3.5, 1},
                                         BinCase{-0.5, 7}, BinCase{-0.0001, 7}, BinCase{0.0, 8},
                                         BinCase{1.96, 11}, BinCase{3.9999, 15}, BinCase{4.0, 15},
                                         BinCase{250.0, 15}, BinCase{-250.0, 0}));

// Each assessment's scales counted apart; a scale without an RCI counts nowhere.
TEST(RciDistribution, CountsEachScaleOfEachAssessment) {
  PersonChange person;
  person.se[1].rci = 2.5;
  person.fe[1].rci = -2.5;
  person.fe[6].rci = 0.2;
  RciDistribution distribution;
  distribution.Add(person);
  distribution.Add(person);
  EXPECT_EQ(distribution.Of(Assessment::SE, 1)[13], 2U);
  EXPECT_EQ(distribution.Of(Assessment::FE, 1)[3], 2U);
  EXPECT_EQ(distribution.Of(Assessment::FE, 6)[8], 2U);
  std::uint64_t all = 0;
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const std::uint64_t count : distribution.Of(assessment, scale)) {
        all += count;
      }
    }
  }
  EXPECT_EQ(all, 6U);
}

}  // namespace
