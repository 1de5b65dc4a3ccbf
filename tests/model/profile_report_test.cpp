#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/profile.h"
#include "model/profile_report.h"
#include "support/answer_sets.h"
#include "support/fresh_state.h"

// What the printed profile says, from a computed profile and the labels the window shows.
namespace {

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

class ProfileReportTest : public FreshState {
 protected:
  // The example profile, scored by the window's computation with names and wordings shown.
  ProfileResult ComputeExample() {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        const int row = scale - 1 + (assessment == Assessment::FE ? kScaleCount : 0);
        const NormPair& norm = kExampleNorms.at(static_cast<std::size_t>(row));
        SetNorm(assessment, scale, NormKind::Mean, norm.mean);
        SetNorm(assessment, scale, NormKind::Deviation, norm.deviation);
      }
      window.WriteCell(Grid::StringGridPSE, 0, scale, "Skalenname " + std::to_string(scale));
    }
    DeriveNormTables();
    for (int item = 1; item <= kItemCount; ++item) {
      const auto index = static_cast<std::size_t>(item - 1);
      AnswerChoice(Assessment::SE, 6 - kExampleSEAnswers[index], item, window);
      AnswerChoice(Assessment::FE, 6 - kExampleFEAnswers[index], item, window);
      window.WriteCell(Grid::StringGridPSEFE, 1, item, "Wortlaut " + std::to_string(item));
    }
    return TabSheetProfilEnter(window);
  }

  ProfileReport ExampleReport() { return BuildProfileReport(ComputeExample(), window, "heute"); }
};

struct ScaleRowCase {
  int scale;
  ReportScale row;
};

void PrintTo(const ScaleRowCase& rowCase, std::ostream* out) {
  *out << "scale " << rowCase.scale;
}

class ScaleRowTest : public ProfileReportTest, public testing::WithParamInterface<ScaleRowCase> {};

TEST_P(ScaleRowTest, ShowsTheComputedFiguresAndTheirNorms) {
  const ProfileReport report = ExampleReport();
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

ScaleRowCase Row(int scale, std::int32_t seSum, int seBand, const char* seMean,
                 const char* seDeviation, std::int32_t feSum, int feBand, const char* feMean,
                 const char* feDeviation) {
  return {scale,
          {"Skalenname " + std::to_string(scale), seSum, feSum, seBand, feBand, seMean, seDeviation,
           feMean, feDeviation}};
}

INSTANTIATE_TEST_SUITE_P(Example, ScaleRowTest,
                         testing::Values(Row(1, 32, 4, "28.5", "4.5", 30, 4, "27.5", "4.5"),
                                         Row(2, 25, 3, "26.5", "4", 26, 4, "25", "3.5"),
                                         Row(3, 36, 5, "30", "4.5", 37, 5, "29.5", "4"),
                                         Row(4, 13, 2, "19.5", "3.5", 18, 4, "17", "3.5"),
                                         Row(5, 34, 4, "31.5", "5", 34, 4, "30.5", "5"),
                                         Row(6, 22, 3, "23.5", "3.25", 21, 4, "20.5", "3")));

TEST_F(ProfileReportTest, ComparisonIsTheTextOfTheResultFields) {
  const ProfileReport report = ExampleReport();
  EXPECT_EQ(report.correlation, "0.97");
  EXPECT_EQ(report.agreement, "83");
  EXPECT_EQ(report.createdAt, "heute");
}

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
    window.WriteCell(Grid::StringGridPSE, band, 1, " ");
  }
  AnswerChoice(Assessment::SE, 6 - 1, 2, window);
  SEPINT[1] = 0;
  const ProfileReport report = BuildProfileReport(profile, window, "heute");
  EXPECT_EQ(report.scales[1].seBand, 4);
  EXPECT_EQ(report.scales[1].seSum, 32);
  EXPECT_EQ(report.items[2].seValue, 4);
}

TEST_F(ProfileReportTest, NormsWithTheCurrentDecimalSymbol) {
  const ProfileResult profile = ComputeExample();
  NUMBERSYMBOLS.decimal = ',';
  const ProfileReport report = BuildProfileReport(profile, window, "heute");
  EXPECT_EQ(report.scales[1].seMean, "28,5");
  EXPECT_EQ(report.scales[6].seDeviation, "3,25");
  EXPECT_EQ(report.scales[2].feMean, "25");
}

TEST_F(ProfileReportTest, ScaleWithoutANameIsNumbered) {
  const ProfileResult profile = ComputeExample();
  window.WriteCell(Grid::StringGridPSE, 0, 4, "");
  // Only the SE profile grid names the scales.
  window.WriteCell(Grid::StringGridPFE, 0, 4, "anderswo");
  const ProfileReport report = BuildProfileReport(profile, window, "heute");
  EXPECT_EQ(report.scales[4].name, "Skala 4");
  EXPECT_EQ(report.scales[5].name, "Skalenname 5");
}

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
    report.items[item] = {"", 2, item <= 3 ? GetParam().feValues[item - 1] : 2};
  }
  EXPECT_EQ(DifferenceSummaryOf(report), GetParam().summary);
}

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

TEST(AnswerValueLegendTest, NamesEveryValue) {
  EXPECT_EQ(AnswerValueLegend(),
            "Werte: 4 = Trifft voll zu, 3 = Trifft zu, 2 = Trifft teilweise zu, 1 = Trifft nicht "
            "zu");
}

}  // namespace
