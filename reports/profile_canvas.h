#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "reports/column_font.h"
#include "reports/pdf_canvas.h"
#include "reports/profile_marks.h"
#include "reports/report_page.h"

class QPdfWriter;
struct ProfileReport;

// What the person report's parts draw on. Page 1 is laid out once without drawing, to learn
// which spaces leave it on one page: while measuring, every size is taken as when drawing, but
// nothing reaches the page.
class ProfileCanvas {
 public:
  explicit ProfileCanvas(QPdfWriter& writer) : canvas_(writer) {}

  PdfCanvas& Pdf() { return canvas_; }
  const PdfCanvas& Pdf() const { return canvas_; }
  bool Measuring() const { return measuring_; }
  void SetMeasuring(bool measuring) { measuring_ = measuring; }

  void DrawText(const QRectF& box, const QString& text, int flags, const QFont& font);
  // Within the cell less its padding, made smaller to fit.
  void DrawFitted(const QRectF& cell, const QString& text, int flags, double points,
                  bool bold = false);
  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width);
  void Fill(const QRectF& box, const QColor& colour);
  void Frame(const QRectF& box, const QColor& colour = kFrameColour, double width = kFrameLine);
  void DrawMark(const QPointF& centre, ProfileMark mark, const QColor& colour);
  double WrappedHeight(const QString& text, double width, const QFont& font) const {
    return canvas_.WrappedHeight(text, width, font);
  }
  // Within the cell less its padding, wrapped, in the font given: a column's cells alike.
  void DrawWrapped(const QRectF& cell, const QString& text, int flags, const QFont& font);

  // Returns where the section's body begins.
  double SectionTitle(double y, const QString& title);
  // A line of small print across the page. Returns where the block ends.
  double Note(double y, const QString& text);
  // The same from sentences: each that does not fit on the line begun starts a new one.
  double Notes(double y, const QStringList& sentences);

 private:
  PdfCanvas canvas_;
  bool measuring_ = false;
};

// The scales' names in order, and the one font they take in a column of the width (less the
// cells' padding) of a table or chart of the person report, within `room` where a row holds
// more than two lines.
QStringList ScaleNamesOf(const ProfileReport& report);
ColumnFont ScaleNameFont(const ProfileCanvas& canvas, const ProfileReport& report, double width,
                         double room = 0.0);
