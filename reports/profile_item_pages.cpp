/*
 * Measures every item's row once, splits the items into pages by those heights, and later draws
 * the pages from the same stored heights. The constructor does the measuring and splitting, so
 * Paint can take any page in any order. Whether the report has raters decides the table's top, its
 * columns, its cells and its legend, and these have to agree: the columns and a row's cells are
 * built separately and matched only by position. Canvas and report are kept as references and must
 * outlive the object.
 */
#include "reports/profile_item_pages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "model/scoring.h"
#include "model/tables.h"
#include "reports/canvas_shorthands.h"
#include "reports/difference_tints.h"
#include "reports/fitted_font.h"
#include "reports/profile_canvas.h"
#include "reports/profile_marks.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// Number, wording, SE, FE and difference, 174.0 in all. The wording has to stay at index 1, where
// the column builder and the pagination look for it.
constexpr std::array kItemColumnWidths{10.0, 122.0, 12.0, 12.0, 18.0};
constexpr double kRaterNumberWidth = 10.0;
constexpr double kRaterSelfWidth = 11.0;
constexpr double kRaterOthersWidth = 14.0;
constexpr double kRaterPerspectiveWidth = 16.0;
constexpr double kRaterGapWidth = 27.0;
constexpr double kItemHeaderHeight = 7.0;
constexpr double kItemRowHeight = 6.2;
// The header row starts here, so the first item lies 7.0 lower: at 51.0, or at 56.0 with several
// raters.
constexpr double kItemTableTop = 44.0;
// With several raters the legend above the items has a line more.
constexpr double kRaterItemTableTop = 49.0;

// What the gap column says of an item, and its tint: the self sees itself a step or more
// higher, or the others do.
const std::array<QString, 2> kGapTexts{u"Selbstbild h\u00f6her"_s, u"Fremdbild h\u00f6her"_s};
const QColor kSelfHigherTint(0xD6, 0xE4, 0xF5);
const QColor kOthersHigherTint(0xF8, 0xDD, 0xC8);

// An item's answer; a dash where the assessment has none.
QString ValueText(std::int32_t value) {
  return value == kUnanswered ? u"\u2013"_s : QString::number(value);
}

}  // namespace

ItemPages::ItemPages(ProfileCanvas& canvas, const ProfileReport& report)
    : canvas_(canvas), report_(report) {
  // Pagination reads the report through the members and fills rowHeights_ as it goes, so it runs
  // once these are initialised.
  pages_ = PaginateItems();
}

double ItemPages::ItemTableTop() const {
  return report_.raters ? kRaterItemTableTop : kItemTableTop;
}

// Builds the columns from left to right for both kinds of report. ItemRowOf has to deliver its
// cells in this same order, and the wording is the second column in both.
std::vector<TableColumn> ItemPages::ItemColumns() const {
  const QString number = u"Nr."_s;
  if (!report_.raters) {
    const QStringList captions{number, Text(kItemCaption), u"SE"_s, u"FE"_s, u"Differenz"_s};
    std::vector<TableColumn> columns;
    for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
      columns.emplace_back(captions[static_cast<int>(column)], kItemColumnWidths[column],
                           column == 1);
    }
    return columns;
  }
  const std::vector<ReportPerspective>& perspectives = report_.raters->perspectives;
  // The wording takes what the other columns leave, so each perspective costs it 16.0: with three
  // of them it gets kWidth - 62.0 - 48.0. Narrower wordings wrap sooner and make higher rows.
  const double wording = kWidth - kRaterNumberWidth - kRaterSelfWidth - kRaterOthersWidth -
                         kRaterGapWidth -
                         kRaterPerspectiveWidth * static_cast<double>(perspectives.size());
  std::vector<TableColumn> columns{{number, kRaterNumberWidth},
                                   {Text(kItemCaption), wording, true},
                                   {u"SE"_s, kRaterSelfWidth},
                                   {u"Andere"_s, kRaterOthersWidth}};
  for (const ReportPerspective& perspective : perspectives) {
    // A name would not fit; the chart's mark stands for it, named in the legend above.
    TableColumn column{Text(perspective.name), kRaterPerspectiveWidth};
    const PerspectiveStyle style = PerspectiveStyleOf(perspective.place);
    column.mark = style.mark;
    column.markColour = style.colour;
    columns.push_back(column);
  }
  TableColumn gap(u"Abweichung"_s, kRaterGapWidth);
  // Makes PaintItemRow wrap this column's text and choose a font size at which it fits.
  gap.fitted = true;
  columns.push_back(gap);
  return columns;
}

