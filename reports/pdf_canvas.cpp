#include "reports/pdf_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPdfWriter>

#include "model/tiral_error.h"
#include "reports/fitted_font.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

const QString kFontFamily = QStringLiteral("DejaVu Sans");
constexpr double kNoLigatureSpacing = 1.0 / 64.0;  // the smallest step of Qt's text layout

// The typeface comes with the program (a resource), so no system lays the report out with
// another font; made known once, before the first report is drawn.
void LoadReportFont() {
  static const bool loaded = [] {
    bool all = true;
    for (const QString& file : {QStringLiteral(":/fonts/DejaVuSans.ttf"),
                                QStringLiteral(":/fonts/DejaVuSans-Bold.ttf")}) {
      all = QFontDatabase::addApplicationFont(file) >= 0 && all;
    }
    return all;
  }();
  static_cast<void>(loaded);
}

}  // namespace

PdfCanvas::PdfCanvas(QPdfWriter& writer) : writer_(writer) {
  LoadReportFont();
  if (!painter_.begin(&writer_)) {
    throw TiralError("The PDF report could not be created");
  }
  painter_.setRenderHint(QPainter::Antialiasing);
}

PdfCanvas::~PdfCanvas() {
  painter_.end();
}

double PdfCanvas::Dots(double millimetres) {
  return millimetres * kResolution / kMillimetresPerInch;
}

QRectF PdfCanvas::Box(double x, double y, double width, double height) {
  return {Dots(x), Dots(y), Dots(width), Dots(height)};
}

QPointF PdfCanvas::Point(double x, double y) {
  return {Dots(x), Dots(y)};
}

QFont PdfCanvas::Font(double points, bool bold) {
  QFont font(kFontFamily);
  font.setPointSizeF(points);
  font.setBold(bold);
  // Any letter spacing turns the ligatures off, so "ff" stays two letters when the text is
  // searched or copied from the document; this one is far below what the eye sees.
  font.setLetterSpacing(QFont::AbsoluteSpacing, kNoLigatureSpacing);
  return font;
}

void PdfCanvas::NewPage() {
  writer_.newPage();
}

void PdfCanvas::Text(const QRectF& box, const QString& text, int flags, const QFont& font) {
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  painter_.drawText(box, flags, text);
}

void PdfCanvas::FittedText(const QRectF& cell, double padding, const QString& text, int flags,
                           const QFont& font, double smallestPoints) {
  const QRectF inner = cell.adjusted(Dots(padding), 0, -Dots(padding), 0);
  // The size FittedFont gives back is always the one it tried last; laying the text out again
  // only to hear the same answer would cost as much as drawing it.
  bool lastFits = false;
  const auto fits = [this, &inner, &text, flags, &lastFits](const QFont& candidate) {
    const QRectF needed =
        QFontMetricsF(candidate, &writer_).boundingRect(inner, flags | Qt::TextWordWrap, text);
    lastFits = needed.width() <= inner.width() && needed.height() <= inner.height();
    return lastFits;
  };
  const QFont fitted = FittedFont(font, smallestPoints, fits);
  if (lastFits) {
    Text(inner, text, flags | Qt::TextWordWrap, fitted);
    return;
  }
  const QFontMetricsF metrics(fitted, &writer_);
  Text(inner, metrics.elidedText(text, Qt::ElideRight, inner.width()), flags, fitted);
}

double PdfCanvas::WrappedHeight(const QString& text, double width, const QFont& font) const {
  return WrappedSize(text, width, font).height();
}

QSizeF PdfCanvas::WrappedSize(const QString& text, double width, const QFont& font) const {
  const QFontMetricsF metrics(font, &writer_);
  constexpr double kTallEnough = 1000.0;
  const QRectF needed =
      metrics.boundingRect(QRectF(0, 0, Dots(width), Dots(kTallEnough)), Qt::TextWordWrap, text);
  return needed.size() * kMillimetresPerInch / kResolution;
}

double PdfCanvas::TextWidth(const QString& text, const QFont& font) const {
  return QFontMetricsF(font, &writer_).horizontalAdvance(text) * kMillimetresPerInch / kResolution;
}

void PdfCanvas::Line(double x1, double y1, double x2, double y2, const QColor& colour,
                     double width) {
  painter_.setPen(QPen(colour, Dots(width)));
  painter_.drawLine(Point(x1, y1), Point(x2, y2));
}

void PdfCanvas::Fill(const QRectF& box, const QColor& colour) {
  painter_.fillRect(box, colour);
}

void PdfCanvas::Frame(const QRectF& box, const QColor& colour, double width) {
  painter_.setPen(QPen(colour, Dots(width)));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(box);
}
