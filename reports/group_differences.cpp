/*
 * Paints two tables that compare how persons see themselves with how others see them, from figures
 * already computed in the report. Both functions build their rows first, have them laid out
 * together for a shared row height, then draw them while y moves down the page. The first table
 * ends in a bar chart whose scale is fitted to the widest value before a bar is drawn. The second
 * depends on optional figures and leaves the page untouched without them.
 */
#include "reports/group_differences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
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

// The table's columns before the chart.
constexpr std::array kDifferenceWidths{54.0, 15.0, 14.0, 16.0, 13.0, 17.0};
// Name, then the persons judged, meaningfully higher, lower, and neither.
constexpr std::array kMeaningfulWidths{54.0, 30.0, 30.0, 30.0, 30.0};

}  // namespace

double PaintDifferences(GroupCanvas& canvas, const GroupReport& report, double top) {
  const GroupFigures& figures = report.group.figures;
  const GroupTexts texts(report);
  double y = canvas.SectionTitle(top, u"Selbstbild und Fremdbild"_s);
  y = canvas.Paragraph(y,
                       u"SE \u2212 FE je Skala: der Mittelwert der Differenzen der Summen mit "
                       u"seiner Standardabweichung, und wie viele sich h\u00f6her, gleich oder "
                       u"niedriger sehen als die anderen sie."_s,
                       kSmallPoints) +
      1.5;
  std::vector<double> widths(kDifferenceWidths.begin(), kDifferenceWidths.end());
  // The chart takes what the text columns leave of the page width. These add up to 129, so it
  // starts 129 right of kLeft, and its own column goes last.
  const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
  const double chartLeft = kLeft + used;
  const double chartWidth = kWidth - used;
  widths.push_back(chartWidth);
  y = canvas.HeaderRow(y, widths,
                       {u"Skala"_s, u"Mittel"_s, u"SD"_s, u"Selbst h\u00f6her"_s, u"gleich"_s,
                        u"Selbst niedriger"_s, QString()});
  const double tableTop = y - kHeaderHeight;
  // The chart's reach: the widest mean ± SD of all scales, at least 1.
  double reach = 1.0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const FigureStatistics& difference = figures.differences[scale].statistics;
    // A scale without a mean draws no bar, so it has no say in the reach. The SD is added to the
    // absolute mean because the line reaches farthest on the mean's side of zero: -2.3 with an SD
    // of 1.4 needs 3.7.
    if (difference.mean) {
      reach = std::max(reach, std::abs(*difference.mean) + difference.deviation.value_or(0.0));
    }
  }
  // Rounded up, 3.7 to 4, because the header prints the reach without decimals.
  reach = std::ceil(reach);
  // Keeps 3 free on either side, which puts zero in the middle of the column. With a reach of 4, a
  // value of 2 lies halfway between zero and the right end.
  const double inner = chartWidth - 6.0;
  const double zero = chartLeft + 3.0 + inner / 2.0;
  const auto xOf = [&](double value) { return zero + value / reach * inner / 2.0; };
  std::vector<QStringList> rows;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const DifferenceFigures& difference = figures.differences[scale];
    rows.push_back({texts.ScaleName(scale), texts.Figure(difference.statistics.mean),
                    texts.Figure(difference.statistics.deviation), Count(difference.selfHigher),
                    Count(difference.same), Count(difference.selfLower), QString()});
  }
  const TableRows layout = canvas.LayOutRows(widths, rows, kRowHeight);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const DifferenceFigures& difference = figures.differences[scale];
    canvas.Row(y, widths, rows[static_cast<std::size_t>(scale - 1)], scale % 2 == 0, layout);
    if (difference.statistics.mean) {
      const double middle = y + layout.rowHeight / 2.0;
      const double mean = *difference.statistics.mean;
      const double deviation = difference.statistics.deviation.value_or(0.0);
      // The box starts at the smaller x, so a negative mean gives a bar that runs from its value
      // up to zero.
      canvas.Fill(Box(std::min(zero, xOf(mean)), middle - 1.3, std::abs(xOf(mean) - zero), 2.6),
                  kBarColour);
      if (deviation > 0.0) {
        canvas.Line(xOf(mean - deviation), middle, xOf(mean + deviation), middle, Qt::black,
                    kWhiskerLine * 0.7);
      }
    }
    y += layout.rowHeight;
  }
  // Drawn after the rows so that stripes and bars do not cover it.
  canvas.Line(zero, tableTop + kHeaderHeight, zero, y, kFrameColour, kFrameLine);
  // Fills the header cell left empty above, since the reach was not known when the header row was
  // painted.
  canvas.Text(Box(chartLeft, tableTop, chartWidth, kHeaderHeight),
              kMinus + texts.Number(reach, 0) + u"       SE \u2212 FE       "_s + u"+"_s +
                  texts.Number(reach, 0),
              Qt::AlignCenter, Font(kSmallPoints, true));
  canvas.Frame(tableTop, y);
  return canvas.Paragraph(
      y + 1.0,
      u"Balken: Mittelwert; Linie: \u00b1 eine Standardabweichung. Rechts von "
      u"der Null sehen sich die Personen im Mittel h\u00f6her als die anderen sie."_s,
      kSmallPoints);
}

