/*
 * Passes boxes, points, fonts and text straight on to PdfCanvas and ToQString without adding
 * anything, so coordinates, sizes and text conversion keep the meaning those give them.
 */
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string_view>

#include "reports/pdf_canvas.h"
#include "reports/text_conversion.h"

// The short names the reports' painters place their blocks with.

inline QRectF Box(double x, double y, double width, double height) {
  return PdfCanvas::Box(x, y, width, height);
}

inline QPointF Point(double x, double y) {
  return PdfCanvas::Point(x, y);
}

inline QFont Font(double points, bool bold = false) {
  return PdfCanvas::Font(points, bold);
}

inline QString Text(std::string_view text) {
  return ToQString(text);
}
