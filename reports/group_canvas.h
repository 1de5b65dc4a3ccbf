#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "reports/column_font.h"
#include "reports/pdf_canvas.h"
#include "reports/report_page.h"

// The rows of a table laid out before they are drawn: one font per column for all of them, each
// the largest at which every row's text fits its cell on at most two lines, and the height of
// every row, which holds the tallest cell.
struct TableRows {
  std::vector<ColumnFont> columns;
  double rowHeight = 0.0;
};

// What the group report's parts draw on: the canvas, with its section titles, paragraphs and
// tables across the page.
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
  // The layout of a table's rows, at least `rowHeight` tall each.
  TableRows LayOutRows(std::span<const double> widths, const std::vector<QStringList>& rows,
                       double rowHeight) const;
  // A table's row: the first column to the left, the others centred, wrapped in its column's
  // font.
  void Row(double y, std::span<const double> widths, const QStringList& cells, bool stripe,
           const TableRows& layout);
  // A cell's text in its column's font, wrapped.
  void WrappedCell(const QRectF& box, const QString& text, int flags, const QFont& font);
  // The frame of a table across the page.
  void Frame(double top, double bottom);
};
