#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "app/accessible_texts.h"
#include "model/window_ops.h"

// The fixed figures of the window's pages and grids, each in one place; the form is built from
// them and the window operations reach the grids they describe. What a screen reader says about
// each of them lives here too.

enum class Page { TabSheetSE, TabSheetFE, TabSheetProfil, TabSheetNorm };

struct PageLayout {
  Page page;
  QString name;
  // With its accelerator ampersand.
  QString caption;
  // For the page and its tab.
  AccessibleTexts accessible;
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
  AccessibleTexts accessible;
  // The cells (columns x rows) whose "X" marks a choice: a screen reader hears such a cell as
  // checked, the others as not checked. Empty: no such cells.
  QRect markCells;
  // Shown small just above the grid, where the grids of a page look alike. Empty: none.
  QString heading;
};

// All seven, in the order of the Grid enumeration.
const std::array<GridLayout, 7>& GridLayouts();
const GridLayout& GridLayoutOf(Grid grid);

// The strip above the grid that its heading takes, relative to the page.
QRect HeadingGeometry(const GridLayout& layout);

const AccessibleTexts& ResultFieldTexts(ResultField field);
