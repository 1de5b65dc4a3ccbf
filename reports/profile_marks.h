#pragma once

#include <QColor>
#include <QPointF>
#include <array>

class QPainter;

// The marks of the person report: the SE circle and the FE square of the chart, and the marks
// of the perspectives, which head their columns in the items' table as well.
enum class ProfileMark { Circle, Square, Triangle, Diamond, Cross, TriangleDown };

// The FE square is hollow and larger, so an SE circle in the same band shows inside it.
inline constexpr double kCircleSize = 2.6;
inline constexpr double kSquareSize = 4.4;

// A perspective's mark and colour, by its place in the run's order of perspectives, so that a
// mark means the same perspective in every report of a run: four marks in four colours, and
// after them the marks again with the colours shifted.
struct PerspectiveStyle {
  ProfileMark mark;
  QColor colour;
};
PerspectiveStyle PerspectiveStyleOf(int place);

// The mark centred on the point (in dots).
void DrawProfileMark(QPainter& painter, const QPointF& centre, ProfileMark mark,
                     const QColor& colour);
