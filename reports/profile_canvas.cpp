/*
 * Passes text, lines, fills and marks on to a PDF page, or holds them back while a layout is only
 * measured. The drawing methods check measuring_ or go through DrawText, so callers can run the
 * same code in both passes. The y that the section and note methods return doesn't depend on
 * measuring_, so a measured layout ends where the drawn one will. Code that paints through Pdf()
 * bypasses this check and has to ask Measuring() itself.
 */
#include "reports/profile_canvas.h"

#include "model/profile_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_report_layout.h"

namespace {

// A section's title, and the space it takes above the section's body.
constexpr double kSectionTitleHeight = 7.0;
// Leaves 9 - 7 = 2 clear between the title's box and the body.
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

void ProfileCanvas::DrawWrapped(const QRectF& cell, const QString& text, int flags,
                                const QFont& font) {
  // The cell is already in dots, so the padding must be converted before it is taken off.
  const double padding = PdfCanvas::Dots(kCellPadding);
  DrawText(cell.adjusted(padding, 0, -padding, 0), text, flags | Qt::TextWordWrap, font);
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

double ProfileCanvas::Notes(double y, const QStringList& sentences) {
  // Joining, measuring and drawing must share this font, or the height returned would not match
  // the lines drawn.
  const QFont font = Font(kSmallPoints);
  QStringList lines;
  for (const QString& sentence : sentences) {
    // Measures the whole joined line, so the space between the sentences counts too.
    if (!lines.isEmpty() && canvas_.TextWidth(lines.back() + u' ' + sentence, font) <= kWidth) {
      lines.back() += u' ' + sentence;
    } else {
      // A sentence too wide for any line also lands here; word wrap breaks it, and the height
      // below includes its extra lines.
      lines << sentence;
    }
  }
  const QString text = lines.join(u'\n');
  // A note of one line takes the room of one, as Note's do; each line more, a line's height.
  const double height = kNoteHeight + WrappedHeight(text, kWidth, font) -
                        WrappedHeight(QStringLiteral("n"), kWidth, font);
  DrawText(Box(kLeft, y, kWidth, height), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
           font);
  // Three lines of height h end at y + kNoteHeight + 2h.
  return y + height;
}

QStringList ScaleNamesOf(const ProfileReport& report) {
  QStringList names;
  // Scales count from 1, so scale n's name lands at index n - 1.
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    names << Text(report.scales[scale].name);
  }
  return names;
}

ColumnFont ScaleNameFont(const ProfileCanvas& canvas, const ProfileReport& report, double width,
                         double room) {
  // Takes the padding off both sides, as DrawWrapped does, so the font is fitted to the width the
  // names are drawn in.
  return FitColumn(canvas.Pdf(), ScaleNamesOf(report), width - 2.0 * kCellPadding, kBodyPoints,
                   kSmallestPoints, room);
}
