/*
 * Draws the group's mean profile as a chart and repeats its figures in a table below. One
 * short-lived object holds the canvas and report for all the steps, and painting runs from title
 * and header through the scale rows, grid lines and legend to the table. Whether the report has a
 * norm file decides the header, the marks' places and the explanatory text. The marks in the rows
 * and in the legend come from the same shape function, so that they match.
 */
#include "reports/group_mean_profile.h"

#include <QPainter>
#include <QPen>
#include <array>
#include <cstddef>
#include <vector>

#include "model/captions.h"
#include "model/chart_place.h"
#include "reports/canvas_shorthands.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_pdf.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kNameWidth = 48.0;
constexpr double kProfileRowHeight = 11.0;
// Sizes both shapes, and half of it is the margin that keeps a mark from crossing the edge of its
// column.
constexpr double kMarkSize = 2.6;

class MeanProfile {
 public:
  MeanProfile(GroupCanvas& canvas, const GroupReport& report)
      : canvas_(canvas), report_(report), figures_(report.group.figures), texts_(report) {}

  double Paint(double top) {
    double y = canvas_.SectionTitle(top, u"Mittleres Profil der Gruppe"_s);
    // Placed by norms, a small group's means look surer than they are.
    if (HasNorms() && report_.group.scored < kSmallGroup) {
      y = canvas_.Caution(y - 1.5, SmallGroupCaution(Persons(report_.group.scored))) + 1.5;
    }
    const double chartLeft = kLeft + kNameWidth;
    const double chartWidth = kWidth - kNameWidth;
    const double chartTop = y;
    canvas_.Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
    canvas_.Cell(Box(kLeft, y, kNameWidth, kHeaderHeight), u"Skala"_s, Qt::AlignLeft, true);
    if (HasNorms()) {
      for (int band = 1; band <= kBandCount; ++band) {
        canvas_.Cell(Box(chartLeft + (band - 1) * chartWidth / kBandCount, y,
                         chartWidth / kBandCount, kHeaderHeight),
                     u"Band "_s + QString::number(band), Qt::AlignCenter, true);
      }
    } else {
      canvas_.Cell(Box(chartLeft, y, chartWidth, kHeaderHeight),
                   u"Summe, vom kleinsten bis zum gr\u00f6\u00dften m\u00f6glichen Wert der "
                   u"Skala"_s,
                   Qt::AlignCenter, true);
    }
    y += kHeaderHeight;
    const double rowsTop = y;
    QStringList scaleNames;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      scaleNames << texts_.ScaleName(scale);
    }
    // All names are fitted together so that they share one font. The height offered is the normal
    // row less 2.0 of air.
    const ColumnFont names = FitColumn(canvas_, scaleNames, kNameWidth - 2.0 * kCellPadding,
                                       kBodyPoints, kGroupSmallestPoints, kProfileRowHeight - 2.0);
    // If the names still need more than the normal height, every row grows alike, so row positions
    // can be computed by multiplication.
    const double rowHeight = std::max(kProfileRowHeight, names.height + 2.0);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double rowTop = rowsTop + (scale - 1) * rowHeight;
      if (scale % 2 == 0) {
        canvas_.Fill(Box(kLeft, rowTop, kWidth, rowHeight), kStripeColour);
      }
      canvas_.WrappedCell(Box(kLeft, rowTop, kNameWidth, rowHeight), texts_.ScaleName(scale),
                          Qt::AlignLeft, names.font);
      // Without bands the ends of the row are the scale's own limits, which differ by scale and so
      // are printed in each row.
      if (!HasNorms()) {
        canvas_.Text(Box(chartLeft + 0.8, rowTop, 20.0, 3.0), texts_.Number(SmallestSum(scale), 0),
                     Qt::AlignLeft | Qt::AlignTop, Font(kGroupSmallestPoints));
        canvas_.Text(Box(chartLeft + chartWidth - 20.8, rowTop, 20.0, 3.0),
                     texts_.Number(LargestSum(scale), 0), Qt::AlignRight | Qt::AlignTop,
                     Font(kGroupSmallestPoints));
      }
      // At the normal row height of 11 the centres lie at 3.96 and 7.92. With marks 2.6 high, SE
      // ends at 5.26 and FE starts at 6.62, so they do not touch.
      DrawMeanMark(scale, Assessment::SE, rowTop + rowHeight * 0.36, chartLeft, chartWidth);
      DrawMeanMark(scale, Assessment::FE, rowTop + rowHeight * 0.72, chartLeft, chartWidth);
      // Painted after this row's stripe, which would otherwise cover it. The first row needs none,
      // as the header ends there.
      if (scale > 1) {
        canvas_.Line(kLeft, rowTop, kRight, rowTop, kGridColour, kThinLine);
      }
    }
    const double bottom = rowsTop + kScaleCount * rowHeight;
    if (HasNorms()) {
      // Only the borders between bands are drawn here, through the header and over the stripes;
      // the outer edges come from the frame.
      for (int band = 1; band < kBandCount; ++band) {
        const double x = chartLeft + band * chartWidth / kBandCount;
        canvas_.Line(x, chartTop, x, bottom, kGridColour, kThinLine);
      }
    }
    canvas_.Line(chartLeft, chartTop, chartLeft, bottom, kFrameColour, kFrameLine);
    canvas_.Frame(chartTop, bottom);
    y = bottom + 1.5;
    y = Legend(y);
    y = canvas_.Paragraph(
        y + 1.0,
        HasNorms() ? u"Die Lage in einem Band zeigt, wo die Summe zwischen seinen Grenzen liegt; "
                     u"die \u00e4u\u00dferen B\u00e4nder reichen bis zum kleinsten und "
                     u"gr\u00f6\u00dften m\u00f6glichen Wert der Skala."_s
                   : u"Ohne Normtabelle: jede Zeile reicht vom kleinsten bis zum gr\u00f6\u00dften "
                     u"m\u00f6glichen Wert der Skala."_s,
        kSmallPoints);
    return PaintMeanTable(y + 3.0);
  }

 private:
  bool HasNorms() const { return report_.normFile.has_value(); }

  // Where a scale sum lies across the chart, by the rule every chart of sums follows; a mark
  // keeps half its size inside its band's column.
  double SumX(const NormRows& norms, int scale, double sum, double left, double width) const {
    // The half mark is passed as a share of the chart's width: at a width of 130, 1.3 becomes
    // 0.01. The share that comes back is scaled to the width again.
    const ChartPlace place = PlaceOnChart(scale, sum, norms[scale], !HasNorms());
    return left + place.Share(kMarkSize / 2.0 / width) * width;
  }

  void DrawMeanMark(int scale, Assessment assessment, double y, double left, double width) {
    const FigureStatistics& sums = figures_.SumsOf(assessment)[scale];
    // Without a mean there is nothing to place, so the row stays empty for this assessment.
    if (!sums.mean) {
      return;
    }
    const bool self = assessment == Assessment::SE;
    // SE and FE have norms of their own, so the same sum can land in different bands.
    const NormRows& norms = self ? report_.norms.se : report_.norms.fe;
    const QColor colour = self ? kSEColour : kFEColour;
    const double centre = SumX(norms, scale, *sums.mean, left, width);
    if (sums.deviation) {
      // Both ends are placed as sums in their own right, not as a fixed distance from the mean.
      // Bands have equal columns but may span different numbers of points, so the two arms can
      // differ in length.
      const double from = SumX(norms, scale, *sums.mean - *sums.deviation, left, width);
      const double to = SumX(norms, scale, *sums.mean + *sums.deviation, left, width);
      canvas_.Line(from, y, to, y, colour, kWhiskerLine);
      canvas_.Line(from, y - 1.0, from, y + 1.0, colour, kWhiskerLine);
      canvas_.Line(to, y - 1.0, to, y + 1.0, colour, kWhiskerLine);
    }
    // Painted last, so that the white inside of FE's square covers the line behind it.
    DrawMeanShape(centre, y, assessment);
  }

  // SE's filled circle or FE's hollow square.
  void DrawMeanShape(double x, double y, Assessment assessment) {
    const bool self = assessment == Assessment::SE;
    const QColor& colour = self ? kSEColour : kFEColour;
    QPainter& painter = canvas_.Painter();
    // The painter works in dots, not in the page units used elsewhere, so size, point and pen
    // width are converted first.
    const double half = PdfCanvas::Dots(kMarkSize) / 2.0;
    const QPointF point = PdfCanvas::Point(x, y);
    const QRectF mark(point.x() - half, point.y() - half, 2.0 * half, 2.0 * half);
    painter.setPen(QPen(colour, PdfCanvas::Dots(0.35)));
    painter.setBrush(self ? colour : QColor(Qt::white));
    if (self) {
      painter.drawEllipse(mark);
    } else {
      painter.drawRect(mark);
    }
    // Later outlines drawn with this painter would be filled if the brush stayed set.
    painter.setBrush(Qt::NoBrush);
  }

  double Legend(double y) {
    double x = kLeft;
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const bool self = assessment == Assessment::SE;
      canvas_.Line(x, y + 2.0, x + 8.0, y + 2.0, self ? kSEColour : kFEColour, kWhiskerLine);
      DrawMeanShape(x + 4.0, y + 2.0, assessment);
      const QString caption = Text(AssessmentName(assessment)) + (self ? u" (SE)"_s : u" (FE)"_s) +
                              u": Mittelwert \u00b1 1 SD"_s;
      canvas_.Text(Box(x + 10.0, y, 76.0, 4.0), caption, Qt::AlignLeft | Qt::AlignVCenter,
                   Font(kSmallPoints));
      x += 87.0;
    }
    return y + 4.0;
  }

  // The means and deviations the chart shows, as numbers.
  double PaintMeanTable(double y) {
    // The names take what the figures leave, so that long ones keep to two lines.
    constexpr std::array kWidths{56.0, 12.0, 26.0, 26.0, 12.0, 21.0, 21.0};
    // The seven captions, the seven widths and the cells of each row below must keep the same
    // order.
    y = canvas_.HeaderRow(y, kWidths,
                          {u"Skala"_s, u"n SE"_s, u"SE Mittel (SD)"_s, u"FE Mittel (SD)"_s,
                           u"n FE"_s, u"SE Median"_s, u"FE Median"_s});
    const double top = y - kHeaderHeight;
    std::vector<QStringList> rows;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const FigureStatistics& se = figures_.seSums[scale];
      const FigureStatistics& fe = figures_.feSums[scale];
      rows.push_back({texts_.ScaleName(scale), Count(se.count), MeanAndDeviation(se),
                      MeanAndDeviation(fe), Count(fe.count), texts_.Figure(se.median),
                      texts_.Figure(fe.median)});
    }
    const TableRows layout = canvas_.LayOutRows(kWidths, rows, kRowHeight);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // Rows count from 0 here, so odd ones are the even scales, striped as in the chart above.
      canvas_.Row(y, kWidths, rows[row], row % 2 == 1, layout);
      y += layout.rowHeight;
    }
    canvas_.Frame(top, y);
    return y;
  }

  // Mean and SD are formatted separately, as either can be missing.
  QString MeanAndDeviation(const FigureStatistics& figure) const {
    return texts_.Figure(figure.mean) + u" ("_s + texts_.Figure(figure.deviation) + u")"_s;
  }

  // References into the caller's objects, so a MeanProfile must not outlive them; figures_ is a
  // shortcut into report_.
  GroupCanvas& canvas_;
  const GroupReport& report_;
  const GroupFigures& figures_;
  GroupTexts texts_;
};

}  // namespace

double PaintMeanProfile(GroupCanvas& canvas, const GroupReport& report, double top) {
  // The object lives only for this call.
  return MeanProfile(canvas, report).Paint(top);
}
