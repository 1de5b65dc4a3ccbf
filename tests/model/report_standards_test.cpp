#include "model/report_standards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/profile_report.h"
#include "model/standard_scores.h"

namespace {

// A group of norms: every scale with mean 30, SD 5 and the reliability given (none for a set
// written from a manual's table without it), the sample sizes per assessment.
NormGroup GroupOf(std::optional<double> reliability, std::optional<std::uint64_t> seN,
                  std::optional<std::uint64_t> feN) {
  NormGroup group{.name = "Team", .se = {}, .fe = {}};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    group.se[scale] = {
        .n = seN, .mean = 30.0, .sd = 5.0, .reliability = reliability, .distribution = {}};
    group.fe[scale] = {
        .n = feN, .mean = 30.0, .sd = 5.0, .reliability = reliability, .distribution = {}};
  }
  return group;
}

// Scores with the differences and critical differences given for scale 1, the rest none.
StandardScores ScoresWith(NormFigure diff, NormFigure critical, std::optional<bool> significant,
                          NoFigure why = NoFigure::None) {
  StandardScores scores;
  scores.confidence = 95.0;
  scores.differences[1] = {
      .diff = diff, .critical = critical, .significant = significant, .significantWhy = why};
  for (int scale = 2; scale <= kScaleCount; ++scale) {
    scores.differences[scale] = {.diff = NormFigure::Without(NoFigure::NoSum),
                                 .critical = NormFigure::Without(NoFigure::NoSum),
                                 .significant = std::nullopt,
                                 .significantWhy = NoFigure::NoSum};
  }
  return scores;
}

struct VerdictCase {
  const char* name;
  double diff;
  double critical;
  bool significant;
  const char* difference;
  const char* verdict;
};

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

// The verdict follows the significance worked out beside the person; a difference equal to
// the critical one is not meaningful, and a lower self-view is said so.
TEST_P(VerdictTest, SaysHowSelfDiffers) {
  const VerdictCase& shown = GetParam();
  ProfileReport report;
  AddStandards(
      report,
      ScoresWith(NormFigure::Of(shown.diff), NormFigure::Of(shown.critical), shown.significant),
      GroupOf(0.84, 40, 40), {"Beispiel"}, {}, {}, ',');
  ASSERT_TRUE(report.standards);
  EXPECT_EQ(report.standards->scales[1].difference, shown.difference);
  EXPECT_EQ(report.standards->scales[1].verdict, shown.verdict);
  EXPECT_EQ(report.standards->scales[2].verdict, "\u2013");
  EXPECT_EQ(report.standards->reasons, std::vector<std::string>{"keine Summe"});
}

INSTANTIATE_TEST_SUITE_P(
    Differences, VerdictTest,
    testing::Values(VerdictCase{"EqualToCritical", 4.0, 4.0, false, "+4", "nein"},
                    VerdictCase{"Higher", 4.5, 4.25, true, "+4,5", "bedeutsam h\u00f6her"},
                    VerdictCase{"Lower", -6.0, 4.38, true, "\u22126", "bedeutsam niedriger"},
                    VerdictCase{"NoDifference", 0.0, 3.1, false, "0", "nein"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

struct SetLineCase {
  const char* name;
  std::optional<std::uint64_t> seN;
  std::optional<std::uint64_t> feN;
  const char* line;
};

class SetLineTest : public testing::TestWithParam<SetLineCase> {};

TEST_P(SetLineTest, NamesGroupSizeAndLevel) {
  const SetLineCase& shown = GetParam();
  ProfileReport report;
  AddStandards(report, ScoresWith(NormFigure::Of(1.0), NormFigure::Of(2.0), false),
               GroupOf(0.8, shown.seN, shown.feN), {}, {}, {}, '.');
  ASSERT_TRUE(report.standards);
  EXPECT_EQ(NormSetLineOf(*report.standards), shown.line);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SetLineTest,
    testing::Values(
        SetLineCase{"Same", 40, 40,
                    "Normsatz: Gruppe \u201ETeam\u201C, n = 40; Konfidenzintervalle und kritische "
                    "Differenzen zu 95 %"},
        SetLineCase{"Apart", 120, 95,
                    "Normsatz: Gruppe \u201ETeam\u201C, n = 120 (SE), 95 (FE); "
                    "Konfidenzintervalle und kritische Differenzen zu 95 %"},
        SetLineCase{"ByHand", std::nullopt, std::nullopt,
                    "Normsatz: Gruppe \u201ETeam\u201C, ohne Angabe der "
                    "Stichprobengr\u00f6\u00dfe; Konfidenzintervalle und kritische Differenzen "
                    "zu 95 %"}),
    [](const testing::TestParamInfo<SetLineCase>& info) { return info.param.name; });

// Norms without a reliability (a set written by hand, or a 24-line file's): the report stays
// exactly as it was.
TEST(ReportStandards, NoneWithoutReliability) {
  ProfileReport report;
  AddStandards(report, ScoresWith(NormFigure::Of(1.0), NormFigure::Of(2.0), false),
               GroupOf(std::nullopt, 40, 40), {"Beispiel"}, {}, {}, ',');
  EXPECT_FALSE(report.standards);
  EXPECT_FALSE(CarriesReliability(GroupOf(std::nullopt, 40, 40)));
  EXPECT_TRUE(CarriesReliability(GroupOf(0.0, 40, 40)));
}

}  // namespace