double PaintMeaningfulDifferences(GroupCanvas& canvas, const GroupReport& report, double top) {
  const std::optional<StandardScoreFigures>& standard = report.group.figures.standardScores;
  if (!report.meaningfulAt || !standard) {
    return top;
  }
  const GroupTexts texts(report);
  const QString level = Text(*report.meaningfulAt) + u" %"_s;
  double y = canvas.SectionTitle(top, u"Bedeutsame Unterschiede"_s);
  y = canvas.Paragraph(
          y,
          u"Je Skala die Personen, deren Selbstbild bedeutsam h\u00f6her oder "
          u"bedeutsam niedriger ist als das Bild der anderen: die Differenz ist "
          u"gr\u00f6\u00dfer, als der Messfehler beider Einsch\u00e4tzungen sie bei "_s +
              level + u" machen w\u00fcrde (kritische Differenz)."_s,
          kSmallPoints) +
      1.5;
  const std::vector<double> widths(kMeaningfulWidths.begin(), kMeaningfulWidths.end());
  y = canvas.HeaderRow(y, widths,
                       {u"Skala"_s, u"beurteilt"_s, u"bedeutsam h\u00f6her"_s,
                        u"bedeutsam niedriger"_s, u"nicht bedeutsam"_s});
  const double tableTop = y - kHeaderHeight;
  std::vector<QStringList> rows;
  std::uint64_t unjudged = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const std::uint64_t judged = standard->judged[scale];
    const std::uint64_t higher = standard->selfHigher[scale];
    const std::uint64_t lower = standard->selfLower[scale];
    // Keeps the largest gap of all scales, though only whether it is zero matters: one scale with
    // an unjudged person brings the note under the table. The counts are unsigned, so judged must
    // not exceed scored.
    unjudged = std::max(unjudged, report.group.scored - judged);
    // The last column is the remainder: 10 judged, 3 higher and 2 lower leave 5. This needs higher
    // and lower to count different persons among those judged.
    rows.push_back({texts.ScaleName(scale), Count(judged), Count(higher), Count(lower),
                    Count(judged - higher - lower)});
  }
  const TableRows layout = canvas.LayOutRows(widths, rows, kRowHeight);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    canvas.Row(y, widths, rows[static_cast<std::size_t>(scale - 1)], scale % 2 == 0, layout);
    y += layout.rowHeight;
  }
  canvas.Frame(tableTop, y);
  if (unjudged == 0) {
    return y;
  }
  return canvas.Paragraph(
      y + 1.0,
      u"Beurteilt: die Personen mit beiden Summen der Skala, deren Normen eine Reliabilit\u00e4t "
      u"haben."_s,
      kSmallPoints);
}
