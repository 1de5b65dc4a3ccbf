/*
 * Checks the index limits of the window's grids from both sides, using a window that records its
 * writes. An index outside must raise an error naming column and row and leave no record, while
 * the last cell of a grid must take a text and give it back. Together the two tests fix the size
 * of the grids, so a changed row or column count has to be changed here too.
 */
#include <gtest/gtest.h>

#include "model/tiral_error.h"
#include "support/error_message.h"
#include "support/recording_window.h"

namespace {

struct OutsideCase {
  const char* name;
  Grid grid;
  int column;
  int row;
  // The whole error text, with the column before the row.
  const char* message;
};

class GridIndexTest : public testing::TestWithParam<OutsideCase> {};

TEST_P(GridIndexTest, CellOutsideTheGridRaisesAndWritesNothing) {
  RecordingWindow window;
  const OutsideCase& param = GetParam();
  EXPECT_FAILS_WITH(window.WriteCell(param.grid, param.column, param.row, "x"), param.message);
  // The index has to be checked before the write is recorded; otherwise a refused cell would still
  // show up here.
  EXPECT_TRUE(window.writes.empty());
}

// In each case just one index is outside and the other is valid, so the error can only come from
// the one meant. The upper cases lie one past the end, such as row 37 after 36 items or column 8
// after column 7; the negative ones must be printed with their sign.
INSTANTIATE_TEST_SUITE_P(Cells, GridIndexTest,
                         testing::Values(OutsideCase{"SheetRow37", Grid::StringGridSE, 1, 37,
                                                     "Index Out of range Cell[Col=1 Row=37]"},
                                         OutsideCase{"SheetColumn6", Grid::StringGridFE, 6, 1,
                                                     "Index Out of range Cell[Col=6 Row=1]"},
                                         OutsideCase{"ProfileRow7", Grid::StringGridPSE, 0, 7,
                                                     "Index Out of range Cell[Col=0 Row=7]"},
                                         OutsideCase{"ItemTableColumn4", Grid::StringGridPSEFE, 4,
                                                     3, "Index Out of range Cell[Col=4 Row=3]"},
                                         OutsideCase{"NormColumn8", Grid::StringGridNFE, 8, 0,
                                                     "Index Out of range Cell[Col=8 Row=0]"},
                                         OutsideCase{"NegativeColumn", Grid::StringGridNSE, -1, 2,
                                                     "Index Out of range Cell[Col=-1 Row=2]"},
                                         OutsideCase{"NegativeRow", Grid::StringGridPFE, 2, -5,
                                                     "Index Out of range Cell[Col=2 Row=-5]"}),
                         [](const testing::TestParamInfo<OutsideCase>& info) {
                           return info.param.name;
                         });

TEST(GridIndexTest, LastCellOfEachGridIsWritable) {
  struct LastCell {
    Grid grid;
    int column;
    int row;
  };
  RecordingWindow window;
  for (const LastCell last :
       {LastCell{Grid::StringGridSE, 5, 36}, LastCell{Grid::StringGridFE, 5, 36},
        LastCell{Grid::StringGridPSE, 5, 6}, LastCell{Grid::StringGridPFE, 5, 6},
        LastCell{Grid::StringGridPSEFE, 3, 36}, LastCell{Grid::StringGridNSE, 7, 6},
        LastCell{Grid::StringGridNFE, 7, 6}}) {
    window.WriteCell(last.grid, last.column, last.row, "last");
    // Reading back by the same column and row also shows that the two are not exchanged: column 5,
    // row 36 would be outside if they were.
    EXPECT_EQ(window.Cell(last.grid, last.column, last.row), "last") << GridName(last.grid);
  }
}

}  // namespace