// Items are numbered from 1, and the same number is printed, used as the index and used for the
// row's height.
ItemPages::ItemRow ItemPages::ItemRowOf(int item) const {
  const ReportItem& row = report_.items[item];
  if (!report_.raters) {
    const ItemDifference difference = row.Difference();
    // One step of difference gives a tint only, two or more give a tint and bold values. Without a
    // difference the colour stays invalid, which PaintItemRow takes as no fill.
    return {{QString::number(item), Text(row.wording), ValueText(row.seValue),
             ValueText(row.feValue), Text(row.DifferenceText())},
            difference == ItemDifference::None ? QColor() : TintOf(difference),
            difference == ItemDifference::TwoOrMoreSteps};
  }
  const ReportRaterItem& others = report_.raters->items[item];
  QStringList cells{QString::number(item), Text(row.wording), ValueText(row.seValue),
                    Text(others.othersMean)};
  // One cell per mean, so the means must match the perspectives in number and order; otherwise the
  // gap's text would slip into another column.
  for (const std::string& mean : others.perspectiveMeans) {
    cells << Text(mean);
  }
  switch (others.gap) {
    case ItemGap::SelfHigher:
      return {cells << kGapTexts[0], kSelfHigherTint, true};
    case ItemGap::OthersHigher:
      return {cells << kGapTexts[1], kOthersHigherTint, true};
    case ItemGap::None:
      break;
  }
  // The gap's cell is added even when empty, because the painter reads a cell for every column.
  return {cells << QString(), QColor(), false};
}

double ItemPages::ItemRowHeight(int item, double wordingWidth) const {
  const double textHeight = canvas_.WrappedHeight(
      Text(report_.items[item].wording), wordingWidth - 2.0 * kCellPadding, Font(kBodyPoints));
  // The text gets 2.0 of room in all, but a row is never lower than 6.2: a text 4.0 high gives
  // 6.2, one 8.0 high gives 10.0.
  return std::max(kItemRowHeight, textHeight + 2.0);
}

// Fills pages greedily in item order, keeping each height for Paint. The wording's width comes
// from the same columns that are drawn later; with another width the text could wrap differently
// from the space reserved for it.
std::vector<ItemPage> ItemPages::PaginateItems() {
  const std::vector<TableColumn> columns = ItemColumns();
  const double wordingWidth = columns[1].width;
  std::vector<ItemPage> pages;
  double y = ItemTableTop() + kItemHeaderHeight;
  for (int item = 1; item <= kItemCount; ++item) {
    const double height = ItemRowHeight(item, wordingWidth);
    rowHeights_[item] = height;
    // The break comes before the item that would cross kContentBottom, and that item opens the new
    // page. A row higher than a whole page still gets placed, since nothing is tested again after
    // the break.
    if (pages.empty() || y + height > kContentBottom) {
      pages.push_back({item, item});
      y = ItemTableTop() + kItemHeaderHeight;
    }
    pages.back().lastItem = item;
    y += height;
  }
  return pages;
}

void ItemPages::PaintLegendSwatch(double x, double y, const QColor& tint, const QString& caption) {
  const QRectF swatch = Box(x, y + 0.5, 6.0, 3.5);
  canvas_.Fill(swatch, tint);
  canvas_.Frame(swatch);
  canvas_.DrawText(Box(x + 8.0, y, 50.0, 4.5), caption, Qt::AlignLeft | Qt::AlignVCenter,
                   Font(kSmallPoints));
}

