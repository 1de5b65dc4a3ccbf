/*
 * Loads norm files of up to twelve pairs of mean and deviation, six for SENORM and then six for
 * FENORM, and checks the stored numbers, the derived thresholds and the grid texts. NUMBERSYMBOLS
 * decides how numbers are read and shown, so tests that depend on the locale set it before
 * loading. A load stores values as it reads, and only after the whole file was accepted does it
 * derive thresholds and write the grids. That order explains why a failed load can leave new
 * numbers in the tables but no write in the window.
 */
#include "files/norm_file.h"
#include "files/norm_file_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "model/globals.h"
#include "model/norm_table.h"
#include "model/tiral_error.h"
#include "support/error_message.h"
#include "support/fresh_state.h"
#include "temp_folder.h"
#include "writer_lock.h"

namespace {

using Row = std::vector<std::string>;

// The first symbol is the decimal separator; the second is not accepted inside a number, not even
// as a grouping mark.
constexpr LocaleSymbols kPoint{'.', ','};
constexpr LocaleSymbols kComma{',', '.'};

// Columns 1 to 5 show the mean minus two deviations up to the mean plus two, column 6 the mean and
// column 7 the deviation. Mean 22.5 and deviation 4.5 give 13.5, 18, 22.5, 27, 31.5, 22.5, 4.5.
Row GridRow(const RecordingWindow& window, Grid grid, int row) {
  Row texts;
  for (int column = 1; column <= 7; ++column) {
    texts.push_back(window.Cell(grid, column, row));
  }
  return texts;
}

// Line i of a norm file (0-based) is the mean (even i) or deviation (odd i) of pair i / 2 + 1.
double& StoredNorm(int line) {
  const int pair = line / 2 + 1;
  NormRows& table = pair <= 6 ? SENORM : FENORM;
  return table[pair <= 6 ? pair : pair - 6][line % 2 == 0 ? kMeanColumn : kDeviationColumn];
}

struct LocaleFileCase {
  const char* name;
  const char* fixture;
  LocaleSymbols symbols;
  Row seRow1;
  Row feRow6;
};

void PrintTo(const LocaleFileCase& param, std::ostream* out) {
  *out << param.name;
}

class NormFileLocaleTest : public FreshStateWithParam<LocaleFileCase> {};

TEST_P(NormFileLocaleTest, ReadsAllTwelvePairsAndShowsTheTable) {
  const LocaleFileCase& param = GetParam();
  NUMBERSYMBOLS = param.symbols;
  LoadNormFile(Fixture(param.fixture), window);
  EXPECT_DOUBLE_EQ(SENORM[1][kMeanColumn], 22.5);
  EXPECT_DOUBLE_EQ(SENORM[2][kDeviationColumn], 3.25);
  EXPECT_DOUBLE_EQ(FENORM[1][kMeanColumn], 21.0);
  EXPECT_DOUBLE_EQ(FENORM[6][kDeviationColumn], 3.75);
  // Column 1 of the table holds the lowest threshold: 13 - 2 * 3.75 = 5.5.
  EXPECT_DOUBLE_EQ(FENORM[6][1], 5.5);
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 1), param.seRow1);
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 6), param.feRow6);
  // Both grids are shown in full: 12 rows of 7 columns make 84 writes.
  EXPECT_EQ(window.writes.size(), 84U);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, NormFileLocaleTest,
    testing::Values(LocaleFileCase{"DecimalComma",
                                   "norms_decimal_comma.txt",
                                   kComma,
                                   {"13,5", "18", "22,5", "27", "31,5", "22,5", "4,5"},
                                   {"5,5", "9,25", "13", "16,75", "20,5", "13", "3,75"}},
                    LocaleFileCase{"DecimalPoint",
                                   "norms_decimal_point.txt",
                                   kPoint,
                                   {"13.5", "18", "22.5", "27", "31.5", "22.5", "4.5"},
                                   {"5.5", "9.25", "13", "16.75", "20.5", "13", "3.75"}}),
    [](const testing::TestParamInfo<LocaleFileCase>& info) { return info.param.name; });

using NormFileTest = FreshState;

