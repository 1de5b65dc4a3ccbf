/*
 * Checks the scoring of sheets with unanswered items, where a scale's sum is scaled up from its
 * answered items as long as no more than a permitted number are missing. Each case gives
 * ScoreProrated two sheets and a limit, then compares sums, bands, correlations, agreement and
 * texts with values worked out by hand. Further tests cover rounding, the match with ScoreProfile
 * on complete sheets, and a threshold that is not a number. The sheets are built from a uniform
 * one by changing single items, which keeps the expected sums easy to follow.
 */
#include "model/prorating.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/scoring.h"
#include "model/tiral_error.h"

namespace {

AnswerValues Sheet(int value) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    values[item] = value;
  }
  return values;
}

// Takes the sheet by value and returns the changed copy, so a shared base such as kTwos stays as
// it is. An item may also be set to kUnanswered, which makes a gap.
AnswerValues With(AnswerValues values, std::initializer_list<std::pair<int, int>> items) {
  for (const auto& [item, value] : items) {
    values[item] = value;
  }
  return values;
}

// A scale's expected sum: nothing, or a fraction rounded once.
struct Sum {
  std::optional<double> value;
  int missing = 0;
};

// The products are small whole numbers that a double holds exactly, so the single division is the
// only rounding. The test compares with EXPECT_EQ, and a result computed as 20 / 9 * 10 would be
// rounded twice and might differ in the last bit.
Sum Exact(long numerator, long denominator, int missing) {
  return {static_cast<double>(numerator) / static_cast<double>(denominator), missing};
}

// A scale with too many gaps: no sum, but the number of missing items is still reported.
Sum None(int missing) {
  return {std::nullopt, missing};
}

// Input and expected result of one case. The two correlation flags say only whether a value
// exists. Agreement is empty when no item is answered on both sheets, and itemsDiffering counts
// only items answered on both.
struct ProratingCase {
  std::string name;
  AnswerValues se;
  AnswerValues fe;
  int maxMissing = 1;
  std::array<Sum, kScaleCount> seSums;
  std::array<Sum, kScaleCount> feSums;
  bool correlation = true;
  // Of the scale means: undefined where those of a sheet are all equal (a sheet of twos).
  bool meansCorrelation = true;
  std::optional<int> agreement;
  int itemsDiffering = 0;
  std::string prorated;
  std::string problem;
};

void PrintTo(const ProratingCase& prorating, std::ostream* out) {
  *out << prorating.name;
}

// With all answers 2, a complete sum is twice the number of items in the scale: 20 for 10 items,
// 16 for 8 and 22 for 11.
const AnswerValues kTwos = Sheet(2);
// Complete sums of a sheet of twos, and of one with item 11 answered 4.
constexpr std::array<Sum, kScaleCount> kTwoSums{Sum{20, 0}, Sum{20, 0}, Sum{20, 0},
                                                Sum{16, 0}, Sum{22, 0}, Sum{16, 0}};
// Item 11 belongs to scales 2 and 6, so answering it 4 instead of 2 adds 2 to both: 22 and 18.
constexpr std::array<Sum, kScaleCount> kElevenFourSums{Sum{20, 0}, Sum{22, 0}, Sum{20, 0},
                                                       Sum{16, 0}, Sum{22, 0}, Sum{18, 0}};

class ProratingTest : public testing::TestWithParam<ProratingCase> {};

TEST_P(ProratingTest, ProratesEachScaleFromItsAnsweredItems) {
  const ProratingCase& expected = GetParam();
  const NormRows norms{};  // every sum in band 5
  const ProratedScore score =
      ScoreProrated(expected.se, expected.fe, norms, norms, expected.maxMissing);
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const ProratedSheet& sheet = score.SheetOf(assessment);
    const auto& sums = assessment == Assessment::SE ? expected.seSums : expected.feSums;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const Sum& sum = sums[static_cast<std::size_t>(scale - 1)];
      // Adds the sheet and scale, for example SE4, to each failure message inside the loop, where
      // the line number alone would not tell them apart.
      SCOPED_TRACE(std::string(assessment == Assessment::SE ? "SE" : "FE") + std::to_string(scale));
      EXPECT_EQ(sheet.missing[scale], sum.missing);
      // An assertion rather than an expectation: if a sum is present where none is due, or the
      // reverse, comparing its value and band would say nothing useful.
      ASSERT_EQ(sheet.hasSum[scale], sum.value.has_value());
      if (sum.value) {
        EXPECT_EQ(sheet.sums[scale], *sum.value);
        EXPECT_EQ(sheet.bands[scale], 5);
      } else {
        // Band 0 marks a scale without a sum. With all-zero thresholds an existing sum lands in
        // band 5, so the two cannot be confused.
        EXPECT_EQ(sheet.bands[scale], 0);
      }
    }
  }
  EXPECT_EQ(score.correlation.has_value(), expected.correlation);
  EXPECT_EQ(score.meansCorrelation.has_value(), expected.meansCorrelation);
  EXPECT_EQ(score.agreementPercent, expected.agreement);
  EXPECT_EQ(score.itemsDiffering, expected.itemsDiffering);
  EXPECT_EQ(ProratedScalesText(score), expected.prorated);
  EXPECT_EQ(score.problem, expected.problem);
}

