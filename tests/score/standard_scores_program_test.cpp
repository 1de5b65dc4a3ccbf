#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "score_program.h"

// Hand-worked persons scored by tiral-score against norm sets written by hand: the example
// profile (SE sums 32 25 36 13 34 22, FE 26 16 34 18 26 16) against M 25 and SD 5 everywhere.
// norm_set_hand_worked.csv: SE reliability 0.84 (SEM 2), FE 0.75 (SEM 2.5), FE 5 reliability 0,
// FE 6 SD 0, the sums of a sample for SE 1 (30:1 32:2 34:1) and SE 3 (30:3 40:1);
// norm_set_means_only.csv: means and SDs alone, as from a test manual. The figures come from
// the rules by hand (z = 1.959963984540054 at 95 %, 1.6448536269514722 at 90 %, Φ to 30
// digits).
namespace {

const std::string kExamples = TIRAL_EXAMPLES_DIR;
const std::string kFixtures = TIRAL_SCORE_FIXTURES;
const std::string kHandWorked = kFixtures + "/norm_set_hand_worked.csv";
const std::string kMeansOnly = kFixtures + "/norm_set_means_only.csv";
const std::string kProfile = kExamples + "/profil.txt";

struct HandWorkedCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* column;
  // The field as written, or a real it must be within 1e-14 of.
  std::optional<std::string> text;
  std::optional<double> value;
};

void PrintTo(const HandWorkedCase& handWorked, std::ostream* out) {
  *out << handWorked.name;
}

std::string FieldOf(const CsvTable& table, std::size_t row, const std::string& column) {
  for (std::size_t at = 0; at < table.front().size(); ++at) {
    if (table.front()[at] == column) {
      return table.at(row).at(at);
    }
  }
  ADD_FAILURE() << "no column " << column;
  return {};
}

class HandWorkedTest : public testing::TestWithParam<HandWorkedCase> {};

TEST_P(HandWorkedTest, FollowsTheRule) {
  const HandWorkedCase& expected = GetParam();
  std::vector<std::string> arguments = expected.arguments;
  arguments.push_back(kProfile);
  const ProgramRun run = RunTiralScore({arguments, "", {}});
  ASSERT_EQ(run.status, 0) << run.err;
  const bool comma = std::find(arguments.begin(), arguments.end(), ";") != arguments.end();
  const CsvTable table = ParseCsv(run.out, comma ? ';' : ',');
  ASSERT_EQ(table.size(), 2U);
  std::string field = FieldOf(table, 1, expected.column);
  if (expected.text) {
    EXPECT_EQ(field, *expected.text);
    return;
  }
  if (comma) {
    ASSERT_NE(field.find(','), std::string::npos) << field;
    field[field.find(',')] = '.';
  }
  ASSERT_FALSE(field.empty());
  EXPECT_NEAR(std::stod(field), *expected.value, std::abs(*expected.value) * 1e-14);
}

const std::vector<std::string> kAgainstHandWorked{"--norms", kHandWorked};
const std::vector<std::string> kAgainstMeansOnly{"--norms", kMeansOnly};

