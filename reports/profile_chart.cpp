#include "reports/profile_chart.h"

#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cstddef>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_marks.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// The chart of the six scales across the five bands.
constexpr double kChartNameWidth = 64.0;
constexpr double kBandWidth = (kWidth - kChartNameWidth) / kBandCount;
constexpr double kChartHeaderHeight = 7.0;
constexpr double kProfileLineWidth = 0.45;
constexpr double kLegendHeight = 5.0;
// With several raters: the range's bar above a row's marks, the perspectives' marks under them.
constexpr double kRangeRise = 4.0;
constexpr double kRangeHeight = 1.2;
constexpr double kPerspectiveDrop = 3.6;
constexpr double kPerspectiveSpacing = 4.0;

// A scale's row holds its name on two lines with this much space above and below.
constexpr double kNameRowPadding = 0.8;

// The range of the raters' sums.
const QColor kRangeColour(0xE6, 0xA0, 0x96);

class ProfileChart {
 public:
  ProfileChart(ProfileCanvas& canvas, const ProfileReport& report, double rowHeight)
      : canvas_(canvas),
        report_(report),
        names_(ScaleNameFont(canvas, report, kChartNameWidth, rowHeight - 2.0 * kNameRowPadding)),
        rowHeight_(std::max(rowHeight, names_.height + 2.0 * kNameRowPadding)) {}

  double Paint(double top) {
    const double chartTop = canvas_.SectionTitle(top, u"Profil"_s);
    PaintChartGrid(chartTop);
    DrawRanges(chartTop);
    DrawProfileLine(chartTop, false);
    DrawProfileLine(chartTop, true);
    DrawPerspectiveMarks(chartTop);
    DrawProfileMarks(chartTop);
    double limitsEnd = PaintBandLimits(chartTop + ChartHeight() + kNoteSpace);
    if (report_.raters) {
      limitsEnd = canvas_.Note(limitsEnd,
                               u"Die Normen beschreiben einzelne Einsch\u00e4tzungen; die "
                               u"Fremdeinsch\u00e4tzung ist hier das Mittel mehrerer, ihr Band "
                               u"das des Mittels."_s);
    }
    return PaintLegend(limitsEnd + 2.0);
  }

 private:
  void PaintChartGrid(double chartTop) {
    const double bandsLeft = kLeft + kChartNameWidth;
    const double rowsTop = chartTop + kChartHeaderHeight;
    const double chartBottom = chartTop + ChartHeight();
    canvas_.Fill(Box(kLeft, chartTop, kWidth, kChartHeaderHeight), kHeaderColour);
    canvas_.DrawFitted(Box(kLeft, chartTop, kChartNameWidth, kChartHeaderHeight), u"Skala"_s,
                       Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    for (int band = 1; band <= kBandCount; ++band) {
      canvas_.DrawText(
          Box(bandsLeft + (band - 1) * kBandWidth, chartTop, kBandWidth, kChartHeaderHeight),
          u"Band "_s + QString::number(band), Qt::AlignCenter, Font(kBodyPoints, true));
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double y = rowsTop + (scale - 1) * rowHeight_;
      if (scale % 2 == 0) {
        canvas_.Fill(Box(kLeft, y, kWidth, rowHeight_), kStripeColour);
      }
      canvas_.DrawWrapped(Box(kLeft, y, kChartNameWidth, rowHeight_),
                          Text(report_.scales[scale].name), Qt::AlignLeft | Qt::AlignVCenter,
                          names_.font);
      if (scale > 1) {
        canvas_.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
      }
    }
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      canvas_.Line(x, chartTop, x, chartBottom, kGridColour, kThinLine);
    }
    canvas_.Line(bandsLeft, chartTop, bandsLeft, chartBottom, kFrameColour, kFrameLine);
    canvas_.Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    canvas_.Frame(Box(kLeft, chartTop, kWidth, ChartHeight()));
  }

