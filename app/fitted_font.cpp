/*
 * Shrinks a copy of a font in half-point steps until a caller's test accepts it or the next step
 * would pass the lower limit; the text overloads supply a test that measures one line.
 */
#include "app/fitted_font.h"

#include <QFontMetrics>
#include <limits>

namespace {

constexpr double kSmallestScreenPoints = 6.0;
constexpr double kStep = 0.5;

}  // namespace

QFont FittedFont(const QFont& font, double smallestPoints,
                 const std::function<bool(const QFont&)>& fits) {
  QFont fitted = font;
  double pointSize = fitted.pointSizeF();
  if (pointSize <= 0) {
    return fitted;
  }
  // With a limit of 6, 7 points can go to 6.5 and 6, but 6.25 stays. The result may still not fit.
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
    const QFontMetrics metrics(candidate);
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
  });
}
