#include "reports/profile_chart.h"

#include <QPainter>
#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/captions.h"
#include "model/chart_place.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_marks.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// The chart of the six scales across the five bands, or without norms across each scale's range.
constexpr double kChartNameWidth = 64.0;
constexpr double kBandsLeft = kLeft + kChartNameWidth;
constexpr double kBandsWidth = kWidth - kChartNameWidth;
constexpr double kBandWidth = kBandsWidth / kBandCount;
// A mark keeps half the FE square inside its band's column, so it never sits on a band's limit.
constexpr double kMarkMargin = kSquareSize / 2.0 / kBandsWidth;
// The smallest and largest sum of a scale, in the corners of its row when there are no norms.
constexpr double kRangeLabelWidth = 12.0;
constexpr double kRangeLabelHeight = 3.0;
constexpr double kChartHeaderHeight = 7.0;
constexpr double kProfileLineWidth = 0.45;
constexpr double kLegendHeight = 5.0;
// With several raters: the range's bar above a row's marks, the perspectives' marks under them.
constexpr double kRangeRise = 4.0;
constexpr double kRangeHeight = 1.2;
constexpr double kPerspectiveDrop = 3.6;
// Perspectives' marks closer than this are set apart, so that each shows.
constexpr double kPerspectiveSpacing = 3.4;
// With several raters a row holds the range's bar above its marks and the perspectives' marks
// under them, clear of the rows beside it and of the chart's frame.
// (A perspective's mark reaches three quarters of the square's half from its centre.)
constexpr double kRaterRowHeight = 2.0 * (kPerspectiveDrop + 0.75 * kSquareSize / 2.0) + 0.3;

