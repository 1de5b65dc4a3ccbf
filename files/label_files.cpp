#include "files/label_files.h"

#include <initializer_list>

#include "files/text_file_reader.h"
#include "model/globals.h"

namespace {

constexpr int kItemTextColumn = 1;
constexpr int kScaleNameColumn = 0;

// Hands line n to `take` as label n; the body runs at least once, so an empty file gives an
// empty first label.
template <typename Take>
void ReadLabels(const std::string& path, Take take) {
  TextFileReader reader(path);
  int row = 1;
  do {
    take(row, reader.ReadLine());
    ++row;
  } while (!reader.AtEnd());
}

// Line n goes into row n of every grid, in the order given, and into label n; the first grid
// refuses a line that has no row.
template <int Count>
void LoadLabels(const std::string& path, int column, std::initializer_list<Grid> grids,
                OneBasedArray<std::string, Count>& labels, WindowOps& window) {
  ReadLabels(path, [&](int row, std::string&& label) {
    for (const Grid grid : grids) {
      window.WriteCell(grid, column, row, label);
    }
    labels[row] = std::move(label);
  });
}

// The labels alone; a line without a row fails as in the grids, which have one caption row.
template <int Count>
OneBasedArray<std::string, Count> PlainLabels(const std::string& path, int column) {
  OneBasedArray<std::string, Count> labels;
  ReadLabels(path, [&](int row, std::string&& label) {
    if (row > Count) {
      ThrowCellIndexError(column, row);
    }
    labels[row] = std::move(label);
  });
  return labels;
}

}  // namespace

void LoadItemTextFile(const std::string& path, WindowOps& window) {
  LoadLabels(path, kItemTextColumn, {Grid::StringGridSE, Grid::StringGridFE, Grid::StringGridPSEFE},
             ITEMTEXTE, window);
}

void LoadScaleNameFile(const std::string& path, WindowOps& window) {
  LoadLabels(path, kScaleNameColumn,
             {Grid::StringGridPSE, Grid::StringGridPFE, Grid::StringGridNSE, Grid::StringGridNFE},
             SKALENNAMEN, window);
}

ItemTexts ReadItemTexts(const std::string& path) {
  return PlainLabels<kItemCount>(path, kItemTextColumn);
}

ScaleNames ReadScaleNames(const std::string& path) {
  return PlainLabels<kScaleCount>(path, kScaleNameColumn);
}

void ItemTextCommand(WindowOps& window) {
  if (const auto path = window.ChooseFile(FileDialogKind::Open)) {
    LoadItemTextFile(*path, window);
  }
}

void ScaleNameCommand(WindowOps& window) {
  if (const auto path = window.ChooseFile(FileDialogKind::Open)) {
    LoadScaleNameFile(*path, window);
  }
}
