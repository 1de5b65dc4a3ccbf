#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "model/window_ops.h"

// The fixed figures of the window's pages and grids, each in one place; the form is built from
// them and the window operations reach the grids they describe.

enum class Page { TabSheetSE, TabSheetFE, TabSheetProfil, TabSheetNorm };

struct PageLayout {
  Page page;
  QString name;
  // With its accelerator ampersand.
  QString caption;
};

// In the order of their tabs.
const std::vector<PageLayout>& PageLayouts();

// One grid as it stands before the program writes any data into it.
struct GridLayout {
  Grid grid;
  Page page;
  // Relative to the page.
  QRect geometry;
  std::vector<int> columnWidths;
  int rowCount;
  int rowHeight;
  // The fixed texts of row 0 from column 1 on.
  QStringList captions;
  // Column 0 numbers the item rows 1..36.
  bool numberedItems;
  // A text as wide as most of what the columns from 1 on show: the grid's font is made small
  // enough for it to show whole. Empty: the standard font.
  QString widestText;
};

// All seven, in the order of the Grid enumeration.
const std::array<GridLayout, 7>& GridLayouts();
const GridLayout& GridLayoutOf(Grid grid);
