#include "app/fitted_font.h"

#include <QFontMetrics>

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kStep = 0.5;

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, int width) {
  QFont fitted = font;
  double pointSize = fitted.pointSizeF();
  if (pointSize <= 0) {
    return fitted;
  }
  while (QFontMetrics(fitted).horizontalAdvance(text) > width &&
         pointSize - kStep >= kSmallestPointSize) {
    pointSize -= kStep;
    fitted.setPointSizeF(pointSize);
  }
  return fitted;
}