  double ChartHeight() const { return kChartHeaderHeight + kScaleCount * rowHeight_; }

  QPointF MarkCentre(double chartTop, int scale, int band) const {
    return Point(kLeft + kChartNameWidth + (band - 0.5) * kBandWidth,
                 chartTop + kChartHeaderHeight + (scale - 0.5) * rowHeight_);
  }

  // With several raters: a thin bar above the marks, across the bands from the lowest rater's
  // sum to the highest's.
  void DrawRanges(double chartTop) {
    if (!report_.raters || canvas_.Measuring()) {
      return;
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportRaterScale& row = report_.raters->scales[scale];
      if (row.lowestBand == 0) {
        continue;  // the scale's range is not shown
      }
      const QPointF from = MarkCentre(chartTop, scale, row.lowestBand);
      const QPointF to = MarkCentre(chartTop, scale, row.highestBand);
      const double reach = PdfCanvas::Dots(kSquareSize) / 2.0;
      const double top = from.y() - PdfCanvas::Dots(kRangeRise);
      canvas_.Pdf().Painter().fillRect(
          QRectF(QPointF(from.x() - reach, top),
                 QPointF(to.x() + reach, top + PdfCanvas::Dots(kRangeHeight))),
          kRangeColour);
    }
  }

  // Each shown perspective's mean, its mark in a line under the others' marks, set apart from
  // the other perspectives' so that marks in one band stay apart.
  void DrawPerspectiveMarks(double chartTop) {
    if (!report_.raters) {
      return;
    }
    const std::size_t count = report_.raters->perspectives.size();
    for (std::size_t at = 0; at < count; ++at) {
      const double shift = PdfCanvas::Dots(kPerspectiveSpacing) *
                           (static_cast<double>(at) - static_cast<double>(count - 1) / 2.0);
      const PerspectiveStyle style = PerspectiveStyleOf(report_.raters->perspectives[at].place);
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        const int band = report_.raters->scales[scale].perspectiveBands[at];
        if (band == 0) {
          continue;  // not shown for this scale
        }
        const QPointF centre = MarkCentre(chartTop, scale, band);
        canvas_.DrawMark(
            QPointF(centre.x() + shift, centre.y() + PdfCanvas::Dots(kPerspectiveDrop)), style.mark,
            style.colour);
      }
    }
  }

  static QPen ProfilePen(const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, PdfCanvas::Dots(kProfileLineWidth), style);
    pen.setCapStyle(Qt::FlatCap);
    if (style == Qt::CustomDashLine) {
      pen.setDashPattern({4.0, 2.5});
    }
    return pen;
  }

  void DrawProfileLine(double chartTop, bool selfAssessment) {
    if (canvas_.Measuring()) {
      return;
    }
    QPainter& painter = canvas_.Pdf().Painter();
    painter.setPen(selfAssessment ? ProfilePen(kSEColour, Qt::SolidLine)
                                  : ProfilePen(kFEColour, Qt::CustomDashLine));
    for (int scale = 1; scale < kScaleCount; ++scale) {
      const ReportScale& from = report_.scales[scale];
      const ReportScale& to = report_.scales[scale + 1];
      const int fromBand = selfAssessment ? from.seBand : from.feBand;
      const int toBand = selfAssessment ? to.seBand : to.feBand;
      if (fromBand != 0 && toBand != 0) {
        painter.drawLine(MarkCentre(chartTop, scale, fromBand),
                         MarkCentre(chartTop, scale + 1, toBand));
      }
    }
  }

  // The FE squares first, so the SE circles show on top of them.
  void DrawProfileMarks(double chartTop) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const int band = report_.scales[scale].feBand; band != 0) {
        canvas_.DrawMark(MarkCentre(chartTop, scale, band), ProfileMark::Square, kFEColour);
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const int band = report_.scales[scale].seBand; band != 0) {
        canvas_.DrawMark(MarkCentre(chartTop, scale, band), ProfileMark::Circle, kSEColour);
      }
    }
  }

  // The band limits under the chart: M and s are the mean and standard deviation of the norm.
  double PaintBandLimits(double top) {
    const double bandsLeft = kLeft + kChartNameWidth;
    const QStringList limits{u"M "_s + kMinus + u" 2s"_s, u"M "_s + kMinus + u" s"_s, u"M"_s,
                             u"M + s"_s};
    canvas_.DrawText(Box(kLeft, top, kChartNameWidth - 2.0, kNoteHeight), u"Bandgrenzen:"_s,
                     Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      canvas_.DrawText(Box(x - kBandWidth / 2.0, top, kBandWidth, kNoteHeight), limits[band - 1],
                       Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    return canvas_.Note(
        top + kNoteHeight,
        u"M = Mittelwert, s = Standardabweichung der Norm der jeweiligen Einsch\u00e4tzung"_s);
  }

  void PaintLegendEntry(double x, double y, ProfileMark mark, const QColor& colour,
                        Qt::PenStyle style, const QString& caption) {
    const double middle = y + kLegendHeight / 2.0;
    if (!canvas_.Measuring()) {
      QPainter& painter = canvas_.Pdf().Painter();
      painter.setPen(ProfilePen(colour, style));
      painter.drawLine(Point(x, middle), Point(x + 14.0, middle));
    }
    canvas_.DrawMark(Point(x + 7.0, middle), mark, colour);
    canvas_.DrawText(Box(x + 17.0, y, kRight - x - 17.0, kLegendHeight), caption,
                     Qt::AlignLeft | Qt::AlignVCenter, Font(kBodyPoints));
  }

  double PaintLegend(double y) {
    PaintLegendEntry(kLeft, y, ProfileMark::Circle, kSEColour, Qt::SolidLine,
                     u"SE \u2013 "_s + Text(kSelfAssessmentName));
    PaintLegendEntry(kLeft + 80.0, y, ProfileMark::Square, kFEColour, Qt::CustomDashLine,
                     u"FE \u2013 "_s + Text(kExternalAssessmentName) +
                         (report_.raters ? u", Mittel aller anderen"_s : QString()));
    if (!report_.raters) {
      return y + kLegendHeight;
    }
    y += kLegendHeight + 1.0;
    const double middle = y + kLegendHeight / 2.0;
    const double reach = kSquareSize / 2.0;
    canvas_.Fill(Box(kLeft + 7.0 - reach - 3.0, middle - kRangeHeight / 2.0, 2.0 * reach + 6.0,
                     kRangeHeight),
                 kRangeColour);
    canvas_.DrawText(Box(kLeft + 17.0, y, 60.0, kLegendHeight),
                     u"niedrigste bis h\u00f6chste Summe"_s, Qt::AlignLeft | Qt::AlignVCenter,
                     Font(kBodyPoints));
    double x = kLeft + 80.0;
    const std::vector<ReportPerspective>& perspectives = report_.raters->perspectives;
    // Four and more share the line's rest.
    const double step =
        std::min(30.0, (kRight - kLeft - 80.0) / static_cast<double>(perspectives.size()));
    for (const ReportPerspective& perspective : perspectives) {
      const PerspectiveStyle style = PerspectiveStyleOf(perspective.place);
      canvas_.DrawMark(Point(x + 2.0, middle), style.mark, style.colour);
      canvas_.DrawFitted(Box(x + 4.0, y, step - 2.0, kLegendHeight), Text(perspective.name),
                         Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
      x += step;
    }
    return y + kLegendHeight;
  }

  ProfileCanvas& canvas_;
  const ProfileReport& report_;
  ColumnFont names_;
  double rowHeight_;
};

}  // namespace

double PaintProfileChart(ProfileCanvas& canvas, const ProfileReport& report, double top,
                         double rowHeight) {
  return ProfileChart(canvas, report, rowHeight).Paint(top);
}
