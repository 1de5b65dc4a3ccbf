#include "reports/profile_canvas.h"

#include "reports/canvas_shorthands.h"
#include "reports/profile_report_layout.h"

namespace {

// A section's title, and the space it takes above the section's body.
constexpr double kSectionTitleHeight = 7.0;
constexpr double kSectionTitleSpace = 9.0;

}  // namespace

void ProfileCanvas::DrawText(const QRectF& box, const QString& text, int flags, const QFont& font) {
  if (!measuring_) {
    canvas_.Text(box, text, flags, font);
  }
}

void ProfileCanvas::DrawFitted(const QRectF& cell, const QString& text, int flags, double points,
                               bool bold) {
  if (!measuring_) {
    canvas_.FittedText(cell, kCellPadding, text, flags, Font(points, bold), kSmallestPoints);
  }
}

void ProfileCanvas::Line(double x1, double y1, double x2, double y2, const QColor& colour,
                         double width) {
  if (!measuring_) {
    canvas_.Line(x1, y1, x2, y2, colour, width);
  }
}

void ProfileCanvas::Fill(const QRectF& box, const QColor& colour) {
  if (!measuring_) {
    canvas_.Fill(box, colour);
  }
}

void ProfileCanvas::Frame(const QRectF& box, const QColor& colour, double width) {
  if (!measuring_) {
    canvas_.Frame(box, colour, width);
  }
}

void ProfileCanvas::DrawMark(const QPointF& centre, ProfileMark mark, const QColor& colour) {
  if (!measuring_) {
    DrawProfileMark(canvas_.Painter(), centre, mark, colour);
  }
}

double ProfileCanvas::SectionTitle(double y, const QString& title) {
  DrawText(Box(kLeft, y, kWidth, kSectionTitleHeight), title, Qt::AlignLeft | Qt::AlignTop,
           Font(kSectionPoints, true));
  return y + kSectionTitleSpace;
}

double ProfileCanvas::Note(double y, const QString& text) {
  DrawText(Box(kLeft, y, kWidth, kNoteHeight), text, Qt::AlignLeft | Qt::AlignTop,
           Font(kSmallPoints));
  return y + kNoteHeight;
}
