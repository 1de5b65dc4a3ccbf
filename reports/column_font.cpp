/*
 * Picks one font for a whole table column by letting FittedFont shrink a candidate until every
 * text passes a width and height test, then measures the tallest text at the chosen size.
 */
#include "reports/column_font.h"

#include <algorithm>

#include "reports/fitted_font.h"
#include "reports/pdf_canvas.h"

namespace {

constexpr int kMostLines = 2;
// Metrics in millimetres are not exact to the last dot.
constexpr double kTolerance = 0.01;

double TallestHeight(const PdfCanvas& canvas, const QStringList& texts, double width,
                     const QFont& font) {
  double tallest = 0.0;
  for (const QString& text : texts) {
    tallest = std::max(tallest, canvas.WrappedHeight(text, width, font));
  }
  return tallest;
}

}  // namespace

ColumnFont FitColumn(const PdfCanvas& canvas, const QStringList& texts, double width, double points,
                     double smallestPoints, double room) {
  const QFont font =
      FittedFont(PdfCanvas::Font(points), smallestPoints, [&](const QFont& candidate) {
        // The two-line limit is measured anew for each candidate, so it shrinks with the font.
        // With 4 mm lines and a room of 10 mm, the limit is 10 mm rather than 8.
        const double line = canvas.WrappedHeight(QStringLiteral("X"), width, candidate);
        const double tallest = std::max(kMostLines * line, room) + kTolerance;
        return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
          const QSizeF size = canvas.WrappedSize(text, width, candidate);
          return size.width() <= width + kTolerance && size.height() <= tallest;
        });
      });
  // The height is measured again because at the smallest size the texts may still exceed the
  // limit.
  return {font, TallestHeight(canvas, texts, width, font)};
}
