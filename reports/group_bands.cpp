/*
 * Draws a table with two rows per scale, SE above FE, each with the count of persons per band and
 * a stacked bar of their shares. The texts of all rows are collected first, because the shared
 * column fonts and the common row height depend on every one of them. A second pass then draws the
 * rows, lays bars and scale names over them, and adds the frame and the key of shades. Without a
 * norm table the work ends after one sentence.
 */
#include "reports/group_bands.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/scoring.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// The bands' table: name, assessment, five counts, then the stacked bar.
constexpr double kBandNameWidth = 48.0;
constexpr double kBandSheetWidth = 10.0;
constexpr double kBandCountWidth = 13.0;

// Bands 1..5 from light to dark, so they also differ in a grey print.
const std::array<QColor, kBandCount> kBandShades{QColor(0xF2, 0xF2, 0xF2), QColor(0xD0, 0xD0, 0xD0),
                                                 QColor(0xA8, 0xA8, 0xA8), QColor(0x78, 0x78, 0x78),
                                                 QColor(0x48, 0x48, 0x48)};

}  // namespace

double PaintBands(GroupCanvas& canvas, const GroupReport& report, double top) {
  const GroupFigures& figures = report.group.figures;
  const GroupTexts texts(report);
  double y = canvas.SectionTitle(top, u"Verteilung auf die B\u00e4nder"_s);
  if (!report.normFile) {
    return canvas.Paragraph(y, u"Ohne Normtabelle gibt es keine B\u00e4nder."_s);
  }
  y = canvas.Paragraph(y,
                       u"Personen je Band 1 bis 5, f\u00fcr jede Skala in der Selbst- (SE) und "
                       u"der Fremdeinsch\u00e4tzung (FE)."_s,
                       kSmallPoints) +
      1.5;
  std::vector<double> widths{kBandNameWidth, kBandSheetWidth};
  QStringList captions{u"Skala"_s, QString()};
  for (int band = 1; band <= kBandCount; ++band) {
    widths.push_back(kBandCountWidth);
    captions << QString::number(band);
  }
  // The bar begins 3 mm after the last count column: 48 + 10 + 5 * 13 + 3 = 126 mm from the left
  // edge when there are five bands.
  const double barLeft =
      kLeft + kBandNameWidth + kBandSheetWidth + kBandCount * kBandCountWidth + 3.0;
  const double barWidth = kRight - barLeft - 2.0;
  // Adding the 3 mm gap back makes the column start where the counts end, so that the widths add
  // up to the full table.
  widths.push_back(kRight - barLeft + 3.0);
  captions << u"Anteil je Band (1 hell \u2026 5 dunkel)"_s;
  y = canvas.HeaderRow(y, widths, captions);
  // HeaderRow returns the position below the header, so its height is taken off again to let the
  // frame enclose the header too.
  const double tableTop = y - kHeaderHeight;
  // Each scale's name stands beside both its rows, wrapped in one font for all.
  QStringList names;
  std::vector<QStringList> rows;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    names << texts.ScaleName(scale);
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const BandCounts& counts = figures.BandsOf(assessment)[scale];
      // The name cell stays blank because the name is drawn later across both rows. The reference
      // is used up before the next emplace_back, which could invalidate it.
      QStringList& cells = rows.emplace_back(
          QStringList{QString(), assessment == Assessment::SE ? u"SE"_s : u"FE"_s});
      for (int band = 1; band <= kBandCount; ++band) {
        cells << Count(counts[band]);
      }
      // A blank cell for the bar's column: the layout and Row read one cell for each width.
      cells << QString();
    }
  }
  // The room is two minimum rows less 0.6 mm above and below, so a long name may use the height of
  // both rows.
  const ColumnFont nameFont = FitColumn(canvas, names, kBandNameWidth - 2.0 * kCellPadding,
                                        kBodyPoints, kGroupSmallestPoints, 2.0 * kRowHeight - 1.2);
  TableRows layout = canvas.LayOutRows(widths, rows, kRowHeight);
  // Each of the two rows carries half of the name's height. A name 12 mm tall needs rows of at
  // least 6.6 mm, together 13.2 mm, which leaves the 1.2 mm of margin.
  layout.rowHeight = std::max(layout.rowHeight, nameFont.height / 2.0 + 0.6);
  const double rowHeight = layout.rowHeight;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // The stripe follows the scale and not the row, so SE and FE of one scale share their
    // background.
    const bool stripe = scale % 2 == 0;
    const double scaleTop = y;
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const BandCounts& counts = figures.BandsOf(assessment)[scale];
      // Rows were stored in the order of these loops: scale 3 has SE at index 4 and FE at index 5.
      const std::size_t row =
          static_cast<std::size_t>(2 * (scale - 1)) + (assessment == Assessment::SE ? 0 : 1);
      canvas.Row(y, widths, rows[row], stripe, layout);
      std::uint64_t total = 0;
      for (int band = 1; band <= kBandCount; ++band) {
        total += counts[band];
      }
      double x = barLeft;
      // With a total of zero the loop is skipped, which avoids a division by zero and leaves an
      // empty frame as the bar.
      for (int band = 1; band <= kBandCount && total > 0; ++band) {
        // Of 20 persons, 5 in a band take a quarter of the bar's width. The shares add up to the
        // whole bar, apart from rounding.
        const double share =
            static_cast<double>(counts[band]) / static_cast<double>(total) * barWidth;
        canvas.Fill(Box(x, y + 1.0, share, rowHeight - 2.0),
                    kBandShades[static_cast<std::size_t>(band - 1)]);
        x += share;
      }
      canvas.Frame(Box(barLeft, y + 1.0, barWidth, rowHeight - 2.0), kFrameColour, kThinLine);
      y += rowHeight;
    }
    // Drawn after both rows, as the stripe of the second row would otherwise cover part of the
    // name.
    canvas.WrappedCell(Box(kLeft, scaleTop, kBandNameWidth, y - scaleTop), names[scale - 1],
                       Qt::AlignLeft, nameFont.font);
    canvas.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
  }
  canvas.Frame(tableTop, y);
  y += 1.5;
  // The shades' key: band 1 lightest.
  double x = kLeft;
  for (int band = 1; band <= kBandCount; ++band) {
    canvas.Fill(Box(x, y + 0.8, 5.0, 2.6), kBandShades[static_cast<std::size_t>(band - 1)]);
    canvas.Frame(Box(x, y + 0.8, 5.0, 2.6), kFrameColour, kThinLine);
    canvas.Text(Box(x + 6.0, y, 20.0, 4.2), u"Band "_s + QString::number(band),
                Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    x += 24.0;
  }
  y += 4.2;
  if (report.raters) {
    y = canvas.Paragraph(y + 0.5,
                         u"FE: das Band des Mittels der Beurteilenden; die Normen beschreiben "
                         u"einzelne Einsch\u00e4tzungen."_s,
                         kSmallPoints);
  }
  return y;
}