// Against a norm set with reliabilities, each sum's confidence interval: a bar with an upright
// at either end, the SE bar just above the marks' middle, the FE bar just under it, so that both
// show where they overlap; inside the range's bar and the perspectives' marks.
constexpr double kIntervalOffset = 0.6;
constexpr double kIntervalLineWidth = 0.35;
constexpr double kIntervalEndReach = 0.8;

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
        rowHeight_(std::max({rowHeight, names_.height + 2.0 * kNameRowPadding,
                             report.raters ? kRaterRowHeight : 0.0})) {}

  double Paint(double top) {
    const double chartTop = canvas_.SectionTitle(top, u"Profil"_s);
    PaintChartGrid(chartTop);
    DrawRanges(chartTop);
    DrawIntervals(chartTop);
    DrawProfileLine(chartTop, false);
    DrawProfileLine(chartTop, true);
    DrawPerspectiveMarks(chartTop);
    DrawProfileMarks(chartTop);
    double limitsEnd = report_.chartWithoutNorms
                           ? canvas_.Note(chartTop + ChartHeight() + kNoteSpace,
                                          u"Ohne Normtabelle: jede Zeile reicht vom kleinsten bis "
                                          u"zum gr\u00f6\u00dften m\u00f6glichen Wert der "
                                          u"Skala."_s)
                           : PaintBandLimits(chartTop + ChartHeight() + kNoteSpace);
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
    const double rowsTop = chartTop + kChartHeaderHeight;
    const double chartBottom = chartTop + ChartHeight();
    canvas_.Fill(Box(kLeft, chartTop, kWidth, kChartHeaderHeight), kHeaderColour);
    canvas_.DrawFitted(Box(kLeft, chartTop, kChartNameWidth, kChartHeaderHeight), u"Skala"_s,
                       Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    if (report_.chartWithoutNorms) {
      canvas_.DrawFitted(Box(kBandsLeft, chartTop, kBandsWidth, kChartHeaderHeight),
                         u"Summe, vom kleinsten bis zum gr\u00f6\u00dften m\u00f6glichen Wert der "
                         u"Skala"_s,
                         Qt::AlignCenter, kBodyPoints, true);
    } else {
      for (int band = 1; band <= kBandCount; ++band) {
        canvas_.DrawText(
            Box(kBandsLeft + (band - 1) * kBandWidth, chartTop, kBandWidth, kChartHeaderHeight),
            u"Band "_s + QString::number(band), Qt::AlignCenter, Font(kBodyPoints, true));
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double y = rowsTop + (scale - 1) * rowHeight_;
      if (scale % 2 == 0) {
        canvas_.Fill(Box(kLeft, y, kWidth, rowHeight_), kStripeColour);
      }
      canvas_.DrawWrapped(Box(kLeft, y, kChartNameWidth, rowHeight_),
                          Text(report_.scales[scale].name), Qt::AlignLeft | Qt::AlignVCenter,
                          names_.font);
      if (report_.chartWithoutNorms) {
        PaintRangeEnds(scale, y);
      }
      if (scale > 1) {
        canvas_.Line(kLeft, y, kRight, y, kGridColour, kThinLine);
      }
    }
    if (!report_.chartWithoutNorms) {
      for (int band = 1; band < kBandCount; ++band) {
        const double x = kBandsLeft + band * kBandWidth;
        canvas_.Line(x, chartTop, x, chartBottom, kGridColour, kThinLine);
      }
    }
    canvas_.Line(kBandsLeft, chartTop, kBandsLeft, chartBottom, kFrameColour, kFrameLine);
    canvas_.Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    canvas_.Frame(Box(kLeft, chartTop, kWidth, ChartHeight()));
  }

  double ChartHeight() const { return kChartHeaderHeight + kScaleCount * rowHeight_; }

  // The smallest and the largest sum the scale can have, in the top corners of its row.
  void PaintRangeEnds(int scale, double rowTop) {
    const QFont font = Font(kSmallestPoints);
    canvas_.DrawText(Box(kBandsLeft + 0.8, rowTop, kRangeLabelWidth, kRangeLabelHeight),
                     QString::number(SmallestSum(scale)), Qt::AlignLeft | Qt::AlignTop, font);
    canvas_.DrawText(
        Box(kRight - 0.8 - kRangeLabelWidth, rowTop, kRangeLabelWidth, kRangeLabelHeight),
        QString::number(LargestSum(scale)), Qt::AlignRight | Qt::AlignTop, font);
  }

  // A sum's place across the chart, in millimetres from the page's left edge.
  static double PlaceX(const ChartPlace& place) {
    return kBandsLeft + place.Share(kMarkMargin) * kBandsWidth;
  }

  QPointF MarkCentre(double chartTop, int scale, const ChartPlace& place) const {
    return Point(PlaceX(place), chartTop + kChartHeaderHeight + (scale - 0.5) * rowHeight_);
  }

  // With several raters: a thin bar above the marks, from the lowest rater's sum to the
  // highest's; as wide as it is high where they are the same.
  void DrawRanges(double chartTop) {
    if (!report_.raters || canvas_.Measuring()) {
      return;
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportRaterScale& row = report_.raters->scales[scale];
      if (row.lowestBand == 0) {
        continue;  // the scale's range is not shown
      }
      const QPointF from = MarkCentre(chartTop, scale, row.lowestPlace);
      const QPointF to = MarkCentre(chartTop, scale, row.highestPlace);
      const double height = PdfCanvas::Dots(kRangeHeight);
      const double reach = std::max(0.0, height - (to.x() - from.x())) / 2.0;
      const double top = from.y() - PdfCanvas::Dots(kRangeRise);
      canvas_.Pdf().Painter().fillRect(
          QRectF(QPointF(from.x() - reach, top), QPointF(to.x() + reach, top + height)),
          kRangeColour);
    }
  }

  // Against a norm set with reliabilities: each sum's interval, where it has one.
  void DrawIntervals(double chartTop) {
    if (!report_.standards || canvas_.Measuring()) {
      return;
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportStandardScale& row = report_.standards->scales[scale];
      DrawInterval(chartTop, scale, row.se, kSEColour, -kIntervalOffset);
      DrawInterval(chartTop, scale, row.fe, kFEColour, kIntervalOffset);
    }
  }

  void DrawInterval(double chartTop, int scale, const ReportStanding& standing,
                    const QColor& colour, double offset) {
    if (!standing.hasInterval) {
      return;
    }
    const double middle = MarkCentre(chartTop, scale, standing.lowPlace).y();
    DrawIntervalBar(PdfCanvas::Dots(PlaceX(standing.lowPlace)),
                    PdfCanvas::Dots(PlaceX(standing.highPlace)), middle + PdfCanvas::Dots(offset),
                    colour);
  }

  // A bar from `from` to `to` (in dots) at the height `y`, with an upright at either end.
  void DrawIntervalBar(double from, double to, double y, const QColor& colour) {
    QPainter& painter = canvas_.Pdf().Painter();
    QPen pen(colour, PdfCanvas::Dots(kIntervalLineWidth));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double reach = PdfCanvas::Dots(kIntervalEndReach);
    painter.drawLine(QPointF(from, y), QPointF(to, y));
    painter.drawLine(QPointF(from, y - reach), QPointF(from, y + reach));
    painter.drawLine(QPointF(to, y - reach), QPointF(to, y + reach));
  }

  // Each shown perspective's mean, its mark at its place in a line under the others' marks;
  // marks that would overlap are set apart around their common place, just enough to show each.
  void DrawPerspectiveMarks(double chartTop) {
    if (!report_.raters) {
      return;
    }
    const std::size_t count = report_.raters->perspectives.size();
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportRaterScale& row = report_.raters->scales[scale];
      // The perspectives whose mean of the scale is shown, and where.
      std::vector<std::size_t> drawn;
      std::vector<double> xs;
      for (std::size_t at = 0; at < count; ++at) {
        if (row.perspectiveBands[at] != 0) {
          drawn.push_back(at);
          xs.push_back(PlaceX(row.perspectivePlaces[at]));
        }
      }
      const std::vector<double> shown = SetApart(xs, kPerspectiveSpacing);
      const double y =
          chartTop + kChartHeaderHeight + (scale - 0.5) * rowHeight_ + kPerspectiveDrop;
      for (std::size_t at = 0; at < drawn.size(); ++at) {
        const PerspectiveStyle style =
            PerspectiveStyleOf(report_.raters->perspectives[drawn[at]].place);
        canvas_.DrawMark(Point(shown[at], y), style.mark, style.colour);
      }
    }
  }

  // The places, each moved as little as it takes to lie at least `spacing` from the others: a
  // run of places too close together is spread evenly around the run's middle, until none are.
  static std::vector<double> SetApart(const std::vector<double>& places, double spacing) {
    std::vector<std::size_t> order(places.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
      order[at] = at;
    }
    std::ranges::stable_sort(order, {}, [&places](std::size_t at) { return places[at]; });
    // Runs of neighbours in order, each with the middle of its places.
    struct Run {
      std::size_t first;
      std::size_t count;
      double middle;
    };
    std::vector<Run> runs;
    for (std::size_t at = 0; at < order.size(); ++at) {
      runs.push_back({at, 1, places[order[at]]});
      // Merges the last run into the one before while their spread places would overlap.
      while (runs.size() > 1) {
        Run& before = runs[runs.size() - 2];
        const Run& last = runs.back();
        const double beforeEnd =
            before.middle + spacing * (static_cast<double>(before.count) - 1.0) / 2.0;
        const double lastStart =
            last.middle - spacing * (static_cast<double>(last.count) - 1.0) / 2.0;
        if (lastStart - beforeEnd >= spacing) {
          break;
        }
        const auto total = static_cast<double>(before.count + last.count);
        before.middle = (before.middle * static_cast<double>(before.count) +
                         last.middle * static_cast<double>(last.count)) /
                        total;
        before.count += last.count;
        runs.pop_back();
      }
    }
    std::vector<double> shown(places.size());
    for (const Run& run : runs) {
      for (std::size_t step = 0; step < run.count; ++step) {
        shown[order[run.first + step]] =
            run.middle +
            spacing * (static_cast<double>(step) - (static_cast<double>(run.count) - 1.0) / 2.0);
      }
    }
    return shown;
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
        painter.drawLine(MarkCentre(chartTop, scale, selfAssessment ? from.sePlace : from.fePlace),
                         MarkCentre(chartTop, scale + 1, selfAssessment ? to.sePlace : to.fePlace));
      }
    }
  }

  // The FE squares first, so the SE circles show on top of them.
  void DrawProfileMarks(double chartTop) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const ReportScale& row = report_.scales[scale]; row.feBand != 0) {
        canvas_.DrawMark(MarkCentre(chartTop, scale, row.fePlace), ProfileMark::Square, kFEColour);
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const ReportScale& row = report_.scales[scale]; row.seBand != 0) {
        canvas_.DrawMark(MarkCentre(chartTop, scale, row.sePlace), ProfileMark::Circle, kSEColour);
      }
    }
  }

  // The band limits under the chart: M and s are the mean and standard deviation of the norm.
  double PaintBandLimits(double top) {
    const double bandsLeft = kBandsLeft;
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
      return PaintIntervalLegend(y + kLegendHeight);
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
    return PaintIntervalLegend(y + kLegendHeight);
  }

  // Against a norm set with reliabilities, what the bars around the sums are.
  double PaintIntervalLegend(double y) {
    if (!report_.standards) {
      return y;
    }
    y += 1.0;
    const double middle = y + kLegendHeight / 2.0;
    if (!canvas_.Measuring()) {
      DrawIntervalBar(PdfCanvas::Dots(kLeft + 1.0), PdfCanvas::Dots(kLeft + 13.0),
                      PdfCanvas::Dots(middle), kSEColour);
      DrawIntervalBar(PdfCanvas::Dots(kLeft + 81.0), PdfCanvas::Dots(kLeft + 93.0),
                      PdfCanvas::Dots(middle), kFEColour);
    }
    const QString level = Text(report_.standards->confidence) + u" %"_s;
    canvas_.DrawText(Box(kLeft + 17.0, y, 62.0, kLegendHeight),
                     u"Konfidenzintervall (SE, "_s + level + u")"_s,
                     Qt::AlignLeft | Qt::AlignVCenter, Font(kBodyPoints));
    canvas_.DrawText(Box(kLeft + 97.0, y, kRight - kLeft - 97.0, kLegendHeight),
                     u"Konfidenzintervall ("_s +
                         (report_.raters ? u"Mittel aller anderen"_s : u"FE"_s) + u", "_s + level +
                         u")"_s,
                     Qt::AlignLeft | Qt::AlignVCenter, Font(kBodyPoints));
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
