#pragma once

#include <QColor>
#include <QPointF>
#include <array>

class QPainter;

// The marks of the person report: the SE circle and the FE square of the chart, and the marks
// of the perspectives, which head their columns in the items' table as well.
enum class ProfileMark { Circle, Square, Triangle, Diamond, Cross };

// The FE square is hollow and larger, so an SE circle in the same band shows inside it.
inline constexpr double kCircleSize = 2.6;
inline constexpr double kSquareSize = 4.4;

// The marks of the perspectives, one after another, and their colour.
inline constexpr std::array kPerspectiveMarks{ProfileMark::Triangle, ProfileMark::Diamond,
                                              ProfileMark::Cross};
inline const QColor kPerspectiveColour(0x55, 0x55, 0x55);

// The mark centred on the point (in dots).
void DrawProfileMark(QPainter& painter, const QPointF& centre, ProfileMark mark,
                     const QColor& colour);
