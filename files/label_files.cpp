#include "files/label_files.h"

#include <initializer_list>

#include "files/text_file_reader.h"
#include "model/globals.h"

namespace {

constexpr int kItemTextColumn = 1;
constexpr int kScaleNameColumn = 0;

// Line n goes into row n of every grid, in the order given, and into label n; the first grid
// refuses a line that has no row.
template <int Count>
void LoadLabels(const std::string& path, int column, std::initializer_list<Grid> grids,
                OneBasedArray<std::string, Count>& labels, WindowOps& window) {
  TextFileReader reader(path);
  int row = 1;
  do {
    std::string label = reader.ReadLine();
    for (const Grid grid : grids) {
      window.WriteCell(grid, column, row, label);
    }
    labels[row] = std::move(label);
    ++row;
  } while (!reader.AtEnd());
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
