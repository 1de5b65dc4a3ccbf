#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "score_program.h"
#include "support/temp_folder.h"

// rwg_1..6 of tiral-score --raters for persons worked out by hand, each rater's answers written
// out. Every rater answers as the others do but on the items of scale 4 (29..36, eight items, in
// no other scale), so that scales 1, 2, 3, 5 and 6 agree fully and scale 4 shows the rule:
// s̄² the mean over its items answered by two raters or more of their variance (n − 1),
// σ²E = 5/4, rwg = J·(1 − s̄²/σ²E) / (J·(1 − s̄²/σ²E) + s̄²/σ²E) with J = 8, and 0 from σ²E on.
namespace {

const std::string kNorms = std::string(TIRAL_EXAMPLES_DIR) + "/normen-dezimalpunkt.txt";
constexpr int kItems = 36;
constexpr int kFirstOfScale4 = 29;
constexpr int kUnanswered = 0;

// A rater's answers to items 29..36; kUnanswered leaves one blank.
using Scale4 = std::array<int, 8>;

struct AgreementCase {
  std::string name;
  std::vector<Scale4> raters;
  std::vector<std::string> options;
  // rwg_1..3, 5, 6 (all the same) and rwg_4; nothing where the column is empty.
  std::optional<double> others;
  std::optional<double> scale4;
};

void PrintTo(const AgreementCase& agreement, std::ostream* out) {
  *out << agreement.name;
}

// The answer to an item outside scale 4: varied, so that both correlations have a value.
int Answer(int item) {
  return 1 + (item * 7) % 4;
}

std::string Tables(const std::vector<Scale4>& raters) {
  std::string other = "Kennung,Perspektive";
  for (int item = 1; item <= kItems; ++item) {
    other += ",FE" + std::to_string(item);
  }
  other += '\n';
  for (const Scale4& scale4 : raters) {
    other += "P1,Kolleg/in";
    for (int item = 1; item <= kItems; ++item) {
      const int answer =
          item < kFirstOfScale4 ? Answer(item) : scale4.at(static_cast<std::size_t>(item - 29));
      other += answer == kUnanswered ? std::string(",") : "," + std::to_string(answer);
    }
    other += '\n';
  }
  return other;
}

std::string SelfTable() {
  std::string self = "Kennung";
  for (int item = 1; item <= kItems; ++item) {
    self += ",SE" + std::to_string(item);
  }
  self += "\nP1";
  for (int item = 1; item <= kItems; ++item) {
    self += "," + std::to_string(1 + item % 4);
  }
  return self + '\n';
}

class AgreementColumnsTest : public testing::TestWithParam<AgreementCase> {};

TEST_P(AgreementColumnsTest, WriteEachScalesRwg) {
  const AgreementCase& worked = GetParam();
  const TempFolder folder;
  std::vector<std::string> arguments{"--norms",
                                     kNorms,
                                     "--decimal-point",
                                     "--self",
                                     folder.Write("self.csv", SelfTable()),
                                     "--other",
                                     folder.Write("other.csv", Tables(worked.raters)),
                                     "--id",
                                     "Kennung",
                                     "--raters",
                                     "--perspective",
                                     "Perspektive",
                                     "-o",
                                     folder.PathOf("out.csv")};
  arguments.insert(arguments.end(), worked.options.begin(), worked.options.end());
  ProgramCall call;
  call.arguments = arguments;
  const ProgramRun run = RunTiralScore(call);
  ASSERT_EQ(run.status, 0) << run.err;
  const CsvTable table = ParseCsv(ReadBytes(folder.PathOf("out.csv")));
  ASSERT_EQ(table.size(), 2U);
  const std::vector<std::string>& header = table[0];
  const std::vector<std::string>& row = table[1];
  ASSERT_EQ(row.back(), "");  // no error
  for (int scale = 1; scale <= 6; ++scale) {
    const auto column = std::ranges::find(header, "rwg_" + std::to_string(scale));
    ASSERT_NE(column, header.end()) << "no column rwg_" << scale;
    const std::string& text = row.at(static_cast<std::size_t>(column - header.begin()));
    const std::optional<double>& expected = scale == 4 ? worked.scale4 : worked.others;
    if (expected) {
      ASSERT_FALSE(text.empty()) << "rwg_" << scale;
      EXPECT_EQ(std::stod(text), *expected) << "rwg_" << scale << ": " << text;
    } else {
      EXPECT_EQ(text, "") << "rwg_" << scale;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedPersons, AgreementColumnsTest,
    testing::Values(
        // One rater, shown as all others at a general minimum of 1: no item has a variance.
        AgreementCase{"OneRater", {{1, 2, 3, 4, 1, 2, 3, 4}}, {"--min-raters", "1"}, {}, {}},
        // 1 and 4 on items 29, 30 (variance 9/2 each), 1 and 2 on 31, 32 (1/2 each), alike on
        // the rest: s̄² = 10/8 = σ²E exactly, so 0.
        AgreementCase{"AtTheTruncation",
                      {{1, 1, 1, 1, 3, 3, 3, 3}, {4, 4, 2, 2, 3, 3, 3, 3}},
                      {"--min-raters", "2"},
                      1.0,
                      0.0},
        // The same with item 32 alike: s̄² = 9.5/8 = 19/16, s̄²/σ²E = 19/20,
        // rwg = 8·1/20 / (8·1/20 + 19/20) = 8/27.
        AgreementCase{"JustBelowTheTruncation",
                      {{1, 1, 1, 1, 3, 3, 3, 3}, {4, 4, 2, 1, 3, 3, 3, 3}},
                      {"--min-raters", "2"},
                      1.0,
                      8.0 / 27.0},
        // 1 and 4 on every item of scale 4: s̄² = 9/2, far above σ²E, so 0.
        AgreementCase{"AboveTheTruncation",
                      {{1, 4, 1, 4, 1, 4, 1, 4}, {4, 1, 4, 1, 4, 1, 4, 1}},
                      {"--min-raters", "2"},
                      1.0,
                      0.0},
        // Item 29 answered by one rater is left out (its mean is still shown at a general
        // minimum of 1): 2 and 3 on item 30 (1/2), alike on the six others, s̄² = 1/14 over
        // seven items, s̄²/σ²E = 2/35, rwg = 8·33/35 / (8·33/35 + 2/35) = 132/133; J stays 8.
        AgreementCase{"ItemWithOneRaterLeftOut",
                      {{4, 2, 3, 3, 3, 3, 3, 3}, {kUnanswered, 3, 3, 3, 3, 3, 3, 3}},
                      {"--min-raters", "1", "--missing", "prorate"},
                      1.0,
                      132.0 / 133.0}),
    [](const testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

}  // namespace
