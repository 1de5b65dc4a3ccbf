#include "app/window_layout.h"

#include <array>
#include <stdexcept>

#include "app/text_conversion.h"
#include "model/captions.h"

namespace {

// Tall enough for the text, small enough that all 37 rows of a sheet show without scrolling.
constexpr int kItemRowHeight = 20;
constexpr int kScaleRowHeight = 21;

QStringList SheetCaptions() {
  QStringList captions{ToQString(kItemCaption)};
  for (int value = kAnswerCount; value >= 1; --value) {
    captions << ToQString(AnswerCaption(value));
  }
  return captions;
}

const QStringList kBands{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5")};

const QStringList kNormCaptions =
    kBands + QStringList{QStringLiteral("Mit."), QStringLiteral("Stw.")};

const QRect kSheetGeometry(8, 8, 552, 747);
const std::vector<int> kSheetColumnWidths{26, 166, 93, 90, 88, 81};
const std::vector<int> kProfileColumnWidths{140, 23, 23, 23, 22, 22};

// A norm value as wide as most: the narrow norm columns should show it whole.
const QString kTypicalNorm = QStringLiteral("88.88");

const std::array<GridLayout, 7> kGridLayouts{{
    {.grid = Grid::StringGridSE,
     .page = Page::TabSheetSE,
     .geometry = kSheetGeometry,
     .columnWidths = kSheetColumnWidths,
     .rowCount = 37,
     .rowHeight = kItemRowHeight,
     .captions = SheetCaptions(),
     .numberedItems = true,
     .widestText = {}},
    {.grid = Grid::StringGridFE,
     .page = Page::TabSheetFE,
     .geometry = kSheetGeometry,
     .columnWidths = kSheetColumnWidths,
     .rowCount = 37,
     .rowHeight = kItemRowHeight,
     .captions = SheetCaptions(),
     .numberedItems = true,
     .widestText = {}},
    {.grid = Grid::StringGridPSE,
     .page = Page::TabSheetProfil,
     .geometry = QRect(29, 47, 267, 153),
     .columnWidths = kProfileColumnWidths,
     .rowCount = 7,
     .rowHeight = kScaleRowHeight,
     .captions = kBands,
     .numberedItems = false,
     .widestText = {}},
    {.grid = Grid::StringGridPFE,
     .page = Page::TabSheetProfil,
     .geometry = QRect(29, 264, 267, 153),
     .columnWidths = kProfileColumnWidths,
     .rowCount = 7,
     .rowHeight = kScaleRowHeight,
     .captions = kBands,
     .numberedItems = false,
     .widestText = {}},
    {.grid = Grid::StringGridPSEFE,
     .page = Page::TabSheetProfil,
     .geometry = QRect(312, 12, 264, 748),
     .columnWidths = {24, 183, 23, 22},
     .rowCount = 37,
     .rowHeight = kItemRowHeight,
     .captions = {ToQString(kItemCaption), QStringLiteral("SE"), QStringLiteral("FE")},
     .numberedItems = true,
     .widestText = {}},
    {.grid = Grid::StringGridNSE,
     .page = Page::TabSheetNorm,
     .geometry = QRect(29, 47, 403, 153),
     .columnWidths = {140, 34, 33, 34, 38, 39, 37, 38},
     .rowCount = 7,
     .rowHeight = kScaleRowHeight,
     .captions = kNormCaptions,
     .numberedItems = false,
     .widestText = kTypicalNorm},
    {.grid = Grid::StringGridNFE,
     .page = Page::TabSheetNorm,
     .geometry = QRect(29, 264, 403, 153),
     .columnWidths = {140, 34, 40, 34, 34, 34, 37, 42},
     .rowCount = 7,
     .rowHeight = kScaleRowHeight,
     .captions = kNormCaptions,
     .numberedItems = false,
     .widestText = kTypicalNorm},
}};

}  // namespace

const std::vector<PageLayout>& PageLayouts() {
  static const std::vector<PageLayout> pages{
      {Page::TabSheetSE, QStringLiteral("TabSheetSE"), u'&' + ToQString(kSelfAssessmentName)},
      {Page::TabSheetFE, QStringLiteral("TabSheetFE"), QStringLiteral("&Fremdeinsch\u00e4trzung")},
      {Page::TabSheetProfil, QStringLiteral("TabSheetProfil"), QStringLiteral("&Profil")},
      {Page::TabSheetNorm, QStringLiteral("TabSheetNorm"), QStringLiteral("&Normtabelle")},
  };
  return pages;
}

const std::array<GridLayout, 7>& GridLayouts() {
  return kGridLayouts;
}

const GridLayout& GridLayoutOf(Grid grid) {
  const GridLayout& layout = kGridLayouts.at(static_cast<std::size_t>(grid));
  if (layout.grid != grid) {
    throw std::logic_error("The grid layouts are out of order at " + std::string(GridName(grid)));
  }
  return layout;
}
