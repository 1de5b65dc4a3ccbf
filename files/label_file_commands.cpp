#include "files/label_file_commands.h"

#include <initializer_list>

#include "files/label_files.h"
#include "model/globals.h"

namespace {

// Line n goes into row n of every grid, in the order given, and into label n; the first grid
// refuses a line that has no row.
template <int Count>
void LoadLabels(const std::string& path, int column, std::initializer_list<Grid> grids,
                OneBasedArray<std::string, Count>& labels, WindowOps& window) {
  ReadLabelLines(path, [&](int row, std::string&& label) {
    for (const Grid grid : grids) {
      window.WriteCell(grid, column, row, label);
    }
    labels[row] = std::move(label);
  });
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
