#include "reports/group_canvas.h"

#include <cstddef>

#include "reports/canvas_shorthands.h"
#include "reports/group_report_layout.h"

namespace {

// The space a section's title takes above the section's body.
constexpr double kSectionSpace = 9.0;

}  // namespace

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
  Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
  double x = kLeft;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    Cell(Box(x, y, widths[column], kHeaderHeight), captions[static_cast<int>(column)],
         column == 0 ? Qt::AlignLeft : Qt::AlignCenter, true);
    x += widths[column];
  }
  return y + kHeaderHeight;
}

void GroupCanvas::Row(double y, std::span<const double> widths, const QStringList& cells,
                      bool stripe) {
  if (stripe) {
    Fill(Box(kLeft, y, kWidth, kRowHeight), kStripeColour);
  }
  double x = kLeft;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    Cell(Box(x, y, widths[column], kRowHeight), cells[static_cast<int>(column)],
         column == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    x += widths[column];
  }
}

void GroupCanvas::Frame(double top, double bottom) {
  Frame(Box(kLeft, top, kWidth, bottom - top), kFrameColour, kFrameLine);
}
