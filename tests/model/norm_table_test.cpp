/*
 * Checks the step from a scale's mean and deviation to its five thresholds, and the grid that
 * shows them. Each test stores norms with SetNorm, runs DeriveAndShow and reads the recorded
 * cells: columns 1 to 5 are the thresholds, 6 the mean and 7 the deviation. The last group covers
 * arithmetic that must stop with an error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/norm_table.h"
#include "model/tiral_error.h"
#include "support/error_message.h"
#include "support/fresh_state.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::string> GridRow(const RecordingWindow& window, Grid grid, int row) {
  std::vector<std::string> texts;
  for (int column = 1; column <= 7; ++column) {
    texts.push_back(window.Cell(grid, column, row));
  }
  return texts;
}

using NormTableTest = FreshState;

// The thresholds are the mean minus two, minus one, plus zero, plus one and plus two deviations:
// 25 and 5 give 15, 20, 25, 30, 35. A negative deviation is taken as it stands, so 10 and -1.5 run
// downwards from 13 to 7.
TEST_F(NormTableTest, DerivesThresholdsFromMeanAndDeviation) {
  SetNorm(Assessment::SE, 1, NormKind::Mean, 25.0);
  SetNorm(Assessment::SE, 1, NormKind::Deviation, 5.0);
  SetNorm(Assessment::FE, 6, NormKind::Mean, 12.0);
  SetNorm(Assessment::FE, 6, NormKind::Deviation, 0.0);
  SetNorm(Assessment::FE, 2, NormKind::Mean, 10.0);
  SetNorm(Assessment::FE, 2, NormKind::Deviation, -1.5);
  DeriveAndShow(window);

  using Row = std::vector<std::string>;
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 1),
            (Row{"15", "20", "25", "30", "35", "25", "5"}));
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 6),
            (Row{"12", "12", "12", "12", "12", "12", "0"}));
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 2),
            (Row{"13", "11.5", "10", "8.5", "7", "10", "-1.5"}));
  // Rows the file never supplied are shown too.
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 4), (Row{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_DOUBLE_EQ(SENORM[1][1], 15.0);
  EXPECT_DOUBLE_EQ(FENORM[2][5], 7.0);
  // SE rows 1..6, then FE rows 1..6, seven columns each.
  ASSERT_EQ(window.writes.size(), 84U);
  // Six rows of seven cells are 42 writes a sheet, so index 41 is the last SE cell and 42 the
  // first of FE.
  EXPECT_EQ(window.writes[41].grid, Grid::StringGridNSE);
  EXPECT_EQ(window.writes[42].grid, Grid::StringGridNFE);
}

TEST_F(NormTableTest, ShowsValuesWithTheLocaleDecimalSymbol) {
  NUMBERSYMBOLS = {',', '.'};
  SetNorm(Assessment::SE, 2, NormKind::Mean, 22.5);
  // The sum is slightly more than 0.3 as a double; the cells show it rounded to "0,3".
  SetNorm(Assessment::SE, 2, NormKind::Deviation, 0.1 + 0.2);
  DeriveAndShow(window);
  EXPECT_EQ(GridRow(window, Grid::StringGridNSE, 2),
            (std::vector<std::string>{"21,9", "22,2", "22,5", "22,8", "23,1", "22,5", "0,3"}));
}

// A quiet NaN passes through sums and products without raising an invalid operation, so it is
// shown in all places that depend on the mean while the deviation stays readable.
TEST_F(NormTableTest, NotANumberIsShownAndNoError) {
  SetNorm(Assessment::FE, 3, NormKind::Mean, std::nan(""));
  SetNorm(Assessment::FE, 3, NormKind::Deviation, 4.0);
  DeriveAndShow(window);
  EXPECT_EQ(GridRow(window, Grid::StringGridNFE, 3),
            (std::vector<std::string>{"Nan", "Nan", "Nan", "Nan", "Nan", "Nan", "4"}));
}

// Infinity minus 20 is exactly infinity and raises no overflow, unlike a finite sum that grows too
// large.
TEST_F(NormTableTest, ExactArithmeticOnInfinityIsNoError) {
  SetNorm(Assessment::SE, 1, NormKind::Mean, kInf);
  SetNorm(Assessment::SE, 1, NormKind::Deviation, 10.0);
  DeriveAndShow(window);
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 1, 1), "+Inf");
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 7, 1), "10");
}

struct FailureCase {
  const char* name;
  double mean;
  double deviation;
  const char* message;
};

class NormFailureTest : public FreshStateWithParam<FailureCase> {};

TEST_P(NormFailureTest, StopsWithTheFloatingPointError) {
  SetNorm(Assessment::SE, 2, NormKind::Mean, GetParam().mean);
  SetNorm(Assessment::SE, 2, NormKind::Deviation, GetParam().deviation);
  EXPECT_FAILS_WITH(DeriveAndShow(window), GetParam().message);
  // Row 1 was shown before row 2 failed; nothing after it.
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 7, 1), "0");
  EXPECT_EQ(window.Cell(Grid::StringGridNSE, 6, 2), "");
}

// The largest double is about 1.8e308. Two deviations of 1e308 already pass it, and so does
// 1.7e308 plus 1e308. Infinity minus infinity has no value at all, which is a different error from
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Norms, NormFailureTest,
    testing::Values(FailureCase{"DeviationNearMax", 1.0, 1e308, kFloatingPointOverflow},
                    FailureCase{"MeanNearMax", 1.7e308, 1e308, kFloatingPointOverflow},
                    FailureCase{"MeanNearMinusMax", -1.7e308, 1e308, kFloatingPointOverflow},
                    FailureCase{"InfinityMinusInfinity", kInf, kInf,
                                kInvalidFloatingPointOperation}),
    [](const auto& info) { return info.param.name; });

}  // namespace
