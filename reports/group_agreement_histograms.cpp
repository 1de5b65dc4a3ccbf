/*
 * Draws three histograms of how closely the persons' self and other ratings agree, on a canvas
 * measured in millimetres. PaintAgreement copies the finished bins out of the group's figures and
 * places the plots, and Histograms scales and draws each one from its bins, axis ends and
 * statistics. The plots have a fixed height while the paragraph between them takes what its text
 * needs, so the returned position depends on both.
 */
#include "reports/group_agreement_histograms.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/profile_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// Two side by side.
constexpr double kHistogramHeight = 52.0;
constexpr double kHistogramGap = 10.0;
constexpr double kHistogramWidth = (kWidth - kHistogramGap) / 2.0;

// Holds the canvas by reference, so it must not outlive it.
class Histograms {
 public:
  Histograms(GroupCanvas& canvas, const GroupReport& report) : canvas_(canvas), texts_(report) {}

  // Bars of the counts in equal bins from `low` to `high`, each count above its bar, the
  // median a dashed line; n, mean and median written under it.
  void Histogram(double left, double top, const QString& title,
                 const std::vector<std::uint64_t>& bins, double low, double high, int decimals,
                 const FigureStatistics& statistics) {
    canvas_.Text(Box(left, top, kHistogramWidth, 5.0), title, Qt::AlignLeft | Qt::AlignTop,
                 Font(kBodyPoints, true));
    const double keyTop = top + 5.0;
    const double plotTop = top + 10.0;
    // With a height of 52 mm the plot is 37 mm tall, its baseline lies 47 mm below top and the
    // tallest bar reaches 28 mm. The tick labels and the line of statistics go below the baseline,
    // down to 56.5 mm, so callers must leave more than kHistogramHeight.
    const double plotHeight = kHistogramHeight - 15.0;
    // The tallest bar leaves room for its count.
    const double barReach = plotHeight - 9.0;
    const double plotBottom = plotTop + plotHeight;
    // Starting from 1 keeps the division below defined when all bins are zero. The vector itself
    // must not be empty, since the result of max_element is dereferenced.
    const std::uint64_t most = std::max<std::uint64_t>(1, *std::ranges::max_element(bins));
    const double binWidth = kHistogramWidth / static_cast<double>(bins.size());
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
      const double x = left + static_cast<double>(bin) * binWidth;
      // Bars are scaled to the fullest bin of their own histogram: with a maximum of 12, a count
      // of 6 is 14 mm tall. Heights therefore cannot be compared between two histograms.
      const double height = static_cast<double>(bins[bin]) / static_cast<double>(most) * barReach;
      if (bins[bin] > 0) {
        // Leaving out 0.3 mm on each side puts a gap of 0.6 mm between neighbouring bars.
        canvas_.Fill(Box(x + 0.3, plotBottom - height, binWidth - 0.6, height), kBarColour);
        BarCount(x, binWidth, plotBottom - height, Count(bins[bin]));
      }
    }
    canvas_.Line(left, plotBottom, left + kHistogramWidth, plotBottom, kFrameColour, kFrameLine);
    // Ticks at the ends and in the middle.
    for (const double value : {low, (low + high) / 2.0, high}) {
      // Maps a value linearly onto the plot's width, so high must differ from low. On an axis from
      // -1 to 1, the value 0 falls exactly in the middle.
      const double x = left + (value - low) / (high - low) * kHistogramWidth;
      canvas_.Line(x, plotBottom, x, plotBottom + 1.0, kFrameColour, kThinLine);
      canvas_.Text(Box(x - 10.0, plotBottom + 1.0, 20.0, 4.0), texts_.Number(value, decimals),
                   Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    if (statistics.median) {
      // The median uses the mapping of the ticks, not of the bins, so its line may cross a bar at
      // any point.
      const double x = left + (*statistics.median - low) / (high - low) * kHistogramWidth;
      QPainter& painter = canvas_.Painter();
      QPen pen(Qt::black, PdfCanvas::Dots(0.4));
      pen.setStyle(Qt::DashLine);
      painter.setPen(pen);
      painter.drawLine(PdfCanvas::Point(x, plotTop), PdfCanvas::Point(x, plotBottom));
      // The key of the dashed line, under the title.
      painter.drawLine(PdfCanvas::Point(left, keyTop + 2.2),
                       PdfCanvas::Point(left + 5.0, keyTop + 2.2));
      // An axis labelled in whole numbers gets a median with one decimal, other axes get two.
      canvas_.Text(Box(left + 6.0, keyTop, 40.0, 4.4),
                   u"Median "_s + texts_.Figure(statistics.median, decimals == 0 ? 1 : 2),
                   Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints, true));
    }
    canvas_.Text(Box(left, plotBottom + 5.5, kHistogramWidth, 4.0),
                 u"n = "_s + Count(statistics.count) + u", Mittelwert "_s +
                     texts_.Figure(statistics.mean) + u", Median "_s +
                     texts_.Figure(statistics.median) + u", SD "_s +
                     texts_.Figure(statistics.deviation),
                 Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
  }

 private:
  // A bar's count above it: across when it fits the bar's width, else upright.
  void BarCount(double x, double width, double barTop, const QString& count) {
    const QFont font = Font(kSmallPoints);
    // 0.6 mm is what the bar itself gives up to its gaps, so the count is compared with the drawn
    // bar and not with the bin.
    if (canvas_.TextWidth(count, font) <= width - 0.6) {
      canvas_.Text(Box(x - 0.5, barTop - 4.0, width + 1.0, 4.0), count,
                   Qt::AlignHCenter | Qt::AlignBottom, font);
      return;
    }
    QPainter& painter = canvas_.Painter();
    painter.save();
    // The origin moves to just above the middle of the bar before the rotation. After turning by
    // -90 degrees the x axis points up the page, so the count starts at the bar and reads upwards.
    painter.translate(PdfCanvas::Point(x + width / 2.0, barTop - 0.6));
    painter.rotate(-90.0);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double thickness = PdfCanvas::Dots(width);
    // In the turned system the box is 14 mm long and as thick as the bin, and lies evenly around
    // the x axis, which centres the count over its bar.
    painter.drawText(QRectF(0.0, -thickness / 2.0, PdfCanvas::Dots(14.0), thickness),
                     Qt::AlignLeft | Qt::AlignVCenter, count);
    // Undoes the shift and rotation, without which everything drawn later would be displaced.
    painter.restore();
  }

  GroupCanvas& canvas_;
  GroupTexts texts_;
};

}  // namespace