// In the cases with K = 2 and with item 9 missing on both sheets, one sheet has a mean of 2 in
// each scale: its gaps are filled at that same mean, so r_means stays undefined although r exists.
// Where a scale has too many gaps, both correlations are withheld, but agreement remains, as it
// needs only items answered twice. In the empty row a sheet is named once instead of scale by
// scale.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, ProratingTest,
    testing::Values(
        // Item 29 alone in scale 4: seven answered items, 2 x 6 + 4 = 16, times 8 / 7.
        ProratingCase{
            "OneGapInOneScale",
            With(kTwos, {{29, kUnanswered}, {30, 4}}),
            With(kTwos, {{11, 4}}),
            1,
            {Sum{20, 0}, Sum{20, 0}, Sum{20, 0}, Exact(16 * 8, 7, 1), Sum{22, 0}, Sum{16, 0}},
            kElevenFourSums,
            true,
            true,
            94,  // items 11 and 30 differ: 33 of 35
            2,
            "SE4",
            ""},
        // Item 12 counts in scales 2 and 5: both are prorated, 2 x 8 + 4 = 20 over nine items
        // and 2 x 10 over ten.
        ProratingCase{"AGapInAnItemOfTwoScales",
                      With(kTwos, {{12, kUnanswered}, {11, 4}}),
                      With(kTwos, {{11, 4}}),
                      1,
                      {Sum{20, 0}, Exact(20 * 10, 9, 1), Sum{20, 0}, Sum{16, 0},
                       Exact(20 * 11, 10, 1), Sum{18, 0}},
                      kElevenFourSums,
                      true,
                      true,
                      100,
                      0,
                      "SE2 SE5",
                      ""},
        // Items 1 and 2 are both in scales 1 and 5: two gaps, one more than K allows.
        ProratingCase{
            "MoreGapsThanAllowed",
            With(kTwos, {{1, kUnanswered}, {2, kUnanswered}}),
            kTwos,
            1,
            {None(2), Sum{20, 0}, Sum{20, 0}, Sum{16, 0}, None(2), Sum{16, 0}},
            kTwoSums,
            false,
            false,
            100,
            0,
            "",
            "no sum for SE1 (2 of 10 items unanswered), SE5 (2 of 11 items unanswered), "
            "at most 1 per scale can be prorated; no r or r_means without all twelve sums"},
        // The same two gaps are allowed with K = 2.
        ProratingCase{"AsManyGapsAsAllowed",
                      With(kTwos, {{1, kUnanswered}, {2, kUnanswered}, {3, 4}}),
                      kTwos,
                      2,
                      {Exact(18 * 10, 8, 2), Sum{20, 0}, Sum{20, 0}, Sum{16, 0},
                       Exact(18 * 11, 9, 2), Sum{18, 0}},
                      kTwoSums,
                      true,
                      false,
                      97,  // 33 of 34
                      1,
                      "SE1 SE5",
                      "r_means: Invalid floating point operation"},
        // Item 9 unanswered in both: four scales of each prorated, agreement over 35 items.
        ProratingCase{"TheSameItemUnansweredInBoth",
                      With(kTwos, {{9, kUnanswered}}),
                      With(kTwos, {{9, kUnanswered}, {11, 4}}),
                      1,
                      {Exact(18 * 10, 9, 1), Sum{20, 0}, Exact(18 * 10, 9, 1), Sum{16, 0},
                       Exact(20 * 11, 10, 1), Exact(14 * 8, 7, 1)},
                      {Exact(18 * 10, 9, 1), Sum{22, 0}, Exact(18 * 10, 9, 1), Sum{16, 0},
                       Exact(20 * 11, 10, 1), Exact(16 * 8, 7, 1)},
                      true,
                      false,
                      97,  // 34 of 35
                      1,
                      "SE1 SE3 SE5 SE6 FE1 FE3 FE5 FE6",
                      "r_means: Invalid floating point operation"},
        // Without gaps allowed, one gap leaves its scales without a sum.
        ProratingCase{"NoGapAllowed",
                      With(kTwos, {{36, kUnanswered}}),
                      kTwos,
                      0,
                      {Sum{20, 0}, Sum{20, 0}, Sum{20, 0}, None(1), Sum{22, 0}, Sum{16, 0}},
                      kTwoSums,
                      false,
                      false,
                      100,
                      0,
                      "",
                      "no sum for SE4 (1 of 8 items unanswered), at most 0 per scale can be "
                      "prorated; no r or r_means without all twelve sums"},
        ProratingCase{
            "AWholeEmptyRow",
            Sheet(kUnanswered),
            Sheet(kUnanswered),
            1,
            {None(10), None(10), None(10), None(8), None(11), None(8)},
            {None(10), None(10), None(10), None(8), None(11), None(8)},
            false,
            false,
            std::nullopt,
            0,
            "",
            "no sum for SE (no item answered), FE (no item answered), at most 1 per "
            "scale can be prorated; no r or r_means without all twelve sums; no agreement: no "
            "item "
            "is answered in both assessments"}),
    [](const testing::TestParamInfo<ProratingCase>& info) { return info.param.name; });

