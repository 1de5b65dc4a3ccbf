#pragma once

#include <QFont>
#include <QStringList>

class PdfCanvas;

// The font of a table's column, one for all its rows, so that a long name wraps instead of
// shrinking alone: the largest, from `points` down in half points to `smallestPoints`, at which
// every text fits the width on at most two lines, or within `room` (millimetres) where a row
// holds more; at the smallest where none does, the longest then taking more lines. `height` is
// what the tallest of them takes, in millimetres.
struct ColumnFont {
  QFont font;
  double height = 0.0;
};

ColumnFont FitColumn(const PdfCanvas& canvas, const QStringList& texts, double width, double points,
                     double smallestPoints, double room = 0.0);
