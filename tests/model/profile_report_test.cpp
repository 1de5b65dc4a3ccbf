/*
 * Checks what the printed profile says: scale and item rows, chart places, correlations, notes on
 * gaps and the line of sources. ComputeExample fills norms, answers and labels and has the window
 * compute a ProfileResult, which BuildProfileReport turns into the ProfileReport under test. The
 * figures stay as they were computed, while labels, decimal symbol and sources are read from the
 * globals when the report is built, so several tests change a global between these two steps.
 * Other tests go without the window: they hand plain answers to ProfileOf, or fill a ProfileReport
 * by hand and check only the text made from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "model/answer_sheets.h"
#include "model/chart_place.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/profile.h"
#include "model/profile_report.h"
#include "support/answer_sets.h"
#include "support/answering.h"
#include "support/fresh_state.h"

// What the printed profile says, from a computed profile and the labels the window shows.
namespace {

// Mean and deviation of one scale on one sheet, in points of the scale's sum. The band thresholds
// are derived from the two: with 30.0 and 4.5, SE band 5 of scale 3 starts at 30.0 + 4.5 = 34.5.
struct NormPair {
  double mean;
  double deviation;
};

// The example norms: SE scales 1..6, then FE.
constexpr std::array<NormPair, 12> kExampleNorms{{{28.5, 4.5},
                                                  {26.5, 4.0},
                                                  {30.0, 4.5},
                                                  {19.5, 3.5},
                                                  {31.5, 5.0},
                                                  {23.5, 3.25},
                                                  {27.5, 4.5},
                                                  {25.0, 3.5},
                                                  {29.5, 4.0},
                                                  {17.0, 3.5},
                                                  {30.5, 5.0},
                                                  {20.5, 3.0}}};

// The helpers write to the globals and the window, so a test that changes a norm, an answer or a
// label has to do so after calling them, or the example overwrites it. They build on each other:
// ExampleReport runs ComputeExample, which runs StoreExampleNorms.
class ProfileReportTest : public FreshState {
 protected:
  // The example profile, scored by the window's computation with names and wordings shown.
  ProfileResult ComputeExample() {
    // The order matters: thresholds are derived from the stored means and deviations. Without the
    // second call they would stay 0 and the bands would be placed as if there were no norms.
    StoreExampleNorms();
    DeriveNormTables();
    for (int item = 1; item <= kItemCount; ++item) {
      // Items count from 1, the answer arrays from 0: item 36 reads element 35.
      const auto index = static_cast<std::size_t>(item - 1);
      Answer(Assessment::SE, item, kExampleSEAnswers[index], window);
      Answer(Assessment::FE, item, kExampleFEAnswers[index], window);
      ITEMTEXTE[item] = "Wortlaut " + std::to_string(item);
    }
    // The result reflects the answers and norms present at this moment. A test that changes either
    // and wants to see it in the figures has to call this again.
    return TabSheetProfilEnter(window);
  }

  // Means and deviations as a norm file gives them, and the scale names.
  void StoreExampleNorms() {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        // SE scales use rows 0 to 5 and FE scales rows 6 to 11. FE scale 2 gives 2 - 1 + 6 = row
        // 7, the pair 25.0 and 3.5.
        const int row = scale - 1 + (assessment == Assessment::FE ? kScaleCount : 0);
        const NormPair& norm = kExampleNorms.at(static_cast<std::size_t>(row));
        SetNorm(assessment, scale, NormKind::Mean, norm.mean);
        SetNorm(assessment, scale, NormKind::Deviation, norm.deviation);
      }
      SKALENNAMEN[scale] = "Skalenname " + std::to_string(scale);
    }
  }

  ProfileReport ExampleReport() { return BuildProfileReport(ComputeExample(), "heute"); }
};

// Expected row of one scale. The chart places and notes in it stay empty, because the test
// compares names, sums, bands and norms only.
struct ScaleRowCase {
  int scale;
  ReportScale row;
};

// GoogleTest finds this overload by the parameter's type and uses it when it reports a case. The
// cases of this suite have no names of their own, so the scale number is what identifies a failing
// one.
void PrintTo(const ScaleRowCase& rowCase, std::ostream* out) {
  *out << "scale " << rowCase.scale;
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class ScaleRowTest : public ProfileReportTest, public testing::WithParamInterface<ScaleRowCase> {};

TEST_P(ScaleRowTest, ShowsTheComputedFiguresAndTheirNorms) {
  const ProfileReport report = ExampleReport();
  // GetParam returns a reference to a parameter that outlives the test body, so keeping a
  // reference to its row is fine.
  const ReportScale& expected = GetParam().row;
  const ReportScale& row = report.scales[GetParam().scale];
  EXPECT_EQ(row.name, expected.name);
  EXPECT_EQ(row.seSum, expected.seSum);
  EXPECT_EQ(row.seBand, expected.seBand);
  EXPECT_EQ(row.seMean, expected.seMean);
  EXPECT_EQ(row.seDeviation, expected.seDeviation);
  EXPECT_EQ(row.feSum, expected.feSum);
  EXPECT_EQ(row.feBand, expected.feBand);
  EXPECT_EQ(row.feMean, expected.feMean);
  EXPECT_EQ(row.feDeviation, expected.feDeviation);
}

// Sums are passed as numbers and turned into text here, since they are whole. Means and deviations
// are passed as text, because their formatting is part of what is checked: 4.0 has to appear as
// "4".
ScaleRowCase Row(int scale, std::int32_t seSum, int seBand, const char* seMean,
                 const char* seDeviation, std::int32_t feSum, int feBand, const char* feMean,
                 const char* feDeviation) {
  return {scale,
          {.name = "Skalenname " + std::to_string(scale),
           .seSum = std::to_string(seSum),
           .feSum = std::to_string(feSum),
           .seBand = seBand,
           .feBand = feBand,
           .sePlace = {},
           .fePlace = {},
           .seNote = {},
           .feNote = {},
           .seMean = seMean,
           .seDeviation = seDeviation,
           .feMean = feMean,
           .feDeviation = feDeviation}};
}

// Two rows traced: 36 in scale 3 is above 30 + 4.5 = 34.5 and falls in SE band 5, while 32 in
// scale 1 is below 28.5 + 4.5 = 33 and stays in band 4. Scale 4 has the two sheets furthest apart,
// with band 2 against band 4.
INSTANTIATE_TEST_SUITE_P(Example, ScaleRowTest,
                         testing::Values(Row(1, 32, 4, "28.5", "4.5", 30, 4, "27.5", "4.5"),
                                         Row(2, 25, 3, "26.5", "4", 26, 4, "25", "3.5"),
                                         Row(3, 36, 5, "30", "4.5", 37, 5, "29.5", "4"),
                                         Row(4, 13, 2, "19.5", "3.5", 18, 4, "17", "3.5"),
                                         Row(5, 34, 4, "31.5", "5", 34, 4, "30.5", "5"),
                                         Row(6, 22, 3, "23.5", "3.25", 21, 4, "20.5", "3")));

TEST_F(ProfileReportTest, ComparisonIsTheTextOfTheResultFields) {
  const ProfileReport report = ExampleReport();
  // From the sums 32, 25, 36, 13, 34, 22 against 30, 26, 37, 18, 34, 21: the products of the
  // deviations add up to 312, their squares to 380 and 273.33, and 312 / sqrt(380 x 273.33) =
  // 0.968.
  EXPECT_EQ(report.correlation, "0.97");
  // Of the scale means 32/10, 25/10, 36/10, 13/8, 34/11, 22/8 against 30/10, 26/10, 37/10,
  // 18/8, 34/11, 21/8: 0.92541..., worked out with exact fractions.
  EXPECT_EQ(report.meansCorrelation, "0.93");
  EXPECT_EQ(report.meansCorrelationNote, "");
  // 30 of the 36 items have the same answer on both sheets, which is 83.3 percent, shown without
  // decimals and without a percent sign.
  EXPECT_EQ(report.agreement, "83");
  EXPECT_EQ(report.createdAt, "heute");
}

// Where the chart puts each sum: by its sheet's band thresholds, or over the scale's range
// when neither sheet has norms.
TEST_F(ProfileReportTest, ChartPlacesEachSumByItsNorms) {
  // The profile is kept here instead of calling ExampleReport, because the expected places are
  // worked out from its sums.
  const ProfileResult profile = ComputeExample();
  const ProfileReport report = BuildProfileReport(profile, "heute");
  EXPECT_FALSE(report.chartWithoutNorms);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // This comparison shows that each sheet's sum is placed with that sheet's own thresholds. It
    // would not notice a mistake inside PlaceInBands, which the two worked fractions further down
    // cover.
    EXPECT_EQ(report.scales[scale].sePlace,
              PlaceInBands(scale, profile.se.sums[scale], SENORM[scale]));
    EXPECT_EQ(report.scales[scale].fePlace,
              PlaceInBands(scale, profile.fe.sums[scale], FENORM[scale]));
  }
  // Scale 3: 36 and 37, both in band 5, which starts at 34.5 (SE) and 33.5 (FE); the largest
  // sum is 40.
  EXPECT_DOUBLE_EQ(report.scales[3].sePlace.across, 1.5 / 5.5);
  // Distance from the start of the band, divided by the width of the band: (37 - 33.5) / (40 -
  // 33.5). The SE value before it is (36 - 34.5) / (40 - 34.5).
  EXPECT_DOUBLE_EQ(report.scales[3].fePlace.across, 3.5 / 6.5);

  // The same answers with all-zero norm rows, so the sums are unchanged and only the way of
  // placing them differs. The norms reach the report through the profile, as this overload takes
  // none itself.
  const ProfileReport bare =
      BuildProfileReport(ProfileOf(profile.se.values, profile.fe.values, NormRows{}, NormRows{}),
                         {}, {}, '.', "heute");
  EXPECT_TRUE(bare.chartWithoutNorms);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(bare.scales[scale].sePlace, PlaceInRange(scale, profile.se.sums[scale]));
    EXPECT_EQ(bare.scales[scale].fePlace, PlaceInRange(scale, profile.fe.sums[scale]));
  }
}

// One item's answers and what the report makes of them. The difference is SE minus FE, so a
// positive text means the self-assessment is the higher one.
struct ItemCase {
  int item;
  std::int32_t seValue;
  std::int32_t feValue;
  ItemDifference difference;
  std::string differenceText;
};

void PrintTo(const ItemCase& itemCase, std::ostream* out) {
  *out << "item " << itemCase.item;
}

class ItemRowTest : public ProfileReportTest, public testing::WithParamInterface<ItemCase> {};

TEST_P(ItemRowTest, ShowsWordingValuesAndTheirDifference) {
  const ProfileReport report = ExampleReport();
  const ItemCase& expected = GetParam();
  const ReportItem& item = report.items[expected.item];
  EXPECT_EQ(item.wording, "Wortlaut " + std::to_string(expected.item));
  EXPECT_EQ(item.seValue, expected.seValue);
  EXPECT_EQ(item.feValue, expected.feValue);
  EXPECT_EQ(item.Difference(), expected.difference);
  EXPECT_EQ(item.DifferenceText(), expected.differenceText);
}

// Item 30 is 1 - 4 = -3, the largest difference four answer values allow, and still falls under
// TwoOrMoreSteps. Negative texts use the minus sign U+2212 rather than the ASCII hyphen, and equal
// answers give an empty text instead of a zero.
INSTANTIATE_TEST_SUITE_P(
    Example, ItemRowTest,
    testing::Values(ItemCase{1, 3, 3, ItemDifference::None, ""},
                    ItemCase{2, 4, 2, ItemDifference::TwoOrMoreSteps, "+2"},
                    ItemCase{11, 2, 1, ItemDifference::OneStep, "+1"},
                    ItemCase{13, 2, 4, ItemDifference::TwoOrMoreSteps, "\u22122"},
                    ItemCase{22, 3, 4, ItemDifference::OneStep, "\u22121"},
                    ItemCase{30, 1, 4, ItemDifference::TwoOrMoreSteps, "\u22123"},
                    ItemCase{36, 1, 1, ItemDifference::None, ""}));

TEST_F(ProfileReportTest, FiguresComeFromTheComputationNotFromTheWindowOrTheSheets) {
  const ProfileResult profile = ComputeExample();
  // The profile grid loses its marks and an answer changes after the computation.
  for (int band = 1; band <= kBandCount; ++band) {
    // A report that read the band back from the marks in the grid would find none in this column,
    // yet band 4 is expected below.
    window.WriteCell(Grid::StringGridPSE, band, 1, " ");
  }
  // Item 2 was answered 4. A report scoring the current answers would show 1 for the item, and 29
  // instead of 32 for scale 1.
  Answer(Assessment::SE, 2, 1, window);
  SEPINT[1] = 0;
  const ProfileReport report = BuildProfileReport(profile, "heute");
  EXPECT_EQ(report.scales[1].seBand, 4);
  EXPECT_EQ(report.scales[1].seSum, "32");
  EXPECT_EQ(report.items[2].seValue, 4);
}

// A person of a table is printed from plain values, without the window's tables: the same
// figures as the window's computation of the same answers.
TEST_F(ProfileReportTest, PlainComputationGivesTheWindowsReport) {
  // This report has to be built before ResetGlobals below, since it depends on the norms and
  // labels in the globals.
  const ProfileReport fromWindow = ExampleReport();
  AnswerValues se;
  AnswerValues fe;
  for (int item = 1; item <= kItemCount; ++item) {
    se[item] = kExampleSEAnswers[static_cast<std::size_t>(item - 1)];
    fe[item] = kExampleFEAnswers[static_cast<std::size_t>(item - 1)];
  }
  // The norms and labels are taken from the globals before the reset. After it the second report
  // can only get its figures from what is passed in, so a hidden use of a global would show as a
  // difference.
  const NormRows seNorms = SENORM;
  const NormRows feNorms = FENORM;
  const ReportLabels labels{ITEMTEXTE, SKALENNAMEN};
  ResetGlobals();
  const ProfileReport plain =
      BuildProfileReport(ProfileOf(se, fe, seNorms, feNorms), labels, {}, '.', "heute");
  EXPECT_EQ(plain.correlation, fromWindow.correlation);
  EXPECT_EQ(plain.agreement, fromWindow.agreement);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(plain.scales[scale].name, fromWindow.scales[scale].name);
    EXPECT_EQ(plain.scales[scale].seBand, fromWindow.scales[scale].seBand);
    EXPECT_EQ(plain.scales[scale].feBand, fromWindow.scales[scale].feBand);
    EXPECT_EQ(plain.scales[scale].feMean, fromWindow.scales[scale].feMean);
  }
  for (int item = 1; item <= kItemCount; ++item) {
    EXPECT_EQ(plain.items[item].wording, fromWindow.items[item].wording);
    EXPECT_EQ(plain.items[item].feValue, fromWindow.items[item].feValue);
  }
}

// Shared by the suites for r and for r_means. With feEqualToo false only the self-assessment has
// equal figures, and with true both sheets have; the note has to name the right one.
struct UndefinedCase {
  const char* name;
  bool feEqualToo;
  std::string note;
};

void PrintTo(const UndefinedCase& undefinedCase, std::ostream* out) {
  *out << undefinedCase.name;
}

class UndefinedCorrelationTest : public testing::TestWithParam<UndefinedCase> {};

// Six equal sums: no correlation, but a report that says why instead of none.
TEST_P(UndefinedCorrelationTest, IsADashWithItsReason) {
  AnswerValues se;
  AnswerValues fe;
  for (int item = 1; item <= kItemCount; ++item) {
    const auto index = static_cast<std::size_t>(item - 1);
    se[item] = kEqualScaleSums[index];
    // In the first case the FE sheet keeps the example answers, whose sums differ. One sheet with
    // equal sums is enough to leave r undefined, because its variance is 0 and r divides by it.
    fe[item] = GetParam().feEqualToo ? kEqualScaleSums[index] : kExampleFEAnswers[index];
  }
  const ProfileResult profile = ProfileOf(se, fe, {}, {});
  ASSERT_FALSE(profile.correlation.has_value());
  // The profile carries the technical message, while the report shows a dash and puts a readable
  // German reason beside it.
  EXPECT_EQ(profile.correlationError, "Invalid floating point operation");
  const ProfileReport report = BuildProfileReport(profile, {}, {}, '.', "heute");
  EXPECT_EQ(report.correlation, "\u2013");
  EXPECT_EQ(report.correlationNote, GetParam().note);
  // Agreement compares item by item and does not depend on the sums varying, so it keeps its
  // value. Two identical sheets give 100.
  EXPECT_EQ(report.agreement, GetParam().feEqualToo ? "100" : profile.agreementText);
}

// The last argument names each case after its name field. GoogleTest accepts only letters, digits
// and underscores there, and the names have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Sheets, UndefinedCorrelationTest,
    testing::Values(
        UndefinedCase{"SelfAssessment", false,
                      "nicht berechenbar: die sechs Skalensummen der Selbsteinsch\u00e4tzung "
                      "sind gleich"},
        UndefinedCase{"Both", true,
                      "nicht berechenbar: die sechs Skalensummen beider Einsch\u00e4tzungen "
                      "sind jeweils gleich"}),
    [](const testing::TestParamInfo<UndefinedCase>& info) { return info.param.name; });

class UndefinedMeansCorrelationTest : public testing::TestWithParam<UndefinedCase> {};

// Six equal scale means (every answer 2): r_means is a dash with its reason, r has its value.
TEST_P(UndefinedMeansCorrelationTest, IsADashWithItsReason) {
  AnswerValues se;
  AnswerValues fe;
  for (int item = 1; item <= kItemCount; ++item) {
    se[item] = 2;
    // With twos throughout, each scale mean is 2, but the sums still differ because the scales
    // have 10, 10, 10, 8, 11 and 8 items: 20, 20, 20, 16, 22, 16. That is why r exists here and
    // r_means does not.
    fe[item] = GetParam().feEqualToo ? 2 : kExampleFEAnswers[static_cast<std::size_t>(item - 1)];
  }
  const ProfileResult profile = ProfileOf(se, fe, {}, {});
  ASSERT_TRUE(profile.correlation.has_value());
  ASSERT_FALSE(profile.meansCorrelation.has_value());
  EXPECT_EQ(profile.meansCorrelationError, "Invalid floating point operation");
  const ProfileReport report = BuildProfileReport(profile, {}, {}, '.', "heute");
  EXPECT_EQ(report.correlationNote, "");
  EXPECT_EQ(report.meansCorrelation, "\u2013");
  EXPECT_EQ(report.meansCorrelationNote, GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, UndefinedMeansCorrelationTest,
    testing::Values(
        UndefinedCase{"SelfAssessment", false,
                      "nicht berechenbar: die sechs Skalenmittel der Selbsteinsch\u00e4tzung "
                      "sind gleich"},
        UndefinedCase{"Both", true,
                      "nicht berechenbar: die sechs Skalenmittel beider Einsch\u00e4tzungen "
                      "sind jeweils gleich"}),
    [](const testing::TestParamInfo<UndefinedCase>& info) { return info.param.name; });

TEST_F(ProfileReportTest, DefinedCorrelationHasNoNote) {
  EXPECT_EQ(ExampleReport().correlationNote, "");
}

// The norm file keeps every digit; the printed profile shows at most two decimals.
TEST_F(ProfileReportTest, NormsWithAtMostTwoDecimals) {
  // Called for what it leaves in the globals and the window, and its result is dropped. The two
  // norms are replaced afterwards, so thresholds and profile are computed again before the report
  // is built.
  ComputeExample();
  SetNorm(Assessment::SE, 1, NormKind::Mean, 30.166666666666668);
  SetNorm(Assessment::FE, 2, NormKind::Deviation, 3.600925806881706);
  DeriveNormTables();
  const ProfileReport report = BuildProfileReport(TabSheetProfilEnter(window), "heute");
  // 30.1666... is rounded up to 30.17, not cut off at 30.16. 3.6009... rounds to 3.60 and loses
  // its trailing zero.
  EXPECT_EQ(report.scales[1].seMean, "30.17");
  EXPECT_EQ(report.scales[2].feDeviation, "3.6");
}

TEST_F(ProfileReportTest, NormsWithTheCurrentDecimalSymbol) {
  const ProfileResult profile = ComputeExample();
  // Set after the computation and still effective, because numbers become text only when the
  // report is built. A whole number such as 25 has no symbol to replace.
  NUMBERSYMBOLS.decimal = ',';
  const ProfileReport report = BuildProfileReport(profile, "heute");
  EXPECT_EQ(report.scales[1].seMean, "28,5");
  EXPECT_EQ(report.scales[6].seDeviation, "3,25");
  EXPECT_EQ(report.scales[2].feMean, "25");
}

TEST_F(ProfileReportTest, ScaleWithoutANameIsNumbered) {
  const ProfileResult profile = ComputeExample();
  // An empty name falls back to the scale's number. Scale 5 is checked as well, to show that its
  // stored name is unaffected.
  SKALENNAMEN[4] = "";
  const ProfileReport report = BuildProfileReport(profile, "heute");
  EXPECT_EQ(report.scales[4].name, "Skala 4");
  EXPECT_EQ(report.scales[5].name, "Skalenname 5");
}

// FE answers to the first three items and the sentence expected from them. The SE value is 2
// throughout, so an FE value of 1 or 3 is one step away and 4 is two.
struct SummaryCase {
  const char* name;
  // FE value of items 1..3; every other item is answered 2 on both sheets.
  std::array<std::int32_t, 3> feValues;
  std::string summary;
};

void PrintTo(const SummaryCase& summaryCase, std::ostream* out) {
  *out << summaryCase.name;
}

class SummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTest, CountsTheDifferingItems) {
  ProfileReport report;
  for (int item = 1; item <= kItemCount; ++item) {
    // The report is filled by hand with just the two answers of each item, which is all the
    // summary needs. The wording stays empty.
    report.items[item] = {"", 2, item <= 3 ? GetParam().feValues[item - 1] : 2};
  }
  EXPECT_EQ(DifferenceSummaryOf(report), GetParam().summary);
}

// The values {4, 3, 4} differ from 2 by 2, 1 and 2 steps: three items differ, two of them by two
// or more. Without any difference the sentence ends after the count and does not point to the
// table.
INSTANTIATE_TEST_SUITE_P(
    Differences, SummaryTest,
    testing::Values(
        SummaryCase{"None", {2, 2, 2}, "Unterschiedlich beantwortet: 0 von 36 Items."},
        SummaryCase{"AllByOneStep",
                    {1, 3, 2},
                    "Unterschiedlich beantwortet: 2 von 36 Items, alle um eine Stufe; markiert in "
                    "der Tabelle \u201EItems im Vergleich\u201C ab Seite 2."},
        SummaryCase{"SomeFarApart",
                    {4, 3, 4},
                    "Unterschiedlich beantwortet: 3 von 36 Items, davon 2 um zwei oder mehr "
                    "Stufen; markiert in der Tabelle \u201EItems im Vergleich\u201C ab Seite 2."}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

// The item numbers 1 to 36 in ascending order, the form in which the gaps of a sheet are listed.
std::vector<int> AllItems() {
  std::vector<int> items(kItemCount);
  std::iota(items.begin(), items.end(), 1);
  return items;
}

// What the printed profile says when it is not a finished one.
TEST_F(ProfileReportTest, StartUpSheetListsEveryItemAndTheMissingNorms) {
  // Preset leaves all items of both sheets unanswered, and no norms have been stored in this test,
  // so each kind of gap appears at once.
  Preset();
  const ProfileReport report = BuildProfileReport(TabSheetProfilEnter(window), "heute");
  for (const ReportSheetGaps& gaps : {report.seGaps, report.feGaps}) {
    EXPECT_EQ(gaps.unansweredItems, AllItems());
    EXPECT_TRUE(gaps.withoutNorms);
  }
  // Unanswered items get one note per sheet, even when both lists are the same. Missing norms of
  // both sheets are joined in a single note, which comes last.
  EXPECT_EQ(IncompletenessNotesOf(report),
            (std::vector<std::string>{"Ohne Antwort (Selbsteinsch\u00e4tzung): Items 1\u201336",
                                      "Ohne Antwort (Fremdeinsch\u00e4tzung): Items 1\u201336",
                                      "B\u00e4nder ohne Normtabelle (Selbsteinsch\u00e4tzung und "
                                      "Fremdeinsch\u00e4tzung)"}));
}

TEST_F(ProfileReportTest, CompleteProfileWithNormsHasNoNote) {
  const ProfileReport report = ExampleReport();
  EXPECT_EQ(report.seGaps.unansweredItems, std::vector<int>{});
  EXPECT_EQ(report.feGaps.unansweredItems, std::vector<int>{});
  EXPECT_FALSE(report.seGaps.withoutNorms);
  EXPECT_FALSE(report.feGaps.withoutNorms);
  EXPECT_EQ(IncompletenessNotesOf(report), std::vector<std::string>{});
}

TEST_F(ProfileReportTest, ItemsLeftUnansweredAreListedPerSheet) {
  StoreExampleNorms();
  DeriveNormTables();
  // Preset has to run before the answers are given, since it marks items as unanswered. The norms
  // stored before it survive, as no note about missing norms is expected below.
  Preset();
  for (int item = 1; item <= kItemCount; ++item) {
    const auto index = static_cast<std::size_t>(item - 1);
    // The two sheets have different gaps, so a mix-up of the sheets would show. Two items need the
    // plural "Items", a single one "Item".
    if (item != 3 && item != 17) {
      Answer(Assessment::SE, item, kExampleSEAnswers[index], window);
    }
    if (item != 5) {
      Answer(Assessment::FE, item, kExampleFEAnswers[index], window);
    }
  }
  const ProfileReport report = BuildProfileReport(TabSheetProfilEnter(window), "heute");
  EXPECT_EQ(IncompletenessNotesOf(report),
            (std::vector<std::string>{"Ohne Antwort (Selbsteinsch\u00e4tzung): Items 3, 17",
                                      "Ohne Antwort (Fremdeinsch\u00e4tzung): Item 5"}));
  // Scored with the value they kept: the start-up preset.
  EXPECT_EQ(report.items[3].seValue, 2);
  EXPECT_EQ(report.items[5].feValue, 2);
}

// A norm file that stops before the thresholds are derived leaves means and deviations, but
// every threshold 0: the bands were still placed without norms.
TEST_F(ProfileReportTest, NormsWithoutThresholdsCountAsNoNorms) {
  // DeriveNormTables is left out on purpose. The mean still shows as 28.5 in the report, so it is
  // the thresholds, not the means, that decide whether a sheet counts as having norms.
  StoreExampleNorms();
  NewProfile(window);
  const ProfileReport report = BuildProfileReport(TabSheetProfilEnter(window), "heute");
  EXPECT_EQ(report.scales[1].seMean, "28.5");
  EXPECT_EQ(IncompletenessNotesOf(report),
            std::vector<std::string>{"B\u00e4nder ohne Normtabelle (Selbsteinsch\u00e4tzung und "
                                     "Fremdeinsch\u00e4tzung)"});
}

// Gaps of both sheets set directly, for combinations in which only one sheet lacks something. An
// empty ReportSheetGaps stands for a complete sheet with norms.
struct NotesCase {
  const char* name;
  ReportSheetGaps se;
  ReportSheetGaps fe;
  std::vector<std::string> notes;
};

void PrintTo(const NotesCase& notesCase, std::ostream* out) {
  *out << notesCase.name;
}

class NotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(NotesTest, SayWhatIsMissing) {
  ProfileReport report;
  report.seGaps = GetParam().se;
  report.feGaps = GetParam().fe;
  EXPECT_EQ(IncompletenessNotesOf(report), GetParam().notes);
}

// The last case fixes the order of the notes: unanswered items come before missing norms, even
// when they belong to different sheets.
INSTANTIATE_TEST_SUITE_P(
    Gaps, NotesTest,
    testing::Values(NotesCase{"None", {}, {}, {}},
                    NotesCase{"OneItem",
                              {{36}, false},
                              {},
                              {"Ohne Antwort (Selbsteinsch\u00e4tzung): Item 36"}},
                    NotesCase{"SelfAssessmentNorms",
                              {{}, true},
                              {},
                              {"B\u00e4nder ohne Normtabelle (Selbsteinsch\u00e4tzung)"}},
                    NotesCase{"ExternalAssessmentNormsAfterItems",
                              {{1, 2, 3, 4}, false},
                              {{}, true},
                              {"Ohne Antwort (Selbsteinsch\u00e4tzung): Items 1\u20134",
                               "B\u00e4nder ohne Normtabelle (Fremdeinsch\u00e4tzung)"}}),
    [](const testing::TestParamInfo<NotesCase>& info) { return info.param.name; });

// Ascending item numbers and the text they are shortened to.
struct ItemListCase {
  std::vector<int> items;
  std::string text;
};

void PrintTo(const ItemListCase& listCase, std::ostream* out) {
  *out << listCase.text;
}

class ItemListTest : public testing::TestWithParam<ItemListCase> {};

TEST_P(ItemListTest, RunsOfThreeOrMoreAreRanges) {
  EXPECT_EQ(ItemListText(GetParam().items), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ItemListTest,
    testing::Values(
        ItemListCase{{}, ""}, ItemListCase{{7}, "7"}, ItemListCase{{3, 17}, "3, 17"},
        ItemListCase{{3, 4}, "3, 4"}, ItemListCase{{3, 4, 5}, "3\u20135"},
        ItemListCase{AllItems(), "1\u201336"},
        ItemListCase{{1, 2, 3, 5, 7, 8, 10, 11, 12, 13, 36}, "1\u20133, 5, 7, 8, 10\u201313, 36"},
        ItemListCase{{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35},
                     "1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, "
                     "35"}));

// The answers and the norms each have an optional source, and the line has a wording for either
// being absent.
struct SourcesCase {
  const char* name;
  ReportSources sources;
  std::string line;
};

void PrintTo(const SourcesCase& sourcesCase, std::ostream* out) {
  *out << sourcesCase.name;
}

class SourcesLineTest : public testing::TestWithParam<SourcesCase> {};

TEST_P(SourcesLineTest, NamesTheFilesOrSaysThereWereNone) {
  ProfileReport report;
  report.sources = GetParam().sources;
  EXPECT_EQ(SourcesLineOf(report), GetParam().line);
}

// A source that is a profile file has no table rows and no id.
AnswerSource ProfileFile(const char* name) {
  return {.profileFile = name, .rows = {}, .id = {}};
}

// One table row gives "Tabelle" without a sheet mark. Two rows give "Tabellen", the first marked
// SE and the second FE, so their order in the source matters.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourcesLineTest,
    testing::Values(
        SourcesCase{"Both",
                    {ProfileFile("profil.txt"), "normen.txt"},
                    "Profildatei: profil.txt, Normtabelle: normen.txt"},
        SourcesCase{"NoProfileFile",
                    {std::nullopt, "normen.txt"},
                    "Profil nicht aus einer Datei, Normtabelle: normen.txt"},
        SourcesCase{"NoNormFile",
                    {ProfileFile("profil.txt"), std::nullopt},
                    "Profildatei: profil.txt, ohne Normtabelle"},
        SourcesCase{"Neither",
                    {std::nullopt, std::nullopt},
                    "Profil nicht aus einer Datei, ohne Normtabelle"},
        SourcesCase{"RowOfATable",
                    {AnswerSource{std::nullopt, {{"umfrage.csv", 17}}, "P017"}, "normen.txt"},
                    "Tabelle: umfrage.csv, Zeile 17, Kennung P017, Normtabelle: normen.txt"},
        SourcesCase{"RowsOfTwoForms",
                    {AnswerSource{std::nullopt, {{"selbst.csv", 2}, {"fremd.csv", 5}}, "T01"},
                     std::nullopt},
                    "Tabellen: selbst.csv, Zeile 2 (SE) und fremd.csv, Zeile 5 (FE), Kennung "
                    "T01, ohne Normtabelle"}),
    [](const testing::TestParamInfo<SourcesCase>& info) { return info.param.name; });

TEST_F(ProfileReportTest, SourcesAreTheFilesTheProfileComesFrom) {
  const ProfileResult profile = ComputeExample();
  // The same profile is reported four times with different lines: the sources are looked up when
  // the report is built and are not part of the computed result.
  EXPECT_EQ(SourcesLineOf(BuildProfileReport(profile, "heute")),
            "Profil nicht aus einer Datei, ohne Normtabelle");
  // Both are full paths, but only the file names may appear in the line.
  NORMDATEI = "/daten/normen-2026.txt";
  NoteProfileFile("/daten/profile/p017.txt");
  EXPECT_EQ(SourcesLineOf(BuildProfileReport(profile, "heute")),
            "Profildatei: p017.txt, Normtabelle: normen-2026.txt");
  // The newer source replaces the profile file noted before, so the line never names both. The
  // norm file is independent of it and stays.
  NoteAnswerSource({std::nullopt, {{"umfrage.csv", 4}}, "T03"});
  EXPECT_EQ(SourcesLineOf(BuildProfileReport(profile, "heute")),
            "Tabelle: umfrage.csv, Zeile 4, Kennung T03, Normtabelle: normen-2026.txt");
  // An answer changed since: the row is no longer where these answers come from.
  Answer(Assessment::FE, 7, 1, window);
  EXPECT_EQ(SourcesLineOf(BuildProfileReport(profile, "heute")),
            "Profil nicht aus einer Datei, Normtabelle: normen-2026.txt");
}

// The legend runs from the highest value to the lowest and has to name all four.
TEST(AnswerValueLegendTest, NamesEveryValue) {
  EXPECT_EQ(AnswerValueLegend(),
            "Werte: 4 = Trifft voll zu, 3 = Trifft zu, 2 = Trifft teilweise zu, 1 = Trifft nicht "
            "zu");
}

}  // namespace
