#include "reports/fitted_font.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <limits>

namespace {

constexpr double kSmallestScreenPoints = 6.0;
constexpr double kStep = 0.5;
constexpr double kUnwrapped = 1e6;  // wider than any line, so the text stays on one

// The width one line of the text takes as the widgets lay it out, which decides whether they
// cut it off: its advance, and beyond it the last letter's overhang, if any (Windows' "8"
// reaches a pixel past its advance at some sizes).
double LineWidth(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(kUnwrapped);
  layout.endLayout();
  return line.naturalTextWidth();
}

}  // namespace

QFont FittedFont(const QFont& font, double smallestPoints,
                 const std::function<bool(const QFont&)>& fits) {
  QFont fitted = font;
  double pointSize = fitted.pointSizeF();
  if (pointSize <= 0) {
    return fitted;
  }
  while (!fits(fitted) && pointSize - kStep >= smallestPoints) {
    pointSize -= kStep;
    fitted.setPointSizeF(pointSize);
  }
  return fitted;
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
  return FittedFont(font, text, QSize(width, std::numeric_limits<int>::max()));
}

QFont FittedFont(const QFont& font, const QString& text, const QSize& box) {
  return FittedFont(font, kSmallestScreenPoints, [&text, &box](const QFont& candidate) {
    return LineWidth(candidate, text) <= box.width() &&
           QFontMetrics(candidate).height() <= box.height();
  });
}