// Each locale is tried with the other's file. The very first number fails, so the table is still
// all zeros and no cell was written.
TEST_F(NormFileTest, FileOfTheOtherLocaleIsRejectedOnItsFirstLine) {
  NUMBERSYMBOLS = kComma;
  EXPECT_FAILS_WITH(LoadNormFile(Fixture("norms_decimal_point.txt"), window),
                    "\"22.5\" is an invalid float");
  NUMBERSYMBOLS = kPoint;
  EXPECT_FAILS_WITH(LoadNormFile(Fixture("norms_decimal_comma.txt"), window),
                    "\"22,5\" is an invalid float");
  EXPECT_EQ(SENORM, NormRows{});
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(NormFileTest, SelfAssessmentOnlyKeepsTheExternalNormsAndShowsThem) {
  NUMBERSYMBOLS = kComma;
  LoadNormFile(Fixture("norms_decimal_comma.txt"), window);
  const NormRows external = FENORM;
  // Cleared so that the 84 writes counted below belong to the second load alone, which shows the
  // external rows again although its file has none.
  window.writes.clear();

  LoadNormFile(Fixture("norms_se_only.txt"), window);
  EXPECT_DOUBLE_EQ(SENORM[2][kMeanColumn], 28.5);
  EXPECT_EQ(FENORM, external);
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 2),
            (Row{"17,5", "23", "28,5", "34", "39,5", "28,5", "5,5"}));
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 6),
            (Row{"5,5", "9,25", "13", "16,75", "20,5", "13", "3,75"}));
  EXPECT_EQ(window.writes.size(), 84U);
}

// Without earlier norms the external mean and deviation are 0, and so are the five thresholds
// derived from them.
TEST_F(NormFileTest, SelfAssessmentOnlyAtStartShowsZeroExternalRows) {
  NUMBERSYMBOLS = kComma;
  LoadNormFile(Fixture("norms_se_only.txt"), window);
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 1), (Row{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(FENORM, NormRows{});
}

TEST_F(NormFileTest, InfinityAndNotANumberAreStoredAndShown) {
  TempFolder folder;
  // Case and a leading blank do not matter for these words. The four lines fill rows 1 and 2 of
  // SENORM, each with a special mean and an ordinary deviation.
  LoadNormFile(folder.Write("special.txt", CrLfLines({" nan", "1", "-INF", "2"})), window);
  EXPECT_TRUE(std::isnan(SENORM[1][kMeanColumn]));
  EXPECT_TRUE(std::isinf(SENORM[2][kMeanColumn]));
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 6, 1), "Nan");
  // Column 3 is the middle threshold, so a mean that is not a number carries over into what is
  // derived from it.
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 3, 1), "Nan");
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 6, 2), "-Inf");
}

// A file made of goodLines valid lines followed by tail, which holds the fault.
struct FailureCase {
  const char* name;
  int goodLines;     // lines 1..goodLines hold their own line number
  std::string tail;  // what follows them
  std::string message;
  // How many leading lines must be in the tables afterwards. It exceeds goodLines where the tail
  // starts with a valid mean: in OverflowingDeviation the "5" is stored before the deviation
  // fails, so 4 becomes 5.
  int storedLines;
};

void PrintTo(const FailureCase& param, std::ostream* out) {
  *out << param.name;
}

class NormFileFailureTest : public FreshStateWithParam<FailureCase> {};

// What was stored before the failing line stays; thresholds and grids are left alone.
TEST_P(NormFileFailureTest, StopsAndKeepsWhatWasRead) {
  const FailureCase& param = GetParam();
  std::string content;
  for (int line = 1; line <= param.goodLines; ++line) {
    content += std::to_string(line) + "\r\n";
  }
  TempFolder folder;
  const std::string path = folder.Write("norms.txt", content + param.tail);
  EXPECT_FAILS_WITH(LoadNormFile(path, window), param.message);
  for (int line = 0; line < 24; ++line) {
    // Each good line holds its own number, so a value stored in the wrong place shows up here;
    // places not reached must still be 0.
    EXPECT_EQ(StoredNorm(line), line < param.storedLines ? line + 1 : 0.0) << "line " << line + 1;
  }
  // With mean 1 and deviation 2 the lowest threshold would be 1 - 2 * 2 = -3, so the 0 shows that
  // none was derived.
  EXPECT_EQ(SENORM[1][1], 0.0);
  EXPECT_TRUE(window.writes.empty());

  // The file was closed at the error: a writer may lock it now.
  EXPECT_TRUE(WriterLock(path).Held());
}

