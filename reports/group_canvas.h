#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <span>

#include "reports/pdf_canvas.h"
#include "reports/report_page.h"

// What the group report's parts draw on: the canvas, with its section titles, paragraphs and
// tables of one-line rows across the page.
class GroupCanvas : public PdfCanvas {
 public:
  using PdfCanvas::Frame;
  using PdfCanvas::PdfCanvas;

  // Text within a table's cell, centred between its top and bottom, made smaller to fit.
  void Cell(const QRectF& box, const QString& text, int flags = Qt::AlignCenter, bool bold = false);
  // Returns where the section's body begins.
  double SectionTitle(double y, const QString& title);
  // Text across the page, wrapped; returns where it ends.
  double Paragraph(double y, const QString& text, double points = kBodyPoints);
  // A caution in bold small print across the page, wrapped; returns where it ends.
  double Caution(double y, const QString& text);
  // A table's header row; returns where its rows start.
  double HeaderRow(double y, std::span<const double> widths, const QStringList& captions);
  // A table's row: the first column to the left, the others centred.
  void Row(double y, std::span<const double> widths, const QStringList& cells, bool stripe);
  // The frame of a table across the page.
  void Frame(double top, double bottom);
};
