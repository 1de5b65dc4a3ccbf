#include "reports/report_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "reports/pdf_canvas.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

QByteArray RenderA4Pdf(const QString& title, const std::function<void(QPdfWriter&)>& paint) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(PdfCanvas::kResolution);
    writer.setTitle(kApplicationTitle + u" \u2013 "_s + title);
    writer.setCreator(kFullTitle);
    paint(writer);
  }
  return buffer.data();
}

void PaintRunningHeader(PdfCanvas& canvas, const QString& title, const QString& createdAt) {
  const QFont font = PdfCanvas::Font(kSmallPoints);
  canvas.Text(PdfCanvas::Box(kLeft, kTop, kWidth, 5.0), title, Qt::AlignLeft | Qt::AlignTop, font);
  canvas.Text(PdfCanvas::Box(kLeft, kTop, kWidth, 5.0), u"Erstellt: "_s + createdAt,
              Qt::AlignRight | Qt::AlignTop, font);
  canvas.Line(kLeft, kTop + 5.5, kRight, kTop + 5.5, kFrameColour, kFrameLine);
}

void PaintPageFooter(PdfCanvas& canvas, int page, int pages) {
  canvas.Line(kLeft, kFooterTop - 1.5, kRight, kFooterTop - 1.5, kGridColour, kThinLine);
  const QRectF box = PdfCanvas::Box(kLeft, kFooterTop, kWidth, 5.0);
  const QFont font = PdfCanvas::Font(kSmallPoints);
  canvas.Text(box, kApplicationTitle, Qt::AlignLeft | Qt::AlignTop, font);
  canvas.Text(box, u"Seite "_s + QString::number(page) + u" von "_s + QString::number(pages),
              Qt::AlignRight | Qt::AlignTop, font);
}