double PaintAgreement(GroupCanvas& canvas, const GroupReport& report, double top) {
  const GroupFigures& figures = report.group.figures;
  double y = canvas.SectionTitle(top, u"\u00dcbereinstimmung von Selbst- und Fremdbild"_s);
  const std::vector<std::uint64_t> rBins(figures.correlationBins.begin(),
                                         figures.correlationBins.end());
  const std::vector<std::uint64_t> meansRBins(figures.meansCorrelationBins.begin(),
                                              figures.meansCorrelationBins.end());
  const std::vector<std::uint64_t> agreementBins(figures.agreementBins.begin(),
                                                 figures.agreementBins.end());
  Histograms histograms(canvas, report);
  // The two correlations side by side, the agreement under them.
  histograms.Histogram(kLeft, y, u"Korrelation r der Skalensummen"_s, rBins, -1.0, 1.0, 1,
                       figures.correlation);
  histograms.Histogram(kLeft + kHistogramWidth + kHistogramGap, y,
                       u"Korrelation r der Skalenmittel"_s, meansRBins, -1.0, 1.0, 1,
                       figures.meansCorrelation);
  // The 10 mm beyond the plot height clear the line of statistics, which ends 4.5 mm below that
  // height.
  y = canvas.Paragraph(y + kHistogramHeight + 10.0, Text(kCorrelationsReading), kSmallPoints);
  y += 4.0;
  histograms.Histogram(kLeft, y, u"Gleich beantwortete Items (%)"_s, agreementBins, 0.0, 100.0, 0,
                       figures.agreement);
  return y + kHistogramHeight + 12.0;
}