INSTANTIATE_TEST_SUITE_P(
    Persons, HandWorkedTest,
    testing::Values(
        // 50 + 10·(32 − 25)/5.
        HandWorkedCase{"TOfASum", kAgainstHandWorked, "se_t_1", "64", {}},
        // 32 is two of four norm sums, one lies below: 100·(1 + 2/2)/4.
        HandWorkedCase{"PrOfASumEqualToANormSum", kAgainstHandWorked, "se_pr_1", "50", {}},
        // 36 lies above three of four: 100·3/4.
        HandWorkedCase{"PrBetweenNormSums", kAgainstHandWorked, "se_pr_3", "75", {}},
        // Without a sample: 100·Φ((13 − 25)/5).
        HandWorkedCase{
            "PrFromTheNormalDistribution", kAgainstHandWorked, "se_pr_4", {}, 0.819753592459613143},
        HandWorkedCase{"SomeScalesRankedBySamples", kAgainstHandWorked, "pr_from", "mixed", {}},
        // 32 − z·2.
        HandWorkedCase{
            "IntervalOfASum", kAgainstHandWorked, "se_ci_low_1", {}, 28.0800720309198915},
        // 26 + z·2.5.
        HandWorkedCase{
            "IntervalOfAnExternalSum", kAgainstHandWorked, "fe_ci_high_1", {}, 30.8999099613501356},
        // Reliability 0: 26 − z·5.
        HandWorkedCase{
            "ReliabilityZero", kAgainstHandWorked, "fe_ci_low_5", {}, 16.2001800772997288},
        HandWorkedCase{"ConfidenceNinety",
                       {"--norms", kHandWorked, "--confidence", "90"},
                       "se_ci_low_1",
                       {},
                       28.7102927460970546},
        HandWorkedCase{"DecimalCommaWithSemicolons",
                       {"--norms", kHandWorked, "--delimiter", ";"},
                       "se_ci_low_1",
                       {},
                       28.0800720309198915},
        HandWorkedCase{"Difference", kAgainstHandWorked, "diff_1", "6", {}},
        // z·√(2² + 2.5²).
        HandWorkedCase{
            "CriticalDifference", kAgainstHandWorked, "diff_critical_1", {}, 6.27494644695194120},
        HandWorkedCase{
            "DifferenceBelowTheCriticalOne", kAgainstHandWorked, "diff_significant_1", "0", {}},
        HandWorkedCase{
            "DifferenceAboveTheCriticalOne", kAgainstHandWorked, "diff_significant_2", "1", {}},
        HandWorkedCase{
            "NegativeDifferenceWithinIt", kAgainstHandWorked, "diff_significant_4", "0", {}},
        HandWorkedCase{"SdZeroHasNoT", kAgainstHandWorked, "fe_t_6", "", {}},
        HandWorkedCase{
            "SdZeroHasNoCriticalDifference", kAgainstHandWorked, "diff_critical_6", "", {}},
        HandWorkedCase{"SdZeroSaysWhy",
                       kAgainstHandWorked,
                       "note",
                       "SD 0: fe_t 6, fe_pr 6, fe_ci 6, diff_critical 6, diff_significant 6, r_t",
                       {}},
        HandWorkedCase{"MeansOnlyGiveT", kAgainstMeansOnly, "se_t_1", "64", {}},
        // 100·Φ(1.4).
        HandWorkedCase{"MeansOnlyRankByTheNormalDistribution",
                       kAgainstMeansOnly,
                       "se_pr_1",
                       {},
                       91.9243340766228940},
        HandWorkedCase{"MeansOnlySayNormal", kAgainstMeansOnly, "pr_from", "normal", {}},
        HandWorkedCase{"MeansOnlyGiveNoInterval", kAgainstMeansOnly, "se_ci_low_1", "", {}},
        HandWorkedCase{
            "MeansOnlyGiveNoCriticalDifference", kAgainstMeansOnly, "diff_critical_3", "", {}},
        HandWorkedCase{"MeansOnlyGiveNoJudgement", kAgainstMeansOnly, "diff_significant_3", "", {}},
        HandWorkedCase{"MeansOnlySayWhy",
                       kAgainstMeansOnly,
                       "note",
                       "no reliability: se_ci 1-6, fe_ci 1-6, diff_critical 1-6, "
                       "diff_significant 1-6",
                       {}},
        // The same M and SD on every scale: the T-values are the sums shifted and scaled
        // alike, so r_t is r of the example profile.
        HandWorkedCase{"RtOfEqualNormsIsR", kAgainstMeansOnly, "r_t", {}, 0.8060175800936221}),
    [](const testing::TestParamInfo<HandWorkedCase>& info) { return info.param.name; });

// One rater: its mean is its sum, over √1, so every standard score's column of --raters
// with one rater each is that of the two forms scored one to one.
TEST(StandardScoresProgram, OneRaterIsOneExternalAssessment) {
  const std::vector<std::string> forms{"--norms", kHandWorked,
                                       "--self",  kExamples + "/selbst.csv",
                                       "--other", kExamples + "/fremd.csv"};
  std::vector<std::string> raters = forms;
  raters.insert(raters.end(), {"--raters", "--min-raters", "1"});
  const ProgramRun plain = RunTiralScore({forms, "", {}});
  const ProgramRun rated = RunTiralScore({raters, "", {}});
  const CsvTable plainTable = ParseCsv(plain.out);
  const CsvTable ratedTable = ParseCsv(rated.out);
  ASSERT_EQ(plainTable.size(), ratedTable.size());
  ASSERT_GT(plainTable.size(), 2U);
  const std::size_t first =
      std::find(plainTable.front().begin(), plainTable.front().end(), "se_t_1") -
      plainTable.front().begin();
  ASSERT_LT(first, plainTable.front().size());
  const std::size_t count = plainTable.front().size() - first;
  EXPECT_EQ(count, 69U);
  for (std::size_t row = 0; row < plainTable.size(); ++row) {
    const std::vector<std::string>& plainRow = plainTable[row];
    const std::vector<std::string>& ratedRow = ratedTable[row];
    if (row > 0 && !FieldOf(plainTable, row, "error").empty()) {
      continue;  // a person without an external assessment: no row of one rater either
    }
    EXPECT_EQ(std::vector<std::string>(plainRow.end() - static_cast<std::ptrdiff_t>(count),
                                       plainRow.end()),
              std::vector<std::string>(ratedRow.end() - static_cast<std::ptrdiff_t>(count),
                                       ratedRow.end()))
        << "row " << row;
  }
}

}  // namespace
