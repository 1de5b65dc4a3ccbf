/*
 * Names the window's grids and result fields and guards the writing of cells. WriteCell checks the
 * position against GridSizeOf and then hands over to the derived class's SetCellText, which
 * therefore gets positions inside the grid from it.
 */
#include "model/window_ops.h"

#include <string>

#include "model/tiral_error.h"

std::string_view GridName(Grid grid) {
  switch (grid) {
    case Grid::StringGridSE:
      return "StringGridSE";
    case Grid::StringGridFE:
      return "StringGridFE";
    case Grid::StringGridPSE:
      return "StringGridPSE";
    case Grid::StringGridPFE:
      return "StringGridPFE";
    case Grid::StringGridPSEFE:
      return "StringGridPSEFE";
    case Grid::StringGridNSE:
      return "StringGridNSE";
    case Grid::StringGridNFE:
      return "StringGridNFE";
  }
  // Reached just by a value that is none of the enumerators.
  return {};
}

std::string_view ResultFieldName(ResultField field) {
  return field == ResultField::Korrelation ? "Korrelation" : "UebereinstimmungSEFE";
}

void ThrowCellIndexError(int column, int row) {
  throw TiralError("Index Out of range Cell[Col=" + std::to_string(column) +
                   " Row=" + std::to_string(row) + "]");
}

namespace {

void CheckCell(Grid grid, int column, int row) {
  const GridSize size = GridSizeOf(grid);
  // Positions count from 0: in a grid of 6 columns and 7 rows the last cell is column 5, row 6.
  if (column < 0 || column >= size.columns || row < 0 || row >= size.rows) {
    ThrowCellIndexError(column, row);
  }
}

}  // namespace

void WindowOps::WriteCell(Grid grid, int column, int row, const std::string& text) {
  // This has to come first: its exception keeps SetCellText from being called.
  CheckCell(grid, column, row);
  SetCellText(grid, column, row, text);
}