// A missing line reads as an empty one, hence the message for an empty file and for a mean without
// its deviation. Lines beyond the 24th are still parsed as a pair: "25" and "x" report the bad
// number, and only a valid thirteenth pair reports too many lines. 1E309 lies above the largest
// double, about 1.8E308.
INSTANTIATE_TEST_SUITE_P(
    Files, NormFileFailureTest,
    testing::Values(
        FailureCase{"EmptyFile", 0, "", "\"\" is an invalid float", 0},
        FailureCase{"OddLineCount", 3, "", "\"\" is an invalid float", 3},
        FailureCase{"InvalidDeviationKeepsItsMean", 1, "abc\r\n", "\"abc\" is an invalid float", 1},
        FailureCase{"MessageQuotesTheLineAsRead", 2, " 1 2\t\r\n4\r\n",
                    "\" 1 2\t\" is an invalid float", 2},
        FailureCase{"EmptyLineInside", 6, "\r\n8\r\n", "\"\" is an invalid float", 6},
        FailureCase{"GroupingSymbol", 8, "1,009\r\n10\r\n", "\"1,009\" is an invalid float", 8},
        FailureCase{"OverflowingMean", 4, "1E309\r\n6\r\n", "Floating point overflow", 4},
        FailureCase{"OverflowingDeviation", 4, "5\r\n-1e999\r\n", "Floating point overflow", 5},
        FailureCase{"TrailingEmptyLineAfterAllPairs", 24, "\r\n", "\"\" is an invalid float", 24},
        FailureCase{"InvalidThirteenthPair", 24, "25\r\nx\r\n", "\"x\" is an invalid float", 24},
        FailureCase{"ValidThirteenthPair", 24, "25\r\n26\r\n", "Norm file has more than 24 lines",
                    24}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(NormFileTest, LastLineNeedsNoLineEnd) {
  TempFolder folder;
  std::string content = CrLfLines({"10", "2"});
  // Also mixes line ends: a lone LF ends the third line, after two lines with CR LF.
  content += "12\n3";
  LoadNormFile(folder.Write("norms.txt", content), window);
  EXPECT_DOUBLE_EQ(SENORM[2][kDeviationColumn], 3.0);
  EXPECT_EQ(window.writes.size(), 84U);
}

// Row 1 now comes from the second file (30 - 2 * 6 = 18), while row 2 keeps the first file's pair
// (20 - 2 * 4 = 12).
TEST_F(NormFileTest, SecondFileOverwritesOnlyTheRowsItHolds) {
  TempFolder folder;
  LoadNormFile(folder.Write("first.txt", CrLfLines({"10", "2", "20", "4"})), window);
  LoadNormFile(folder.Write("second.txt", CrLfLines({"30", "6"})), window);
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 1),
            (Row{"18", "24", "30", "36", "42", "30", "6"}));
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 2),
            (Row{"12", "16", "20", "24", "28", "20", "4"}));
}

TEST_F(NormFileTest, FileThatCannotBeOpenedChangesNothing) {
  // A value other than 0 is put in first, so that a table cleared by the failed load would differ
  // from the copy.
  SetNorm(Assessment::FE, 3, NormKind::Mean, 7.0);
  const NormRows before = FENORM;
  TempFolder folder;
  EXPECT_FAILS_WITH(LoadNormFile(folder.PathOf("missing.txt"), window), "File not found");
  EXPECT_FAILS_WITH(LoadNormFile(folder.PathOf("missing/norms.txt"), window), "Invalid filename");
  EXPECT_FAILS_WITH(LoadNormFile(folder.Path(), window), "Access denied");
  EXPECT_EQ(FENORM, before);
  EXPECT_TRUE(window.writes.empty());
}

TEST_F(NormFileTest, CommandAsksForTheFileAndLoadsIt) {
  NUMBERSYMBOLS = kComma;
  window.fileAnswers.emplace_back(Fixture("norms_decimal_comma.txt"));
  ReadNormFileCommand(window);
  EXPECT_EQ(window.dialogs, std::vector<FileDialogKind>{FileDialogKind::Open});
  EXPECT_DOUBLE_EQ(FENORM[6][kDeviationColumn], 3.75);
  EXPECT_EQ(window.writes.size(), 84U);
}

TEST_F(NormFileTest, CancelledCommandDoesNothing) {
  // A cancelled dialog: it is still opened once, but no file is read.
  window.fileAnswers.emplace_back(std::nullopt);
  ReadNormFileCommand(window);
  EXPECT_EQ(window.dialogs, std::vector<FileDialogKind>{FileDialogKind::Open});
  EXPECT_TRUE(window.writes.empty());
  EXPECT_EQ(SENORM, NormRows{});
}

}  // namespace
