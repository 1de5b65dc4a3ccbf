/*
 * Supplies the text blocks and tables that report pages are assembled from. Methods that take a
 * vertical position and return one let callers stack blocks by passing the result on. Tables need
 * LayOutRows first, which settles the fonts and the height, and then one Row call per row with
 * that layout, the caller advancing by its row height.
 */
#include "reports/group_canvas.h"

#include <algorithm>
#include <cstddef>

#include "reports/canvas_shorthands.h"
#include "reports/group_report_layout.h"

namespace {

// The space a section's title takes above the section's body.
constexpr double kSectionSpace = 9.0;
// Above and below a cell's lines.
constexpr double kCellRise = 0.6;

}  // namespace

// Each text is shrunk on its own here, so neighbouring cells may differ in size, unlike the cells
// drawn by Row.
void GroupCanvas::Cell(const QRectF& box, const QString& text, int flags, bool bold) {
  FittedText(box, kCellPadding, text, flags | Qt::AlignVCenter, Font(kBodyPoints, bold),
             kGroupSmallestPoints);
}

double GroupCanvas::SectionTitle(double y, const QString& title) {
  Text(Box(kLeft, y, kWidth, 7.0), title, Qt::AlignLeft | Qt::AlignTop, Font(kSectionPoints, true));
  return y + kSectionSpace;
}

double GroupCanvas::Paragraph(double y, const QString& text, double points) {
  const QFont font = Font(points);
  // Measured with the same width and font as the drawing below, so that the returned position
  // matches the space the text takes.
  const double height = WrappedHeight(text, kWidth, font);
  Text(Box(kLeft, y, kWidth, height), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
  return y + height;
}

double GroupCanvas::Caution(double y, const QString& text) {
  const QFont font = Font(kSmallPoints, true);
  const double height = WrappedHeight(text, kWidth, font);
  Text(Box(kLeft, y, kWidth, height), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
  return y + height;
}

double GroupCanvas::HeaderRow(double y, std::span<const double> widths,
                              const QStringList& captions) {
  // The background goes first so that the captions lie on top of it.
  Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
  double x = kLeft;
  // The widths set the number of columns, so captions needs at least as many entries.
  for (std::size_t column = 0; column < widths.size(); ++column) {
    Cell(Box(x, y, widths[column], kHeaderHeight), captions[static_cast<int>(column)],
         column == 0 ? Qt::AlignLeft : Qt::AlignCenter, true);
    x += widths[column];
  }
  return y + kHeaderHeight;
}

TableRows GroupCanvas::LayOutRows(std::span<const double> widths,
                                  const std::vector<QStringList>& rows, double rowHeight) const {
  TableRows layout;
  layout.rowHeight = rowHeight;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    QStringList texts;
    for (const QStringList& row : rows) {
      // Each row must have a cell for every width, if need be an empty one.
      texts << row[static_cast<int>(column)];
    }
    // The padding taken off here is the one WrappedCell applies when drawing. If the two differed,
    // texts could wrap differently from how they were measured.
    layout.columns.push_back(FitColumn(*this, texts, widths[column] - 2.0 * kCellPadding,
                                       kBodyPoints, kGroupSmallestPoints));
    // The tallest column decides for all rows: a text 9 mm tall raises the height to 10.2 mm,
    // while short texts leave the given minimum in place.
    layout.rowHeight = std::max(layout.rowHeight, layout.columns.back().height + 2.0 * kCellRise);
  }
  return layout;
}

void GroupCanvas::Row(double y, std::span<const double> widths, const QStringList& cells,
                      bool stripe, const TableRows& layout) {
  if (stripe) {
    Fill(Box(kLeft, y, kWidth, layout.rowHeight), kStripeColour);
  }
  double x = kLeft;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    WrappedCell(Box(x, y, widths[column], layout.rowHeight), cells[static_cast<int>(column)],
                column == 0 ? Qt::AlignLeft : Qt::AlignHCenter, layout.columns[column].font);
    x += widths[column];
  }
}

void GroupCanvas::WrappedCell(const QRectF& box, const QString& text, int flags,
                              const QFont& font) {
  const double padding = Dots(kCellPadding);
  // The box is already in device units, hence the padding converted to dots.
  Text(box.adjusted(padding, 0, -padding, 0), text, flags | Qt::AlignVCenter | Qt::TextWordWrap,
       font);
}

void GroupCanvas::Frame(double top, double bottom) {
  Frame(Box(kLeft, top, kWidth, bottom - top), kFrameColour, kFrameLine);
}
