/*
 * Enters the profile sheet through TabSheetProfilEnter and checks what it leaves in the global
 * sums, means and correlation and in the window's grids and fields. Each test sets up answers, and
 * norms where bands matter, before the entry. The expectations fix the order of the computation:
 * item values, sums and bands of SE, then those of FE, then the correlation, then the agreement.
 * An invalid number ends the run where it arises, so earlier results stay and later ones are not
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/profile.h"
#include "model/tiral_error.h"
#include "support/answer_sets.h"
#include "support/answering.h"
#include "support/error_message.h"
#include "support/fresh_state.h"

namespace {

// The grid column (band) of the X in a profile row, or 0 when there is none.
int MarkedBand(const RecordingWindow& window, Grid grid, int scale) {
  for (int band = 1; band <= 5; ++band) {
    if (window.Cell(grid, band, scale) == "X") {
      return band;
    }
  }
  return 0;
}

using ProfileTest = FreshState;

// Both sheets hold the same answers, so r is 1. The means follow from the sums: 20 + 20 + 20 + 16
// + 22 + 16 = 114, and 114 / 6 = 19.
TEST_F(ProfileTest, PresetAnswersScoreAsIdenticalProfiles) {
  Preset();
  TabSheetProfilEnter(window);
  const ScaleSums expected{{20, 20, 20, 16, 22, 16}};
  EXPECT_EQ(SEPINT, expected);
  EXPECT_EQ(FEPINT, expected);
  EXPECT_DOUBLE_EQ(SEPMITTEL, 19.0);
  EXPECT_DOUBLE_EQ(FEPMITTEL, 19.0);
  EXPECT_EQ(window.Field(ResultField::Korrelation), "1.00");
  EXPECT_EQ(window.Field(ResultField::UebereinstimmungSEFE), "100");
  EXPECT_EQ(UEBEREINSTIMMENDESEFE, 100);
  for (int scale = 1; scale <= 6; ++scale) {
    // No norms loaded: every threshold is 0, so every sum lands in band 5.
    EXPECT_EQ(MarkedBand(window, Grid::StringGridPSE, scale), 5);
    EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, scale), 5);
    EXPECT_EQ(window.Cell(Grid::StringGridPSE, 1, scale), " ");
  }
  // Without marks the per-item table is left alone.
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 2, 1), "");
}

// Items never passed to Answer carry a mark as well, so item 2 returns from 3 to 2. Item 1 counts
// in scales 1 and 5: raised from 2 to 4, it gives 20 + 2 = 22 and 22 + 2 = 24. Item 36 lowered to
// 1 takes scale 4 from 16 to 15.
TEST_F(ProfileTest, ValuesComeBackFromTheMarks) {
  NewProfile(window);
  Answer(Assessment::SE, 1, 4, window);
  Answer(Assessment::FE, 36, 1, window);
  SEINT[1] = 1;  // disagrees with its mark: the mark wins
  SEINT[2] = 3;
  TabSheetProfilEnter(window);
  EXPECT_EQ(SEINT[1], 4);
  EXPECT_EQ(SEINT[2], 2);
  // The row is the item; column 2 holds the SE answer and column 3 the FE answer.
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 2, 1), "4");
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 3, 36), "1");
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 3, 1), "2");
  EXPECT_EQ(SEPINT[1], 22);
  EXPECT_EQ(SEPINT[5], 24);
  EXPECT_EQ(FEPINT[4], 15);
}

// Preset leaves the items without marks, so nothing overwrites the 4 set here: item 29 adds 2 to
// the 16 of scale 4.
TEST_F(ProfileTest, ItemWithoutMarkIsScoredWithItsValue) {
  Preset();
  SEINT[29] = 4;
  TabSheetProfilEnter(window);
  EXPECT_EQ(SEPINT[4], 18);
}

struct AgreementCase {
  const char* name;
  int differingItems;
  const char* expected;
};

class AgreementTest : public FreshStateWithParam<AgreementCase> {};

TEST_P(AgreementTest, CountsIdenticalAnswers) {
  NewProfile(window);
  // Both sheets start with equal answers, and each FE item set to 4 lowers the agreement. The
  // percentage is rounded, not cut: with 35 items changed, 1 of 36 is 2.78 and shows as 3.
  for (int item = 36; item > 36 - GetParam().differingItems; --item) {
    Answer(Assessment::FE, item, 4, window);
  }
  TabSheetProfilEnter(window);
  EXPECT_EQ(window.Field(ResultField::UebereinstimmungSEFE), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Items, AgreementTest,
                         testing::Values(AgreementCase{"OneDiffers", 1, "97"},
                                         AgreementCase{"TwoDiffer", 2, "94"},
                                         AgreementCase{"HalfDiffer", 18, "50"},
                                         AgreementCase{"AllButOneDiffer", 35, "3"}),
                         [](const auto& info) { return info.param.name; });

// Items 1 to 8 all count in scale 1, five of them also in scale 5 and three in scale 6, so those
// sums move too. On scale 1, SE gains 2 per item, 20 + 16 = 36, and FE loses 1, 20 - 8 = 12.
TEST_F(ProfileTest, OppositeProfilesCorrelateNegatively) {
  NewProfile(window);
  // SE high on scale 1, FE low there; the rest as preset.
  for (int item = 1; item <= 8; ++item) {
    Answer(Assessment::SE, item, 4, window);
    Answer(Assessment::FE, item, 1, window);
  }
  TabSheetProfilEnter(window);
  // SE sums 36, 20, 20, 16, 32, 22; FE sums 12, 20, 20, 16, 17, 13.
  const double expected = -0.5022272946195061;
  EXPECT_NEAR(CORR, expected, 1e-12);
  EXPECT_EQ(window.Field(ResultField::Korrelation), "-0.50");
}

struct BandCase {
  const char* name;
  double mean;
  double deviation;
  int band;
};

class BandTest : public FreshStateWithParam<BandCase> {};

// The bands meet at mean - 2s, mean - s, mean and mean + s, and a sum equal to a limit belongs to
// the band above it. With mean 30 and deviation 5 the lowest limit is 20, so 20 is in band 2; with
// deviation 4 it is 22, so 20 is in band 1. With deviation 0 the limits coincide, which leaves
// bands 1 and 5.
TEST_P(BandTest, SumOfTwentyLandsInBand) {
  Preset();  // scale 1 sums to 20 on both sheets
  SetNorm(Assessment::SE, 1, NormKind::Mean, GetParam().mean);
  SetNorm(Assessment::SE, 1, NormKind::Deviation, GetParam().deviation);
  SetNorm(Assessment::FE, 1, NormKind::Mean, GetParam().mean);
  SetNorm(Assessment::FE, 1, NormKind::Deviation, GetParam().deviation);
  DeriveAndShow(window);
  TabSheetProfilEnter(window);
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPSE, 1), GetParam().band);
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, 1), GetParam().band);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, BandTest,
                         testing::Values(BandCase{"BelowTwoDeviations", 30.0, 4.0, 1},
                                         BandCase{"AtTwoDeviationsBelow", 30.0, 5.0, 2},
                                         BandCase{"BelowOneDeviation", 24.0, 3.0, 2},
                                         BandCase{"AtOneDeviationBelow", 25.0, 5.0, 3},
                                         BandCase{"AtMean", 20.0, 5.0, 4},
                                         BandCase{"AtOneDeviationAbove", 15.0, 5.0, 5},
                                         BandCase{"AboveTwoDeviations", 10.0, 2.0, 5},
                                         BandCase{"ZeroDeviationAtMean", 20.0, 0.0, 5},
                                         BandCase{"ZeroDeviationBelowMean", 21.0, 0.0, 1}),
                         [](const auto& info) { return info.param.name; });

// Equal sums have no variance, so r would be a division by zero and the computation ends there.
// The agreement comes after r and is therefore not written either.
TEST_F(ProfileTest, EqualSumsStopAtTheCorrelationAndKeepTheFields) {
  NewProfile(window);
  for (int item = 1; item <= 36; ++item) {
    Answer(Assessment::SE, item, kEqualScaleSums[static_cast<std::size_t>(item - 1)], window);
  }
  // Texts put in beforehand show that the fields are left as they were, not merely empty.
  window.WriteField(ResultField::Korrelation, "0.0");
  window.WriteField(ResultField::UebereinstimmungSEFE, "0");
  EXPECT_FAILS_WITH(TabSheetProfilEnter(window), "Invalid floating point operation");
  EXPECT_EQ(window.Field(ResultField::Korrelation), "0.0");
  EXPECT_EQ(window.Field(ResultField::UebereinstimmungSEFE), "0");
  // Steps before the correlation stand.
  EXPECT_EQ(SEPINT, (ScaleSums{{22, 22, 22, 22, 22, 22}}));
  EXPECT_DOUBLE_EQ(SEPMITTEL, 22.0);
  EXPECT_DOUBLE_EQ(FEPMITTEL, 19.0);
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, 6), 5);
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 2, 3), "4");
}

TEST_F(ProfileTest, NotANumberThresholdStopsInTheBandStep) {
  NewProfile(window);
  SetNorm(Assessment::FE, 2, NormKind::Mean, std::nan(""));
  SetNorm(Assessment::FE, 2, NormKind::Deviation, 1.0);
  DeriveAndShow(window);
  EXPECT_FAILS_WITH(TabSheetProfilEnter(window), "Invalid floating point operation");
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPSE, 6), 5);
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, 1), 5);
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, 2), 0);
  EXPECT_EQ(window.Field(ResultField::Korrelation), "");
}

// A threshold that is not a number stops the computation in the band step of its sheet: what
// came before it is shown, nothing after it.
struct StopCase {
  const char* name;
  Assessment assessment;
  int scale;
};

class BandStopTest : public FreshStateWithParam<StopCase> {};

TEST_P(BandStopTest, LeavesWhatCameBeforeTheStop) {
  const StopCase& stop = GetParam();
  NewProfile(window);
  Answer(Assessment::SE, 1, 4, window);
  Answer(Assessment::FE, 1, 1, window);
  SetNorm(stop.assessment, stop.scale, NormKind::Deviation, std::nan(""));
  DeriveAndShow(window);
  // Cells written during the setup are dropped, so that those found below come from the entry
  // alone.
  window.cells.clear();
  EXPECT_FAILS_WITH(TabSheetProfilEnter(window), "Invalid floating point operation");

  const bool seStopped = stop.assessment == Assessment::SE;
  const Grid stoppedGrid = seStopped ? Grid::StringGridPSE : Grid::StringGridPFE;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // For a stop at scale 4, scales 1 to 3 have an X, row 4 is blank without one, and rows 5 and 6
    // stay empty strings.
    const bool placed = scale < stop.scale;
    EXPECT_EQ(MarkedBand(window, stoppedGrid, scale) != 0, placed) << scale;
    // The stopped row is blanked before its band is sought; later rows are not touched.
    EXPECT_EQ(window.Cell(stoppedGrid, 1, scale), scale <= stop.scale ? " " : "") << scale;
  }
  // SE is computed and shown before FE.
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 2, 1), "4");
  // The item column of a sheet is filled before its bands are sought, so FE's is there even when
  // FE stops at scale 1.
  EXPECT_EQ(window.Cell(Grid::StringGridPSEFE, 3, 1), seStopped ? "" : "1");
  EXPECT_EQ(MarkedBand(window, Grid::StringGridPSE, 6) != 0, !seStopped);
  if (seStopped) {
    EXPECT_EQ(MarkedBand(window, Grid::StringGridPFE, 1), 0);
  }
  EXPECT_EQ(window.Field(ResultField::Korrelation), "");
  EXPECT_EQ(window.Field(ResultField::UebereinstimmungSEFE), "");
}

INSTANTIATE_TEST_SUITE_P(Sheets, BandStopTest,
                         testing::Values(StopCase{"SelfFirstScale", Assessment::SE, 1},
                                         StopCase{"SelfFourthScale", Assessment::SE, 4},
                                         StopCase{"ExternalFirstScale", Assessment::FE, 1},
                                         StopCase{"ExternalLastScale", Assessment::FE, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second entry must form its sums afresh and not add to the first. The correlation is compared
// exactly, since the same steps on the same answers give the same bits.
TEST_F(ProfileTest, RepeatedRunsGiveTheSameResult) {
  NewProfile(window);
  Answer(Assessment::SE, 4, 1, window);
  Answer(Assessment::FE, 20, 4, window);
  TabSheetProfilEnter(window);
  const auto first = window.cells;
  const double correlation = CORR;
  TabSheetProfilEnter(window);
  EXPECT_EQ(window.cells, first);
  EXPECT_EQ(CORR, correlation);
}

}  // namespace
