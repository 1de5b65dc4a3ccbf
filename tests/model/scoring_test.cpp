/*
 * Scores questionnaire answers twice, by the batch functions and through the window, and expects
 * the same sums, bands, correlations and error text from both. The fixture sets norms and answers
 * through the window's handlers; ScoreProfile then reads the resulting globals,
 * TabSheetProfilEnter runs on the same state, and its result, SEPINT, FEPINT and the grids are
 * compared. The other tests call ComputeProfile and its helpers on values built in place, to pin
 * where a calculation stops, what it keeps and which message it leaves.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/profile.h"
#include "model/scoring.h"
#include "model/tiral_error.h"
#include "support/answer_sets.h"
#include "support/answering.h"
#include "support/error_message.h"
#include "support/fresh_state.h"

// The batch scorer's profile and the window's computation must agree on every figure.
namespace {

// Both arrays count from 0 while items count from 1, so item n is read at n - 1.
struct ScoringCase {
  std::string name;
  std::array<int, 36> se;
  std::array<int, 36> fe;
};

void PrintTo(const ScoringCase& scoringCase, std::ostream* out) {
  *out << scoringCase.name;
}

constexpr std::array<int, 36> kAllTwo{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
                                      2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// Against kOther, 13 of the 36 items differ: the first by three steps (4 against 1), the rest by
// one. Mixed and Reversed must therefore both report 13.
constexpr std::array<int, 36> kMixed{4, 3, 1, 2, 4, 4, 3, 2, 1, 1, 3, 4, 2, 2, 1, 3, 4, 4,
                                     2, 1, 3, 3, 4, 1, 2, 2, 3, 4, 1, 1, 2, 3, 4, 4, 3, 2};
constexpr std::array<int, 36> kOther{1, 3, 2, 2, 4, 3, 3, 1, 1, 2, 3, 4, 2, 1, 1, 3, 4, 3,
                                     2, 2, 3, 4, 4, 1, 2, 1, 3, 4, 2, 1, 2, 3, 3, 4, 3, 1};
class ScoreProfileTest : public FreshStateWithParam<ScoringCase> {
 protected:
  // The norms go in before DeriveAndShow, and the new profile is opened before the answers. Scale
  // 1 gets 21 ± 2.5 for SE and 23 ± 1.5 for FE, scale 6 gets 26 and 18, so swapped assessments
  // would tend to move the bands.
  void SetUp() override {
    // Norms that spread the sums over several bands.
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      SetNorm(Assessment::SE, scale, NormKind::Mean, 20.0 + scale);
      SetNorm(Assessment::SE, scale, NormKind::Deviation, 2.5);
      SetNorm(Assessment::FE, scale, NormKind::Mean, 24.0 - scale);
      SetNorm(Assessment::FE, scale, NormKind::Deviation, 1.5);
    }
    DeriveAndShow(window);
    NewProfile(window);
    for (int item = 1; item <= kItemCount; ++item) {
      Answer(Assessment::SE, item, GetParam().se[item - 1], window);
      Answer(Assessment::FE, item, GetParam().fe[item - 1], window);
    }
  }
};

TEST_P(ScoreProfileTest, AgreesWithTheWindowsComputation) {
  const ProfileScore score = ScoreProfile(SEINT, FEINT, SENORM, FENORM);
  std::string windowError;
  // An undefined correlation makes the window throw. The checks inside the block are then skipped,
  // but the text is kept and must equal correlationError; without a throw both must be empty.
  try {
    const ProfileResult result = TabSheetProfilEnter(window);
    ASSERT_TRUE(score.correlation.has_value()) << score.correlationError;
    EXPECT_EQ(*score.correlation, result.correlation);
    // Computed beside it, never shown: an undefined one (the twos) stops nothing.
    EXPECT_EQ(score.meansCorrelation, result.meansCorrelation);
    EXPECT_EQ(score.agreementPercent, result.agreementPercent);
    EXPECT_EQ(score.seBands, result.se.bands);
    EXPECT_EQ(score.feBands, result.fe.bands);
  } catch (const TiralError& error) {
    windowError = error.what();
  }
  EXPECT_EQ(score.correlationError, windowError);
  EXPECT_EQ(score.seSums, SEPINT);
  EXPECT_EQ(score.feSums, FEPINT);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // The band picks the column and the scale the row. This also runs after a throw, so the window
    // must have marked its bands before it reaches the correlation.
    EXPECT_EQ(window.Cell(Grid::StringGridPSE, score.seBands[scale], scale), "X");
    EXPECT_EQ(window.Cell(Grid::StringGridPFE, score.feBands[scale], scale), "X");
  }
  int differing = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    differing += GetParam().se[item - 1] != GetParam().fe[item - 1] ? 1 : 0;
  }
  EXPECT_EQ(score.itemsDiffering, differing);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ScoreProfileTest,
    testing::Values(ScoringCase{"Identical", kAllTwo, kAllTwo},
                    ScoringCase{"Mixed", kMixed, kOther}, ScoringCase{"Reversed", kOther, kMixed},
                    ScoringCase{"UndefinedCorrelation", kEqualScaleSums, kMixed}),
    [](const testing::TestParamInfo<ScoringCase>& info) { return info.param.name; });

TEST(ScoreProfileErrorTest, NormThatIsNoNumberStopsTheBands) {
  NormRows norms{};
  // The first index is the scale. ScoreProfile throws on a norm that is no number, where
  // ComputeProfile records the stop in bandStop and returns.
  norms[3][2] = std::numeric_limits<double>::quiet_NaN();
  AnswerValues values{};
  values.items.fill(2);
  EXPECT_FAILS_WITH(ScoreProfile(values, values, norms, norms), "Invalid floating point operation");
}

TEST(ComputeProfileTest, StopInTheBandStepKeepsTheBandsBeforeIt) {
  NormRows good{};
  NormRows bad{};
  bad[4][3] = std::numeric_limits<double>::quiet_NaN();
  AnswerValues values{};
  values.items.fill(2);

  const ProfileScore selfStopped = ComputeProfile(values, values, bad, good);
  ASSERT_TRUE(selfStopped.bandStop.has_value());
  EXPECT_EQ(selfStopped.bandStop->assessment, Assessment::SE);
  EXPECT_EQ(selfStopped.bandStop->scale, 4);
  EXPECT_EQ(selfStopped.bandStop->message, "Invalid floating point operation");
  EXPECT_EQ(selfStopped.seSums, (ScaleSums{{20, 20, 20, 16, 22, 16}}));
  // Bands not reached stay 0. The FE sums are still zero as well, because SE is summed and banded
  // completely before FE is begun.
  EXPECT_EQ(selfStopped.seBands, (ScaleBands{{5, 5, 5, 0, 0, 0}}));
  EXPECT_EQ(selfStopped.feSums, ScaleSums{});
  EXPECT_FALSE(selfStopped.correlation.has_value());

  const ProfileScore externalStopped = ComputeProfile(values, values, good, bad);
  ASSERT_TRUE(externalStopped.bandStop.has_value());
  EXPECT_EQ(externalStopped.bandStop->assessment, Assessment::FE);
  EXPECT_EQ(externalStopped.seBands, (ScaleBands{{5, 5, 5, 5, 5, 5}}));
  // With the stop in FE, the six SE bands are complete and FE keeps the three before scale 4.
  EXPECT_EQ(externalStopped.feBands, (ScaleBands{{5, 5, 5, 0, 0, 0}}));

  const ProfileScore whole = ComputeProfile(values, values, good, good);
  EXPECT_FALSE(whole.bandStop.has_value());
  EXPECT_EQ(whole.correlation, 1.0);
  EXPECT_EQ(whole.agreementPercent, 100);
}

TEST(MeansCorrelationTest, TakesEachSumOverItsScalesItems) {
  EXPECT_EQ(ScaleMeansOf(ScaleSums{{20, 20, 20, 16, 22, 16}}), (RealSums{{2, 2, 2, 2, 2, 2}}));
  EXPECT_EQ(ScaleMeansOf(ScaleSums{{27, 26, 27, 20, 30, 21}}),
            (RealSums{{2.7, 2.6, 2.7, 2.5, 30.0 / 11.0, 2.625}}));
}

// Scale 4's items (29..36) count in no other scale: "Trifft voll zu" to each of them in the
// self-assessment and "Trifft nicht zu" in the external one, twos elsewhere. The means are
// 2, 2, 2, 4, 2, 2 against 2, 2, 2, 1, 2, 2: exactly opposite.
TEST(MeansCorrelationTest, OppositeOnOneScaleIsMinusOne) {
  AnswerValues se{};
  se.items.fill(2);
  AnswerValues fe = se;
  for (int item = 29; item <= 36; ++item) {
    se[item] = 4;
    fe[item] = 1;
  }
  const ProfileScore score = ComputeProfile(se, fe, NormRows{}, NormRows{});
  ASSERT_TRUE(score.meansCorrelation.has_value()) << score.meansCorrelationError;
  // The averages of the six means, 14/6 and 11/6, have no exact double, so r may miss -1 by
  // rounding.
  EXPECT_NEAR(*score.meansCorrelation, -1.0, 1e-15);
  EXPECT_EQ(score.meansCorrelationError, "");
}

// Both sheets all twos (the window's preset): the sums differ by their scales' lengths and
// correlate at 1, the six means are equal and have no correlation, with r's message.
TEST(MeansCorrelationTest, SixEqualMeansLeaveItUndefinedButNotR) {
  AnswerValues values{};
  values.items.fill(2);
  const ProfileScore score = ComputeProfile(values, values, NormRows{}, NormRows{});
  EXPECT_EQ(score.correlation, 1.0);
  EXPECT_FALSE(score.meansCorrelation.has_value());
  EXPECT_EQ(score.meansCorrelationError, "Invalid floating point operation");
  // Called directly, the function throws; ComputeProfile above turned the same failure into an
  // empty value and a message.
  EXPECT_FAILS_WITH(MeansCorrelationOf(ScaleMeansOf(score.seSums), ScaleMeansOf(score.feSums)),
                    "Invalid floating point operation");
}

TEST(ItemDifferenceTest, StepsApart) {
  EXPECT_EQ(DifferenceOf(3, 3), ItemDifference::None);
  EXPECT_EQ(DifferenceOf(3, 4), ItemDifference::OneStep);
  EXPECT_EQ(DifferenceOf(2, 1), ItemDifference::OneStep);
  // Two steps (1, 3) and three (4, 1) share one value, and the order of the answers does not
  // matter.
  EXPECT_EQ(DifferenceOf(1, 3), ItemDifference::TwoOrMoreSteps);
  EXPECT_EQ(DifferenceOf(4, 1), ItemDifference::TwoOrMoreSteps);
}

}  // namespace