void ItemPages::PaintItemLegend(double y) {
  if (report_.raters) {
    PaintLegendSwatch(kLeft, y, kSelfHigherTint, kGapTexts[0]);
    PaintLegendSwatch(kLeft + 40.0, y, kOthersHigherTint, kGapTexts[1]);
    canvas_.DrawText(Box(kLeft + 80.0, y, kRight - kLeft - 80.0, 4.5),
                     u"je eine Stufe oder mehr zwischen SE und dem Mittel der anderen"_s,
                     Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
  } else {
    PaintLegendSwatch(kLeft, y, TintOf(ItemDifference::OneStep), u"1 Stufe Unterschied"_s);
    PaintLegendSwatch(kLeft + 60.0, y, TintOf(ItemDifference::TwoOrMoreSteps),
                      u"2 oder mehr Stufen (Werte fett)"_s);
    canvas_.DrawText(Box(kLeft + 120.0, y, kRight - kLeft - 120.0, 4.5),
                     u"Differenz = SE "_s + kMinus + u" FE"_s, Qt::AlignLeft | Qt::AlignVCenter,
                     Font(kSmallPoints));
  }
  canvas_.DrawText(Box(kLeft, y + 4.5, kWidth, 4.5), Text(AnswerValueLegend()),
                   Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
  if (report_.raters) {
    PaintPerspectiveLegend(y + 9.0);
  }
}

// Which mark heads which perspective's column: "Andere" is the mean of all of them.
void ItemPages::PaintPerspectiveLegend(double y) {
  double x = kLeft;
  canvas_.DrawText(Box(x, y, 70.0, 4.5), u"Andere: Mittel aller anderen; nach Perspektive:"_s,
                   Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
  x += 68.0;
  const std::vector<ReportPerspective>& perspectives = report_.raters->perspectives;
  // Four and more share the line's rest.
  const double step =
      std::min(36.0, (kRight - kLeft - 68.0) / static_cast<double>(perspectives.size()));
  for (const ReportPerspective& perspective : perspectives) {
    const PerspectiveStyle style = PerspectiveStyleOf(perspective.place);
    canvas_.DrawMark(Point(x + 1.5, y + 2.25), style.mark, style.colour);
    canvas_.DrawFitted(Box(x + 3.0, y, step - 2.0, 4.5), Text(perspective.name),
                       Qt::AlignLeft | Qt::AlignVCenter, kSmallPoints);
    x += step;
  }
}

void ItemPages::Paint(const ItemPage& page, bool first) {
  const QString title = Text(kItemTableTitle);
  canvas_.SectionTitle(kTop + 9.0, first ? title : title + u" (Fortsetzung)"_s);
  PaintItemLegend(kTop + 17.5);
  const std::vector<TableColumn> columns = ItemColumns();
  PaintItemTableHeader(columns);
  // Starts where the pagination started and advances by the same heights, so the last row ends
  // where it was planned. After the loop y is the table's lower edge, which the column rules and
  // the frame need.
  double y = ItemTableTop() + kItemHeaderHeight;
  for (int item = page.firstItem; item <= page.lastItem; ++item) {
    PaintItemRow(item, y, columns);
    y += rowHeights_[item];
  }
  double x = kLeft;
  // Drawn after the rows, whose tints would otherwise cover the rules. The last column needs none,
  // as the frame closes it.
  for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
    x += columns[column].width;
    canvas_.Line(x, ItemTableTop(), x, y, kGridColour, kThinLine);
  }
  // The first row has drawn its thin upper rule at this height, so the stronger line has to come
  // later to lie on top.
  canvas_.Line(kLeft, ItemTableTop() + kItemHeaderHeight, kRight,
               ItemTableTop() + kItemHeaderHeight, kFrameColour, kFrameLine);
  canvas_.Frame(Box(kLeft, ItemTableTop(), kWidth, y - ItemTableTop()));
}

void ItemPages::PaintItemTableHeader(const std::vector<TableColumn>& columns) {
  canvas_.Fill(Box(kLeft, ItemTableTop(), kWidth, kItemHeaderHeight), kHeaderColour);
  double x = kLeft;
  for (const TableColumn& column : columns) {
    if (column.mark) {
      canvas_.DrawMark(Point(x + column.width / 2.0, ItemTableTop() + kItemHeaderHeight / 2.0),
                       *column.mark, column.markColour);
    } else {
      canvas_.DrawFitted(
          Box(x, ItemTableTop(), column.width, kItemHeaderHeight), column.caption,
          static_cast<int>((column.wording ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter),
          kBodyPoints, true);
    }
    x += column.width;
  }
}

// The gap's words in one size for every row: the largest at which each fits the lowest row.
QFont ItemPages::GapFont(double width) const {
  // The caller passes a cell's width in dots, while the measuring takes millimetres.
  const double widthMillimetres = width / PdfCanvas::Dots(1.0);
  return FittedFont(Font(kBodyPoints, true), kSmallestPoints, [&](const QFont& candidate) {
    return std::all_of(kGapTexts.begin(), kGapTexts.end(), [&](const QString& text) {
      const QSizeF size = canvas_.Pdf().WrappedSize(text, widthMillimetres, candidate);
      // The lines' leading may reach into the row's rules.
      constexpr double kLeading = 0.3;
      // Tests against the lowest row, not the actual one, so higher rows don't get larger words:
      // up to 6.2 + 0.3 = 6.5 is accepted.
      return size.width() <= widthMillimetres && size.height() <= kItemRowHeight + kLeading;
    });
  });
}

// Paints from back to front: tint, upper rule, then the cells' text.
void ItemPages::PaintItemRow(int item, double y, const std::vector<TableColumn>& columns) {
  const ItemRow row = ItemRowOf(item);
  const double height = rowHeights_[item];
  if (row.tint.isValid()) {
    canvas_.Fill(Box(kLeft, y, kWidth, height), row.tint);
  }
  canvas_.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
  double x = kLeft;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    // The box is already in dots, so the padding is converted before it is taken off both sides.
    // For the wording this leaves the width ItemRowHeight measured with.
    const QRectF cell =
        Box(x, y, columns[column].width, height)
            .adjusted(PdfCanvas::Dots(kCellPadding), 0, -PdfCanvas::Dots(kCellPadding), 0);
    const bool wording = columns[column].wording;
    // The values, not the wording, in bold: the row then wraps as any other.
    const int flags = wording ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap
                              : static_cast<int>(Qt::AlignCenter);
    // The fitted column is bold in every row, whatever row.bold says, because GapFont starts from
    // a bold font.
    if (columns[column].fitted) {
      canvas_.DrawText(cell, row.cells[static_cast<int>(column)], flags | Qt::TextWordWrap,
                       GapFont(cell.width()));
    } else {
      canvas_.DrawText(cell, row.cells[static_cast<int>(column)], flags,
                       Font(kBodyPoints, row.bold && !wording));
    }
    x += columns[column].width;
  }
}
