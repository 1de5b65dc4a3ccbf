#pragma once

#include <optional>
#include <string>
#include <string_view>

// The seven grids of the main window, named as the window names them.
enum class Grid {
  StringGridSE,
  StringGridFE,
  StringGridPSE,
  StringGridPFE,
  StringGridPSEFE,
  StringGridNSE,
  StringGridNFE,
};

enum class ResultField { Korrelation, UebereinstimmungSEFE };

enum class FileDialogKind { Open, Save };

struct GridSize {
  int columns;
  int rows;
};

// The grids' sizes, which the cell writer checks and the window's layout is built from.
constexpr GridSize GridSizeOf(Grid grid) {
  switch (grid) {
    case Grid::StringGridSE:
    case Grid::StringGridFE:
      return {6, 37};
    case Grid::StringGridPSE:
    case Grid::StringGridPFE:
      return {6, 7};
    case Grid::StringGridPSEFE:
      return {4, 37};
    case Grid::StringGridNSE:
    case Grid::StringGridNFE:
      return {8, 7};
  }
  return {0, 0};
}
std::string_view GridName(Grid grid);

// Raises "Index Out of range Cell[Col=%d Row=%d]", the error of a cell outside a grid.
[[noreturn]] void ThrowCellIndexError(int column, int row);
std::string_view ResultFieldName(ResultField field);

// The only way to reach the window's grids and result fields. The
// grid bounds are checked here, so the real window and every test stand-in fail the same way
// on a cell outside a grid.
class WindowOps {
 public:
  WindowOps() = default;
  WindowOps(const WindowOps&) = delete;
  WindowOps& operator=(const WindowOps&) = delete;
  WindowOps(WindowOps&&) = delete;
  WindowOps& operator=(WindowOps&&) = delete;
  virtual ~WindowOps() = default;

  // Raises "Index Out of range Cell[Col=%d Row=%d]" and changes nothing outside the grid.
  void WriteCell(Grid grid, int column, int row, const std::string& text);
  virtual void WriteField(ResultField field, const std::string& text) = 0;
  // Lines are separated by CR LF.
  virtual void ShowInformation(const std::string& text) = 0;
  // The full path of the chosen file, or nothing when the operator cancelled.
  virtual std::optional<std::string> ChooseFile(FileDialogKind kind) = 0;

 protected:
  virtual void SetCellText(Grid grid, int column, int row, const std::string& text) = 0;
};
