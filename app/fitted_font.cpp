#include "app/fitted_font.h"

#include <QFontMetrics>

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
  while (!fits(fitted) && pointSize - kStep >= smallestPoints) {
    pointSize -= kStep;
    fitted.setPointSizeF(pointSize);
  }
  return fitted;
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
  return FittedFont(font, kSmallestScreenPoints, [&text, width](const QFont& candidate) {
    return QFontMetrics(candidate).horizontalAdvance(text) <= width;
  });
}
