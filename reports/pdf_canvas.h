#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPdfWriter;

// Drawing on A4 in millimetres: the report's painter places its blocks with these and never
// deals in device dots.
class PdfCanvas {
 public:
  // Everything is drawn at this resolution.
  static constexpr int kResolution = 600;

  // Raises "The PDF report could not be created" when the writer cannot be painted on.
  explicit PdfCanvas(QPdfWriter& writer);
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;
  PdfCanvas(PdfCanvas&&) = delete;
  PdfCanvas& operator=(PdfCanvas&&) = delete;

  static double Dots(double millimetres);
  static QRectF Box(double x, double y, double width, double height);
  static QPointF Point(double x, double y);
  // The report's typeface at the size, without ligatures.
  static QFont Font(double points, bool bold = false);

  void NewPage();
  void Text(const QRectF& box, const QString& text, int flags, const QFont& font);
  // Shrinks the font in half points down to smallestPoints until the text fits the cell less
  // its padding, wrapped onto more lines where it may; what does not fit even then is cut off
  // with an ellipsis.
  void FittedText(const QRectF& cell, double padding, const QString& text, int flags,
                  const QFont& font, double smallestPoints);
  // The height in millimetres that the text takes wrapped within the width.
  double WrappedHeight(const QString& text, double width, const QFont& font) const;
  // Its width and height in millimetres, wrapped within the width (wider where a word is).
  QSizeF WrappedSize(const QString& text, double width, const QFont& font) const;
  // The width in millimetres that the text takes on one line.
  double TextWidth(const QString& text, const QFont& font) const;
  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width);
  void Fill(const QRectF& box, const QColor& colour);
  void Frame(const QRectF& box, const QColor& colour, double width);
  // For the shapes the report draws itself.
  QPainter& Painter() { return painter_; }

 private:
  QPdfWriter& writer_;
  QPainter painter_;
};
