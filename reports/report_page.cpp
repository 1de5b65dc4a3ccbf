/*
 * Draws the parts that printed reports have in common and turns a paint function into the bytes of
 * a PDF. RenderA4Pdf sets up the page and calls `paint`, which can use the title, header and
 * footer functions on a PdfCanvas. Positions are millimetres from the page's corner, built on the
 * constants of the header. PaintFirstPageTitles returns the y at which the content below it can
 * start.
 */
#include "reports/report_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

#include "reports/pdf_canvas.h"
#include "reports/text_conversion.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kTitleLinePoints = 11.0;
// The title line's block, as tall as it has always been for one line.
constexpr double kTitleLineHeight = 6.5;
constexpr double kHeaderRuleDrop = 5.5;

// Text across the page at y, wrapped; returns its height.
double WrappedLine(PdfCanvas& canvas, double y, const QString& text, const QFont& font, bool draw) {
  const double height = canvas.WrappedHeight(text, kWidth, font);
  if (draw) {
    canvas.Text(PdfCanvas::Box(kLeft, y, kWidth, height), text,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
  }
  return height;
}

}  // namespace

QByteArray RenderA4Pdf(const QString& title, const std::function<void(QPdfWriter&)>& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block ends the writer before the buffer is read, so that the bytes are taken only
    // when it has nothing left to put out.
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    // Without margins of the writer's own, kLeft and kTop count from the edge of the sheet.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(PdfCanvas::kResolution);
    writer.setTitle(kApplicationTitle + u" \u2013 "_s + title);
    writer.setCreator(kFullTitle);
    paint(writer);
  }
  return buffer.data();
}

double PaintFirstPageTitles(PdfCanvas& canvas, const ReportHeading& heading,
                            const QString& titleLine, const QString& createdAt, bool draw) {
  // Only the painting depends on `draw`; the sums below run either way, so a measured height
  // agrees with the drawn one.
  if (draw) {
    canvas.Text(PdfCanvas::Box(kLeft, kTop, kWidth, 10.0), kApplicationTitle,
                Qt::AlignLeft | Qt::AlignTop, PdfCanvas::Font(20.0, true));
    canvas.Text(PdfCanvas::Box(kLeft, kTop, kWidth, 6.0), u"Erstellt: "_s + createdAt,
                Qt::AlignRight | Qt::AlignTop, PdfCanvas::Font(kBodyPoints));
  }
  double y = kTop + 10.0;
  if (!heading.Empty()) {
    y += WrappedLine(canvas, y, ToQString(heading.Line()), PdfCanvas::Font(kTitleLinePoints, true),
                     draw) +
         1.0;
  }
  const double height = WrappedLine(canvas, y, titleLine, PdfCanvas::Font(kTitleLinePoints), draw);
  // The block never gets shorter than one line's: a text 4 mm high still takes 6.5 mm, one of 9 mm
  // takes 11 mm.
  return y + std::max(kTitleLineHeight, height + 2.0);
}

QString RunningTitle(const ReportHeading& heading, const QString& subject) {
  const QString title = heading.Empty() ? kFullTitle : ToQString(heading.Line());
  return subject.isEmpty() ? title : title + u" \u2013 "_s + subject;
}

void PaintRunningHeader(PdfCanvas& canvas, const QString& title, const QString& createdAt) {
  const QFont font = PdfCanvas::Font(kSmallPoints);
  const QString created = u"Erstellt: "_s + createdAt;
  canvas.Text(PdfCanvas::Box(kLeft, kTop, kWidth, 5.0), created, Qt::AlignRight | Qt::AlignTop,
              font);
  // A long title is made smaller and wrapped, never run into the date.
  constexpr double kGap = 4.0;
  constexpr double kSmallestHeaderPoints = 6.0;
  // What the date leaves free: a date 30 mm wide leaves 174 - 30 - 4 = 140 mm for the title.
  const double width = kWidth - canvas.TextWidth(created, font) - kGap;
  // The box starts one padding further left and is wider by as much, so that the padded text
  // itself begins at kLeft, in line with the rule below.
  canvas.FittedText(PdfCanvas::Box(kLeft - kCellPadding, kTop, width + kCellPadding, 5.0),
                    kCellPadding, title, Qt::AlignLeft | Qt::AlignTop, font, kSmallestHeaderPoints);
  canvas.Line(kLeft, kTop + kHeaderRuleDrop, kRight, kTop + kHeaderRuleDrop, kFrameColour,
              kFrameLine);
}

void PaintPageFooter(PdfCanvas& canvas, int page, int pages) {
  // The rule lies at 283.5 mm, between kContentBottom at 280 and the footer's text at 285.
  canvas.Line(kLeft, kFooterTop - 1.5, kRight, kFooterTop - 1.5, kGridColour, kThinLine);
  const QRectF box = PdfCanvas::Box(kLeft, kFooterTop, kWidth, 5.0);
  const QFont font = PdfCanvas::Font(kSmallPoints);
  canvas.Text(box, kApplicationTitle, Qt::AlignLeft | Qt::AlignTop, font);
  canvas.Text(box, u"Seite "_s + QString::number(page) + u" von "_s + QString::number(pages),
              Qt::AlignRight | Qt::AlignTop, font);
}