// Halves up where the compared items make a half percent: 1 of 8 is 12.5 %.
TEST(ProratingAgreement, RoundsHalvesUp) {
  AnswerValues se = Sheet(kUnanswered);
  AnswerValues fe = Sheet(kUnanswered);
  // Only items 1 to 8 are answered, on both sheets, so the percentage is taken over 8 items and
  // not 36. One equal pair gives 12.5; rounding halves to even would yield 12 instead of 13.
  for (int item = 1; item <= 8; ++item) {
    se[item] = 1;
    fe[item] = item == 1 ? 1 : 2;
  }
  const ProratedScore score = ScoreProrated(se, fe, NormRows{}, NormRows{}, 1);
  EXPECT_EQ(score.agreementPercent, 13);
  EXPECT_EQ(score.itemsDiffering, 7);
}

// Complete sheets give every figure of the ordinary computation, the correlation to the bit.
TEST(ProratingComplete, AgreesWithTheOrdinaryComputation) {
  const AnswerValues se =
      With(kTwos, {{1, 4}, {5, 1}, {11, 3}, {17, 4}, {21, 1}, {30, 4}, {33, 3}, {12, 1}});
  const AnswerValues fe = With(kTwos, {{2, 4}, {9, 1}, {14, 3}, {25, 4}, {29, 1}, {36, 3}});
  NormRows norms{};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int column = 1; column <= 5; ++column) {
      // Gives the thresholds 16, 18, 20, 22 and 24, which lie among the sums of these sheets. With
      // all-zero thresholds the comparison of the bands would show little.
      norms[scale][column] = 14.0 + 2.0 * column;
    }
  }
  const ProfileScore plain = ScoreProfile(se, fe, norms, norms);
  const ProratedScore prorated = ScoreProrated(se, fe, norms, norms, 1);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(prorated.se.sums[scale], plain.seSums[scale]);
    EXPECT_EQ(prorated.fe.sums[scale], plain.feSums[scale]);
    EXPECT_EQ(prorated.se.bands[scale], plain.seBands[scale]);
    EXPECT_EQ(prorated.fe.bands[scale], plain.feBands[scale]);
  }
  // Checked first because two empty optionals compare equal, so the next line would also pass if
  // neither computation gave a correlation. Equality there is exact, without a tolerance.
  ASSERT_TRUE(plain.correlation.has_value());
  EXPECT_EQ(prorated.correlation, plain.correlation);
  EXPECT_EQ(prorated.agreementPercent, plain.agreementPercent);
  EXPECT_EQ(prorated.itemsDiffering, plain.itemsDiffering);
  EXPECT_FALSE(prorated.Prorated());
  EXPECT_EQ(prorated.problem, "");
}

// A threshold that is no number stops the scoring, as it stops the ordinary computation.
TEST(ProratingFailures, AThresholdThatIsNoNumberStops) {
  NormRows broken{};
  // Comparisons with NaN are false, so without a check a sum could slip into some band unnoticed.
  // The sheets have no gaps, so the exception cannot come from missing answers.
  broken[3][2] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(ScoreProrated(kTwos, kTwos, broken, broken, 1), TiralError);
}

}  // namespace
