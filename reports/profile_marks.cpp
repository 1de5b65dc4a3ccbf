/*
 * Gives each perspective a mark and a colour by its place, and draws marks centred on a point. The
 * style is computed from the place alone, so a table header, a legend and any other caller agree
 * without sharing state. Drawing changes the painter's pen and brush, and only the brush is reset
 * afterwards.
 */
#include "reports/profile_marks.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include "reports/pdf_canvas.h"

namespace {

constexpr std::array kPerspectiveMarks{ProfileMark::Triangle, ProfileMark::Diamond,
                                       ProfileMark::Cross, ProfileMark::TriangleDown};
// Dark enough to tell apart from the SE and FE marks, and apart in grey.
const std::array kPerspectiveColours{QColor(0x55, 0x55, 0x55), QColor(0x1F, 0x5F, 0xA8),
                                     QColor(0x2E, 0x7D, 0x32), QColor(0x7B, 0x1F, 0xA2)};

}  // namespace

// Marks repeat after four places, and each full round shifts the colours by one. Place 0 is a
// triangle in the first colour; place 4 is a triangle again, but with (4 + 1) % 4 = 1 in the
// second. The pairs repeat only from place 16 on. A negative place counts as 0.
PerspectiveStyle PerspectiveStyleOf(int place) {
  const auto at = static_cast<std::size_t>(place < 0 ? 0 : place);
  const std::size_t round = at / kPerspectiveMarks.size();
  return {kPerspectiveMarks[at % kPerspectiveMarks.size()],
          kPerspectiveColours[(at + round) % kPerspectiveColours.size()]};
}

void DrawProfileMark(QPainter& painter, const QPointF& centre, ProfileMark mark,
                     const QColor& colour) {
  // Sizes are converted to dots and halved, since the shapes are built outwards from the centre.
  const double half =
      PdfCanvas::Dots(mark == ProfileMark::Circle ? kCircleSize : kSquareSize) / 2.0;
  const QRectF box(centre.x() - half, centre.y() - half, 2.0 * half, 2.0 * half);
  painter.setPen(QPen(colour, PdfCanvas::Dots(0.35)));
  switch (mark) {
    case ProfileMark::Circle:
      painter.setBrush(colour);
      painter.drawEllipse(box);
      break;
    case ProfileMark::Square:
      // A white filling, not an empty one, so that lines already drawn don't show through the
      // mark.
      painter.setBrush(Qt::white);
      painter.drawRect(box);
      break;
    case ProfileMark::Triangle: {
      // Smaller than the square's half, so the triangle spans 70% of its width. Qt's y grows
      // downwards, which puts the tip at centre.y() - small.
      const double small = half * 0.7;
      painter.setBrush(colour);
      painter.drawPolygon(QPolygonF{QPointF(centre.x(), centre.y() - small),
                                    QPointF(centre.x() + small, centre.y() + small),
                                    QPointF(centre.x() - small, centre.y() + small)});
      break;
    }
    case ProfileMark::TriangleDown: {
      const double small = half * 0.7;
      painter.setBrush(Qt::white);
      painter.drawPolygon(QPolygonF{QPointF(centre.x(), centre.y() + small),
                                    QPointF(centre.x() + small, centre.y() - small),
                                    QPointF(centre.x() - small, centre.y() - small)});
      break;
    }
    case ProfileMark::Diamond: {
      const double small = half * 0.75;
      painter.setBrush(Qt::white);
      painter.drawPolygon(QPolygonF{
          QPointF(centre.x(), centre.y() - small), QPointF(centre.x() + small, centre.y()),
          QPointF(centre.x(), centre.y() + small), QPointF(centre.x() - small, centre.y())});
      break;
    }
    case ProfileMark::Cross: {
      const double small = half * 0.6;
      // A cross has no area to fill, so it gets a thicker pen, 0.5 instead of 0.35.
      painter.setPen(QPen(colour, PdfCanvas::Dots(0.5)));
      painter.drawLine(QPointF(centre.x() - small, centre.y() - small),
                       QPointF(centre.x() + small, centre.y() + small));
      painter.drawLine(QPointF(centre.x() - small, centre.y() + small),
                       QPointF(centre.x() + small, centre.y() - small));
      break;
    }
  }
  // Keeps shapes drawn later with this painter from being filled; the pen stays as the mark left
  // it.
  painter.setBrush(Qt::NoBrush);
}
