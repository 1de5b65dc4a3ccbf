/*
 * Supplies the fixed tables the window is built from: where the grids stand, their sizes and
 * captions, and the German texts for a screen reader. Text helpers and constants feed the builders
 * AnswerSheet, BandGrid and NormGrid, whose results fill kGridLayouts. That array is built during
 * static initialisation, in order of definition, so what it uses from this namespace has to stand
 * above it. GridLayoutOf finds an entry by the enum's value; the page list is built at its first
 * use instead.
 */
#include "app/window_layout.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "model/answer_coding.h"
#include "model/captions.h"
#include "reports/text_conversion.h"

namespace {

// Tall enough for the text, small enough that all 37 rows of a sheet show without scrolling.
constexpr int kItemRowHeight = 20;
// The caption row and six scales take 7 x 21 = 147 of the 153 pixels of a band or norm grid.
constexpr int kScaleRowHeight = 21;

// All the free space between the profile page's button and its first grid; every heading takes
// the same, so the four look alike.
constexpr int kHeadingHeight = 10;

// The answers of items 1..36 in the columns 2..5; the bands of scales 1..6 in the columns 1..5.
const QRect kAnswerCells(ColumnOfMark(1), 1, kAnswerCount, kItemCount);
// QRect stands here for column, row, number of columns, number of rows: right() is 1 + 5 - 1 = 5,
// the last band's column. Row 0 and column 0 stay outside.
const QRect kBandCells(1, 1, kBandCount, kScaleCount);

QString Name(Assessment assessment) {
  return ToQString(AssessmentName(assessment));
}

QString Heading(Assessment assessment) {
  return Name(assessment) + QStringLiteral(" (") + ToQString(AssessmentAbbreviation(assessment)) +
         u')';
}

// The sentence puts the name after "der", which fits a feminine noun only; its counts are plain
// text and do not follow the model's constants.
AccessibleTexts SheetTexts(Assessment assessment) {
  return {Name(assessment) + QStringLiteral(" \u2013 Antworten"),
          QStringLiteral("Die 36 Items der ") + Name(assessment) +
              QStringLiteral(" mit je vier Antworten; die gew\u00e4hlte Antwort ist angekreuzt.")};
}

AccessibleTexts BandTexts(Assessment assessment) {
  return {QStringLiteral("Profil ") + Name(assessment) + QStringLiteral(" \u2013 B\u00e4nder"),
          QStringLiteral("Die sechs Skalen der ") + Name(assessment) +
              QStringLiteral("; angekreuzt ist das Band 1 bis 5, in das die Summe der Skala "
                             "f\u00e4llt.")};
}

AccessibleTexts SheetPageTexts(Assessment assessment) {
  return {Name(assessment), QStringLiteral("Der Antwortbogen der ") + Name(assessment) +
                                QStringLiteral(": 36 Items mit je vier Antworten.")};
}

AccessibleTexts NormTexts(Assessment assessment) {
  return {QStringLiteral("Normtabelle ") + Name(assessment),
          QStringLiteral("Die Normwerte der ") + Name(assessment) +
              QStringLiteral(" je Skala: die Grenzen der B\u00e4nder 1 bis 5, Mittelwert (Mit.) "
                             "und Standardabweichung (Stw.).")};
}

// Entry 0 belongs to column 1, so mark 1 lands at entry 1, over column 2, where kAnswerCells
// begins. Going by mark and translating to its value keeps each caption over the cells of its own
// answer.
QStringList SheetCaptions() {
  QStringList captions{ToQString(kItemCaption)};
  for (int mark = 1; mark <= kAnswerCount; ++mark) {
    captions << ToQString(AnswerCaption(ValueOfMark(mark)));
  }
  return captions;
}

const QStringList kBands{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5")};

// Five bands and two figures caption the columns 1 to 7; column 0 makes up the eight widths of a
// norm grid.
const QStringList kNormCaptions =
    kBands + QStringList{QStringLiteral("Mit."), QStringLiteral("Stw.")};

// 37 rows of 20 pixels take 740 of the height of 747, the columns 544 of the width of 552.
const QRect kSheetGeometry(8, 8, 552, 747);

// A width for every column of the grids that use them; the counts are the model's.
constexpr std::array kSheetColumnWidths{26, 166, 93, 90, 88, 81};
constexpr std::array kBandColumnWidths{140, 23, 23, 23, 22, 22};
constexpr std::array kItemTableColumnWidths{24, 183, 23, 22};
// The sum is 393 here and 395 for FE, both within NormGrid's 403 pixels.
constexpr std::array kSeNormColumnWidths{140, 34, 33, 34, 38, 39, 37, 38};
constexpr std::array kFeNormColumnWidths{140, 34, 40, 34, 34, 34, 37, 42};

// Only the array's length matters, deduced as N; a width too many or too few then stops the build
// at the assertions below.
template <std::size_t N>
constexpr bool Fits(const std::array<int, N>& /*widths*/, Grid grid) {
  return static_cast<int>(N) == GridSizeOf(grid).columns;
}
static_assert(Fits(kSheetColumnWidths, Grid::StringGridSE) &&
              Fits(kSheetColumnWidths, Grid::StringGridFE));
static_assert(Fits(kBandColumnWidths, Grid::StringGridPSE) &&
              Fits(kBandColumnWidths, Grid::StringGridPFE));
static_assert(Fits(kItemTableColumnWidths, Grid::StringGridPSEFE));
static_assert(Fits(kSeNormColumnWidths, Grid::StringGridNSE) &&
              Fits(kFeNormColumnWidths, Grid::StringGridNFE));

// Iterators do not convert to int, so the braces pick the vector's range constructor, not a list
// of two elements.
template <std::size_t N>
std::vector<int> Widths(const std::array<int, N>& widths) {
  return {widths.begin(), widths.end()};
}

// A norm value as wide as most: the narrow norm columns should show it whole.
const QString kTypicalNorm = QStringLiteral("88.88");

// The two answer sheets, alike but for whose answers they hold.
GridLayout AnswerSheet(Grid grid, Page page, Assessment assessment) {
  // The designated initialisers have to keep the order of GridLayout's fields, as C++ demands.
  return {.grid = grid,
          .page = page,
          .geometry = kSheetGeometry,
          .columnWidths = Widths(kSheetColumnWidths),
          .rowCount = GridSizeOf(grid).rows,
          .rowHeight = kItemRowHeight,
          .captions = SheetCaptions(),
          .numberedItems = true,
          .widestText = {},
          .accessible = SheetTexts(assessment),
          .markCells = kAnswerCells,
          .heading = {}};
}

// The profile page's band grids, SE above FE.
GridLayout BandGrid(Grid grid, Assessment assessment, int top) {
  // With a top of 47 the grid ends at 200, clear of the second heading at 254. Its right edge, 29
  // + 267 = 296, stays left of the item table at 312.
  return {.grid = grid,
          .page = Page::TabSheetProfil,
          .geometry = QRect(29, top, 267, 153),
          .columnWidths = Widths(kBandColumnWidths),
          .rowCount = GridSizeOf(grid).rows,
          .rowHeight = kScaleRowHeight,
          .captions = kBands,
          .numberedItems = false,
          .widestText = {},
          .accessible = BandTexts(assessment),
          .markCells = kBandCells,
          .heading = Heading(assessment)};
}

// The norm page's grids, SE above FE; their column widths differ slightly.
GridLayout NormGrid(Grid grid, Assessment assessment, int top, std::vector<int> columnWidths) {
  // The widths arrive by value and are moved in, so the temporary vectors passed below are not
  // copied.
  return {.grid = grid,
          .page = Page::TabSheetNorm,
          .geometry = QRect(29, top, 403, 153),
          .columnWidths = std::move(columnWidths),
          .rowCount = GridSizeOf(grid).rows,
          .rowHeight = kScaleRowHeight,
          .captions = kNormCaptions,
          .numberedItems = false,
          .widestText = kTypicalNorm,
          .accessible = NormTexts(assessment),
          .markCells = {},
          .heading = Heading(assessment)};
}

// An entry's position has to equal its enum value, because GridLayoutOf indexes with it. A new
// grid needs the same place in both, and a larger array size here and in the accessor.
const std::array<GridLayout, 7> kGridLayouts{{
    AnswerSheet(Grid::StringGridSE, Page::TabSheetSE, Assessment::SE),
    AnswerSheet(Grid::StringGridFE, Page::TabSheetFE, Assessment::FE),
    BandGrid(Grid::StringGridPSE, Assessment::SE, 47),
    BandGrid(Grid::StringGridPFE, Assessment::FE, 264),
    {.grid = Grid::StringGridPSEFE,
     .page = Page::TabSheetProfil,
     .geometry = QRect(312, 12, 264, 748),
     .columnWidths = Widths(kItemTableColumnWidths),
     .rowCount = GridSizeOf(Grid::StringGridPSEFE).rows,
     .rowHeight = kItemRowHeight,
     .captions = {ToQString(kItemCaption), QStringLiteral("SE"), QStringLiteral("FE")},
     .numberedItems = true,
     .widestText = {},
     .accessible = {QStringLiteral("Items \u2013 Antworten im Vergleich"),
                    QStringLiteral("Die 36 Items mit dem Wert ihrer Antwort in der "
                                   "Selbsteinsch\u00e4tzung (SE) und in der "
                                   "Fremdeinsch\u00e4tzung (FE); ungleiche Werte sind farbig "
                                   "hinterlegt.")},
     .markCells = {},
     .heading = {}},
    NormGrid(Grid::StringGridNSE, Assessment::SE, 47, Widths(kSeNormColumnWidths)),
    NormGrid(Grid::StringGridNFE, Assessment::FE, 264, Widths(kFeNormColumnWidths)),
}};

}  // namespace

// Built at the first call and kept until exit, so the reference stays valid. The letter after an
// ampersand is the tab's shortcut; F, P and N are taken here, and a new page should use another.
const std::vector<PageLayout>& PageLayouts() {
  static const std::vector<PageLayout> pages{
      {Page::TabSheetSE, QStringLiteral("TabSheetSE"), u'&' + ToQString(kSelfAssessmentName),
       SheetPageTexts(Assessment::SE)},
      // The tab's caption is misspelt, but a screen reader should say the word right.
      {Page::TabSheetFE, QStringLiteral("TabSheetFE"), QStringLiteral("&Fremdeinsch\u00e4trzung"),
       SheetPageTexts(Assessment::FE)},
      {Page::TabSheetProfil,
       QStringLiteral("TabSheetProfil"),
       QStringLiteral("&Profil"),
       {QStringLiteral("Profil"),
        QStringLiteral("Die B\u00e4nder der sechs Skalen beider Einsch\u00e4tzungen, die Items im "
                       "Vergleich, die Korrelation und die \u00dcbereinstimmung.")}},
      {Page::TabSheetNorm,
       QStringLiteral("TabSheetNorm"),
       QStringLiteral("&Normtabelle"),
       {QStringLiteral("Normtabelle"),
        QStringLiteral("Die Normwerte beider Einsch\u00e4tzungen: Bandgrenzen, Mittelwert und "
                       "Standardabweichung jeder Skala.")}},
  };
  return pages;
}

const std::array<GridLayout, 7>& GridLayouts() {
  return kGridLayouts;
}

// A value beyond the array makes at() throw std::out_of_range; the comparison catches the other
// slip, entries and enum in different orders, before a caller gets the wrong grid.
const GridLayout& GridLayoutOf(Grid grid) {
  const GridLayout& layout = kGridLayouts.at(static_cast<std::size_t>(grid));
  if (layout.grid != grid) {
    throw std::logic_error("The grid layouts are out of order at " + std::string(GridName(grid)));
  }
  return layout;
}

// For a grid at top 47 the strip covers 37 to 46 and ends where the grid begins. It is computed
// for a grid without a heading too, so callers have to look at layout.heading themselves.
QRect HeadingGeometry(const GridLayout& layout) {
  const QRect& grid = layout.geometry;
  return {grid.left(), grid.top() - kHeadingHeight, grid.width(), kHeadingHeight};
}

// Both texts are built at the first call, whichever field is asked for. Every field but
// Korrelation gets the agreement's texts, so a third one would need its own branch.
const AccessibleTexts& ResultFieldTexts(ResultField field) {
  static const AccessibleTexts correlation{
      QStringLiteral("Korrelation"),
      QStringLiteral("Die Korrelation der sechs Skalensummen von Selbst- und "
                     "Fremdeinsch\u00e4tzung.")};
  static const AccessibleTexts agreement{
      QStringLiteral("\u00dcbereinstimmung SE FE in Prozent"),
      QStringLiteral("Der Anteil der Items in Prozent, die in Selbst- und Fremdeinsch\u00e4tzung "
                     "gleich beantwortet sind.")};
  return field == ResultField::Korrelation ? correlation : agreement;
}
