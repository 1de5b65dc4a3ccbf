#include "reports/profile_report_pdf.h"

#include <QPdfWriter>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/difference_tints.h"
#include "reports/pdf_canvas.h"
#include "reports/report_page.h"
#include "reports/text_conversion.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

// The line of page 1 that names where the answers come from.
constexpr double kSourcesHeight = 4.5;

// Page 1 is laid out from the top down: each block starts this far below the end of the one
// before it. A profile with many notes gets the tighter spaces, so that page 1 still holds it.
constexpr double kSpaceAboveNotes = 4.0;
struct FirstPageSpaces {
  double aboveChart;
  double aboveScaleTable;
  double aboveComparison;
  double chartRow;  // the height of a scale's row in the chart
};
constexpr FirstPageSpaces kRoomySpaces{7.0, 5.2, 11.2, 10.0};
constexpr FirstPageSpaces kTightSpaces{3.0, 2.5, 5.0, 8.0};
// A section's title, and the space it takes above the section's body.
constexpr double kSectionTitleHeight = 7.0;
constexpr double kSectionTitleSpace = 9.0;
// A line of small print under a chart or a table.
constexpr double kNoteSpace = 0.8;
constexpr double kNoteHeight = 4.0;

constexpr double kSmallestPoints = 6.5;

// The chart of the six scales across the five bands.
constexpr double kChartNameWidth = 64.0;
constexpr double kBandWidth = (kWidth - kChartNameWidth) / kBandCount;
constexpr double kChartHeaderHeight = 7.0;
// The FE square is hollow and larger, so an SE circle in the same band shows inside it.
constexpr double kCircleSize = 2.6;
constexpr double kSquareSize = 4.4;
constexpr double kProfileLineWidth = 0.45;
constexpr double kLegendHeight = 5.0;
// With several raters: the range's bar above a row's marks, the perspectives' marks under them.
constexpr double kRangeRise = 4.0;
constexpr double kRangeHeight = 1.2;
constexpr double kPerspectiveDrop = 3.6;
constexpr double kPerspectiveSpacing = 4.0;

// The table of the scales: name, then sum, band, mean and deviation for SE and for FE.
constexpr double kScaleNameWidth = 50.0;
constexpr std::array kScaleColumnWidths{14.0, 12.0, 18.0, 18.0};
constexpr double kTableHeaderHeight = 6.0;
constexpr double kScaleRowHeight = 7.0;
// A row with a note on a prorated or missing sum: the values on top, the notes under them.
constexpr double kNotedValuesHeight = 5.6;
constexpr double kNotedScaleRowHeight = 9.0;

// The notes of an incomplete profile: framed boldly, so they also stand out in grey.
constexpr double kNotesPadding = 2.5;
constexpr double kNotesFrameLine = 0.8;
constexpr double kNotesTitleSpace = 1.0;

// The comparison: a label and a value per line, then the summary.
constexpr double kComparisonLabelWidth = 72.0;
constexpr double kComparisonValueWidth = 30.0;
// The reason for an undefined correlation sits this close under its dash.
constexpr double kComparisonNoteRise = 1.0;
constexpr double kComparisonLineHeight = 6.0;
constexpr double kComparisonPoints = 10.0;
constexpr double kSummaryHeight = 10.0;

// The table of the items: number, wording, SE, FE, difference; with several raters: number,
// wording, SE, the others' mean, each perspective's, and the gap.
constexpr std::array kItemColumnWidths{10.0, 122.0, 12.0, 12.0, 18.0};
constexpr double kRaterNumberWidth = 10.0;
constexpr double kRaterSelfWidth = 11.0;
constexpr double kRaterOthersWidth = 14.0;
constexpr double kRaterPerspectiveWidth = 16.0;
constexpr double kRaterGapWidth = 27.0;
// The table of the scales with several raters: name, SE sum and band, the others' mean, band,
// range and number, then each perspective's mean.
constexpr double kRaterScaleNameWidth = 44.0;
constexpr std::array kRaterSelfColumns{14.0, 11.0};
constexpr std::array kRaterOthersColumns{15.0, 11.0, 18.0};
constexpr double kItemHeaderHeight = 7.0;
constexpr double kItemRowHeight = 6.2;
constexpr double kItemTableTop = 44.0;
// With several raters the legend above the items has a line more.
constexpr double kRaterItemTableTop = 49.0;

// The items start on the page after the first, as the comparison says.
static_assert(kFirstItemPage == 2);

// The range of the raters' sums, and the perspectives' marks.
const QColor kRangeColour(0xE6, 0xA0, 0x96);
const QColor kPerspectiveColour(0x55, 0x55, 0x55);
// Items where the self sees itself a step or more higher, or the others do.
const QColor kSelfHigherTint(0xD6, 0xE4, 0xF5);
const QColor kOthersHigherTint(0xF8, 0xDD, 0xC8);

QRectF Box(double x, double y, double width, double height) {
  return PdfCanvas::Box(x, y, width, height);
}

QPointF Point(double x, double y) {
  return PdfCanvas::Point(x, y);
}

QFont Font(double points, bool bold = false) {
  return PdfCanvas::Font(points, bold);
}

QString Text(std::string_view text) {
  return ToQString(text);
}

QString BandText(int band) {
  return band == 0 ? QString() : QString::number(band);
}

// An item's answer; a dash where the assessment has none.
QString ValueText(std::int32_t value) {
  return value == kUnanswered ? u"\u2013"_s : QString::number(value);
}

enum class Mark { Circle, Square, Triangle, Diamond, Cross };

// The marks of the perspectives, one after another.
constexpr std::array kPerspectiveMarks{Mark::Triangle, Mark::Diamond, Mark::Cross};

// A column of a table: its caption (or a perspective's mark in its place), its width, and
// whether its text is the item's wording or may be made smaller to fit.
struct Column {
  Column(QString caption, double width, bool wording = false)
      : caption(std::move(caption)), width(width), wording(wording) {}

  QString caption;
  double width = 0.0;
  bool wording = false;
  std::optional<Mark> mark;
  bool fitted = false;
};

// A group of columns of the scales' table under a caption of its own.
struct ColumnGroup {
  QString caption;
  std::vector<Column> columns;
};

struct ItemPage {
  int firstItem;
  int lastItem;
};

class ReportPainter {
 public:
  ReportPainter(QPdfWriter& writer, const ProfileReport& report)
      : canvas_(writer), report_(report) {}

  void Paint() {
    const std::vector<ItemPage> itemPages = PaginateItems();
    pageCount_ = 1 + static_cast<int>(itemPages.size());

    // Laid out once without drawing, to learn whether the roomy spaces leave it on one page.
    measuring_ = true;
    const bool roomy = PaintFirstPageBody() <= kContentBottom;
    measuring_ = false;
    spaces_ = roomy ? kRoomySpaces : kTightSpaces;
    if (PaintFirstPageBody() > kContentBottom) {
      throw std::logic_error("The first page of the report runs into its footer");
    }
    PaintFooter();
    for (const ItemPage& page : itemPages) {
      canvas_.NewPage();
      ++pageNumber_;
      PaintRunningHeader();
      PaintItemPage(page, &page == &itemPages.front());
      PaintFooter();
    }
  }

 private:
  // Returns where page 1's blocks end.
  double PaintFirstPageBody() {
    double y = PaintFirstPageHeader();
    y = PaintRatersLine(y);
    y = PaintIncompleteness(y);
    y = PaintChart(y + spaces_.aboveChart);
    y = PaintScaleTable(y + spaces_.aboveScaleTable);
    return PaintComparison(y + spaces_.aboveComparison);
  }

  void DrawText(const QRectF& box, const QString& text, int flags, const QFont& font) {
    if (!measuring_) {
      canvas_.Text(box, text, flags, font);
    }
  }

  void DrawFitted(const QRectF& cell, const QString& text, int flags, double points,
                  bool bold = false) {
    if (!measuring_) {
      canvas_.FittedText(cell, kCellPadding, text, flags, Font(points, bold), kSmallestPoints);
    }
  }

  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
    if (!measuring_) {
      canvas_.Line(x1, y1, x2, y2, colour, width);
    }
  }

  void Fill(const QRectF& box, const QColor& colour) {
    if (!measuring_) {
      canvas_.Fill(box, colour);
    }
  }

  void Frame(const QRectF& box, const QColor& colour = kFrameColour, double width = kFrameLine) {
    if (!measuring_) {
      canvas_.Frame(box, colour, width);
    }
  }

  // Returns where the section's body begins.
  double SectionTitle(double y, const QString& title) {
    DrawText(Box(kLeft, y, kWidth, kSectionTitleHeight), title, Qt::AlignLeft | Qt::AlignTop,
             Font(kSectionPoints, true));
    return y + kSectionTitleSpace;
  }

  // Returns where the block ends.
  double Note(double y, const QString& text) {
    DrawText(Box(kLeft, y, kWidth, kNoteHeight), text, Qt::AlignLeft | Qt::AlignTop,
             Font(kSmallPoints));
    return y + kNoteHeight;
  }

  double PaintFirstPageHeader() {
    DrawText(Box(kLeft, kTop, kWidth, 10.0), kApplicationTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(20.0, true));
    DrawText(Box(kLeft, kTop, kWidth, 6.0), u"Erstellt: "_s + Text(report_.createdAt),
             Qt::AlignRight | Qt::AlignTop, Font(kBodyPoints));
    DrawText(Box(kLeft, kTop + 10.0, kWidth, 6.0), kFullTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(11.0));
    // Which files it comes from, so that a stack of printed profiles can be told apart.
    DrawFitted(Box(kLeft - kCellPadding, kTop + 16.5, kWidth + 2.0 * kCellPadding, kSourcesHeight),
               Text(SourcesLineOf(report_)), Qt::AlignLeft | Qt::AlignTop, kBodyPoints);
    const double rule = kTop + 22.0;
    Line(kLeft, rule, kRight, rule, kFrameColour, 0.4);
    return rule;
  }

  // Who the external assessment comes from, with several raters, and what was withheld.
  double PaintRatersLine(double top) {
    if (!report_.raters) {
      return top;
    }
    const double width = kWidth;
    const QString text = Text(PerspectivesLineOf(*report_.raters));
    const double height = canvas_.WrappedHeight(text, width, Font(kBodyPoints));
    DrawText(Box(kLeft, top + kNoteSpace, width, height), text,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
    return top + kNoteSpace + height;
  }

  // What keeps the profile from being a finished one, before anything else on the page, so it
  // cannot pass for one. Returns where the notes end; nothing is drawn for a complete profile.
  double PaintIncompleteness(double top) {
    const std::vector<std::string> notes = IncompletenessNotesOf(report_);
    if (notes.empty()) {
      return top;
    }
    const double boxTop = top + kSpaceAboveNotes;
    double y = boxTop + kNotesPadding;
    y = WrappedText(y, Text(kIncompleteTitle), Font(kComparisonPoints, true)) + kNotesTitleSpace;
    for (const std::string& note : notes) {
      y = WrappedText(y, Text(note), Font(kBodyPoints));
    }
    const double boxBottom = y + kNotesPadding;
    Frame(Box(kLeft, boxTop, kWidth, boxBottom - boxTop), Qt::black, kNotesFrameLine);
    return boxBottom;
  }

  // Text across the notes' width, wrapped onto as many lines as it needs. Returns where it ends.
  double WrappedText(double y, const QString& text, const QFont& font) {
    const double width = kWidth - 2.0 * kNotesPadding;
    const double height = canvas_.WrappedHeight(text, width, font);
    DrawText(Box(kLeft + kNotesPadding, y, width, height), text,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
    return y + height;
  }

  void PaintRunningHeader() { ::PaintRunningHeader(canvas_, kFullTitle, Text(report_.createdAt)); }

  void PaintFooter() { PaintPageFooter(canvas_, pageNumber_, pageCount_); }

  // The chart: its title, the grid of scales and bands with the two profiles, the band limits
  // and the legend. Returns where it ends.
  double PaintChart(double top) {
    const double chartTop = SectionTitle(top, u"Profil"_s);
    PaintChartGrid(chartTop);
    DrawRanges(chartTop);
    DrawProfileLine(chartTop, false);
    DrawProfileLine(chartTop, true);
    DrawPerspectiveMarks(chartTop);
    DrawProfileMarks(chartTop);
    double limitsEnd = PaintBandLimits(chartTop + ChartHeight() + kNoteSpace);
    if (report_.raters) {
      limitsEnd = Note(limitsEnd,
                       u"Die Normen beschreiben einzelne Einsch\u00e4tzungen; die "
                       u"Fremdeinsch\u00e4tzung ist hier das Mittel mehrerer, ihr Band "
                       u"das des Mittels."_s);
    }
    return PaintLegend(limitsEnd + 2.0);
  }

  void PaintChartGrid(double chartTop) {
    const double bandsLeft = kLeft + kChartNameWidth;
    const double rowsTop = chartTop + kChartHeaderHeight;
    const double chartBottom = chartTop + ChartHeight();

    Fill(Box(kLeft, chartTop, kWidth, kChartHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, chartTop, kChartNameWidth, kChartHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    for (int band = 1; band <= kBandCount; ++band) {
      DrawText(Box(bandsLeft + (band - 1) * kBandWidth, chartTop, kBandWidth, kChartHeaderHeight),
               u"Band "_s + QString::number(band), Qt::AlignCenter, Font(kBodyPoints, true));
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double y = rowsTop + (scale - 1) * spaces_.chartRow;
      if (scale % 2 == 0) {
        Fill(Box(kLeft, y, kWidth, spaces_.chartRow), kStripeColour);
      }
      DrawFitted(Box(kLeft, y, kChartNameWidth, spaces_.chartRow), Text(report_.scales[scale].name),
                 Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
      if (scale > 1) {
        Line(kLeft, y, kRight, y, kGridColour, kThinLine);
      }
    }
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      Line(x, chartTop, x, chartBottom, kGridColour, kThinLine);
    }
    Line(bandsLeft, chartTop, bandsLeft, chartBottom, kFrameColour, kFrameLine);
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    Frame(Box(kLeft, chartTop, kWidth, ChartHeight()));
  }

  double ChartHeight() const { return kChartHeaderHeight + kScaleCount * spaces_.chartRow; }

  QPointF MarkCentre(double chartTop, int scale, int band) const {
    return Point(kLeft + kChartNameWidth + (band - 0.5) * kBandWidth,
                 chartTop + kChartHeaderHeight + (scale - 0.5) * spaces_.chartRow);
  }

  void DrawMark(const QPointF& centre, Mark mark, const QColor& colour) {
    if (measuring_) {
      return;
    }
    QPainter& painter = canvas_.Painter();
    const double half = PdfCanvas::Dots(mark == Mark::Circle ? kCircleSize : kSquareSize) / 2.0;
    const QRectF box(centre.x() - half, centre.y() - half, 2.0 * half, 2.0 * half);
    painter.setPen(QPen(colour, PdfCanvas::Dots(0.35)));
    switch (mark) {
      case Mark::Circle:
        painter.setBrush(colour);
        painter.drawEllipse(box);
        break;
      case Mark::Square:
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        break;
      case Mark::Triangle: {
        const double small = half * 0.7;
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF{QPointF(centre.x(), centre.y() - small),
                                      QPointF(centre.x() + small, centre.y() + small),
                                      QPointF(centre.x() - small, centre.y() + small)});
        break;
      }
      case Mark::Diamond: {
        const double small = half * 0.75;
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF{
            QPointF(centre.x(), centre.y() - small), QPointF(centre.x() + small, centre.y()),
            QPointF(centre.x(), centre.y() + small), QPointF(centre.x() - small, centre.y())});
        break;
      }
      case Mark::Cross: {
        const double small = half * 0.6;
        painter.setPen(QPen(colour, PdfCanvas::Dots(0.5)));
        painter.drawLine(QPointF(centre.x() - small, centre.y() - small),
                         QPointF(centre.x() + small, centre.y() + small));
        painter.drawLine(QPointF(centre.x() - small, centre.y() + small),
                         QPointF(centre.x() + small, centre.y() - small));
        break;
      }
    }
    painter.setBrush(Qt::NoBrush);
  }

  // With several raters: a thin bar above the marks, across the bands from the lowest rater's
  // sum to the highest's.
  void DrawRanges(double chartTop) {
    if (!report_.raters || measuring_) {
      return;
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ReportRaterScale& row = report_.raters->scales[scale];
      const QPointF from = MarkCentre(chartTop, scale, row.lowestBand);
      const QPointF to = MarkCentre(chartTop, scale, row.highestBand);
      const double reach = PdfCanvas::Dots(kSquareSize) / 2.0;
      const double top = from.y() - PdfCanvas::Dots(kRangeRise);
      canvas_.Painter().fillRect(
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
    const std::size_t count =
        std::min(report_.raters->perspectives.size(), kPerspectiveMarks.size());
    for (std::size_t at = 0; at < count; ++at) {
      const double shift = PdfCanvas::Dots(kPerspectiveSpacing) *
                           (static_cast<double>(at) - static_cast<double>(count - 1) / 2.0);
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        const int band = report_.raters->scales[scale].perspectiveBands[at];
        const QPointF centre = MarkCentre(chartTop, scale, band);
        DrawMark(QPointF(centre.x() + shift, centre.y() + PdfCanvas::Dots(kPerspectiveDrop)),
                 kPerspectiveMarks[at], kPerspectiveColour);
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
    if (measuring_) {
      return;
    }
    QPainter& painter = canvas_.Painter();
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
        DrawMark(MarkCentre(chartTop, scale, band), Mark::Square, kFEColour);
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (const int band = report_.scales[scale].seBand; band != 0) {
        DrawMark(MarkCentre(chartTop, scale, band), Mark::Circle, kSEColour);
      }
    }
  }

  // The band limits under the chart: M and s are the mean and standard deviation of the norm.
  double PaintBandLimits(double top) {
    const double bandsLeft = kLeft + kChartNameWidth;
    const QStringList limits{u"M "_s + kMinus + u" 2s"_s, u"M "_s + kMinus + u" s"_s, u"M"_s,
                             u"M + s"_s};
    DrawText(Box(kLeft, top, kChartNameWidth - 2.0, kNoteHeight), u"Bandgrenzen:"_s,
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      DrawText(Box(x - kBandWidth / 2.0, top, kBandWidth, kNoteHeight), limits[band - 1],
               Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    return Note(
        top + kNoteHeight,
        u"M = Mittelwert, s = Standardabweichung der Norm der jeweiligen Einsch\u00e4tzung"_s);
  }

  void PaintLegendEntry(double x, double y, Mark mark, const QColor& colour, Qt::PenStyle style,
                        const QString& caption) {
    const double middle = y + kLegendHeight / 2.0;
    if (!measuring_) {
      canvas_.Painter().setPen(ProfilePen(colour, style));
      canvas_.Painter().drawLine(Point(x, middle), Point(x + 14.0, middle));
    }
    DrawMark(Point(x + 7.0, middle), mark, colour);
    DrawText(Box(x + 17.0, y, kRight - x - 17.0, kLegendHeight), caption,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kBodyPoints));
  }

  double PaintLegend(double y) {
    PaintLegendEntry(kLeft, y, Mark::Circle, kSEColour, Qt::SolidLine,
                     u"SE \u2013 "_s + Text(kSelfAssessmentName));
    PaintLegendEntry(kLeft + 80.0, y, Mark::Square, kFEColour, Qt::CustomDashLine,
                     u"FE \u2013 "_s + Text(kExternalAssessmentName) +
                         (report_.raters ? u", Mittel aller anderen"_s : QString()));
    if (!report_.raters) {
      return y + kLegendHeight;
    }
    y += kLegendHeight + 1.0;
    const double middle = y + kLegendHeight / 2.0;
    const double reach = kSquareSize / 2.0;
    Fill(Box(kLeft + 7.0 - reach - 3.0, middle - kRangeHeight / 2.0, 2.0 * reach + 6.0,
             kRangeHeight),
         kRangeColour);
    DrawText(Box(kLeft + 17.0, y, 60.0, kLegendHeight), u"niedrigste bis h\u00f6chste Summe"_s,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kBodyPoints));
    double x = kLeft + 80.0;
    const std::size_t count =
        std::min(report_.raters->perspectives.size(), kPerspectiveMarks.size());
    for (std::size_t at = 0; at < count; ++at) {
      DrawMark(Point(x + 2.0, middle), kPerspectiveMarks[at], kPerspectiveColour);
      const QString name = Text(report_.raters->perspectives[at].name);
      DrawFitted(Box(x + 4.0, y, 28.0, kLegendHeight), name, Qt::AlignLeft | Qt::AlignVCenter,
                 kBodyPoints);
      x += 30.0;
    }
    return y + kLegendHeight;
  }

  // The scales' table: a name column, then groups of columns under captions of their own.
  double ScaleNameWidth() const { return report_.raters ? kRaterScaleNameWidth : kScaleNameWidth; }

  std::vector<ColumnGroup> ScaleGroups() const {
    const QString se = Text(kSelfAssessmentName) + u" (SE)"_s;
    if (!report_.raters) {
      const QStringList captions{u"Summe"_s, u"Band"_s, u"Mittelwert"_s, u"Std.-Abw."_s};
      std::vector<Column> columns;
      for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
        columns.emplace_back(captions[static_cast<int>(column)], kScaleColumnWidths[column]);
      }
      return {{se, columns}, {Text(kExternalAssessmentName) + u" (FE)"_s, columns}};
    }
    const ReportRaters& raters = *report_.raters;
    std::vector<ColumnGroup> groups{
        {u"Selbst (SE)"_s, {{u"Summe"_s, kRaterSelfColumns[0]}, {u"Band"_s, kRaterSelfColumns[1]}}},
        {u"Alle anderen (n = "_s + QString::number(raters.counted) + u")"_s,
         {{u"Mittel"_s, kRaterOthersColumns[0]},
          {u"Band"_s, kRaterOthersColumns[1]},
          {u"Min.\u2013Max."_s, kRaterOthersColumns[2]}}}};
    if (!raters.perspectives.empty()) {
      double rest = kWidth - kRaterScaleNameWidth;
      for (const ColumnGroup& group : groups) {
        for (const Column& column : group.columns) {
          rest -= column.width;
        }
      }
      ColumnGroup perspectives{u"Mittel nach Perspektive"_s, {}};
      const double width = rest / static_cast<double>(raters.perspectives.size());
      for (const ReportPerspective& perspective : raters.perspectives) {
        perspectives.columns.emplace_back(
            Text(perspective.name) + u" ("_s + QString::number(perspective.raters) + u")"_s, width);
      }
      groups.push_back(perspectives);
    }
    return groups;
  }

  // The cells of a scale's row, group by group, and whether each is in bold (the bands: they
  // are what the chart shows).
  std::vector<std::pair<QString, bool>> ScaleCells(int scale) const {
    const ReportScale& row = report_.scales[scale];
    if (!report_.raters) {
      return {{Text(row.seSum), false},  {BandText(row.seBand), true},
              {Text(row.seMean), false}, {Text(row.seDeviation), false},
              {Text(row.feSum), false},  {BandText(row.feBand), true},
              {Text(row.feMean), false}, {Text(row.feDeviation), false}};
    }
    const ReportRaterScale& others = report_.raters->scales[scale];
    std::vector<std::pair<QString, bool>> cells{{Text(row.seSum), false},
                                                {BandText(row.seBand), true},
                                                {Text(others.othersMean), false},
                                                {BandText(row.feBand), true},
                                                {Text(others.range), false}};
    for (const std::string& mean : others.perspectiveMeans) {
      cells.emplace_back(Text(mean), false);
    }
    return cells;
  }

  // Under each group of a scale's row: why its sum is prorated or missing, if it is.
  QStringList ScaleNotes(int scale) const {
    if (report_.raters) {
      return {};
    }
    const ReportScale& row = report_.scales[scale];
    return {Text(row.seNote), Text(row.feNote)};
  }

  bool HasScaleNote(int scale) const {
    const QStringList notes = ScaleNotes(scale);
    return std::any_of(notes.begin(), notes.end(),
                       [](const QString& note) { return !note.isEmpty(); });
  }

  double ScaleRowHeight(int scale) const {
    return HasScaleNote(scale) ? kNotedScaleRowHeight : kScaleRowHeight;
  }

  double ScaleTableHeight() const {
    double height = 2.0 * kTableHeaderHeight;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      height += ScaleRowHeight(scale);
    }
    return height;
  }

  // The table of the scales with its title and the note under it. Returns where it ends.
  double PaintScaleTable(double top) {
    const double tableTop = SectionTitle(top, u"Skalen"_s);
    const double rowsTop = tableTop + 2.0 * kTableHeaderHeight;
    const std::vector<ColumnGroup> groups = ScaleGroups();
    PaintScaleTableHeader(tableTop, groups);
    double y = rowsTop;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      PaintScaleRow(scale, y, groups);
      y += ScaleRowHeight(scale);
    }
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    Frame(Box(kLeft, tableTop, kWidth, ScaleTableHeight()));
    return Note(tableTop + ScaleTableHeight() + kNoteSpace,
                report_.raters
                    ? u"Mittel: Mittelwert der Summen der Beurteilenden, Band: das des Mittels; "
                      u"Min.\u2013Max.: niedrigste und h\u00f6chste ihrer Summen."_s
                    : u"Mittelwert und Std.-Abw.: die Norm, nach der das Band der Summe bestimmt "
                      u"ist."_s);
  }

  void PaintScaleTableHeader(double tableTop, const std::vector<ColumnGroup>& groups) {
    const double tableBottom = tableTop + ScaleTableHeight();
    const double captionsTop = tableTop + kTableHeaderHeight;
    Fill(Box(kLeft, tableTop, kWidth, 2.0 * kTableHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, tableTop, ScaleNameWidth(), 2.0 * kTableHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    double groupLeft = kLeft + ScaleNameWidth();
    for (const ColumnGroup& group : groups) {
      double groupWidth = 0.0;
      for (const Column& column : group.columns) {
        groupWidth += column.width;
      }
      DrawFitted(Box(groupLeft, tableTop, groupWidth, kTableHeaderHeight), group.caption,
                 Qt::AlignCenter, kBodyPoints, true);
      double x = groupLeft;
      for (std::size_t column = 0; column < group.columns.size(); ++column) {
        DrawFitted(Box(x, captionsTop, group.columns[column].width, kTableHeaderHeight),
                   group.columns[column].caption, Qt::AlignCenter, kSmallPoints);
        if (column > 0) {
          Line(x, captionsTop, x, tableBottom, kGridColour, kThinLine);
        }
        x += group.columns[column].width;
      }
      Line(groupLeft, tableTop, groupLeft, tableBottom, kFrameColour, kFrameLine);
      Line(groupLeft, captionsTop, groupLeft + groupWidth, captionsTop, kGridColour, kThinLine);
      groupLeft += groupWidth;
    }
  }

  void PaintScaleRow(int scale, double y, const std::vector<ColumnGroup>& groups) {
    const double height = ScaleRowHeight(scale);
    if (scale % 2 == 0) {
      Fill(Box(kLeft, y, kWidth, height), kStripeColour);
    }
    if (scale > 1) {
      Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    }
    DrawFitted(Box(kLeft, y, ScaleNameWidth(), height), Text(report_.scales[scale].name),
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
    const std::vector<std::pair<QString, bool>> cells = ScaleCells(scale);
    const QStringList notes = ScaleNotes(scale);
    const double valuesHeight = HasScaleNote(scale) ? kNotedValuesHeight : height;
    double x = kLeft + ScaleNameWidth();
    std::size_t cell = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
      const double groupLeft = x;
      for (const Column& column : groups[group].columns) {
        const auto& [text, bold] = cells.at(cell++);
        DrawFitted(Box(x, y, column.width, valuesHeight), text, Qt::AlignCenter, kBodyPoints, bold);
        x += column.width;
      }
      if (group < static_cast<std::size_t>(notes.size())) {
        DrawFitted(Box(groupLeft, y + valuesHeight - 1.0, x - groupLeft, height - valuesHeight),
                   notes[static_cast<qsizetype>(group)], Qt::AlignCenter, kSmallPoints);
      }
    }
  }

  // The two result fields as the window labels them, and how many items differ. Returns where
  // it ends.
  double PaintComparison(double top) {
    double y = SectionTitle(top, u"Vergleich"_s);
    const std::array<std::pair<std::string_view, const std::string*>, 2> lines{
        {{kCorrelationLabel, &report_.correlation}, {kAgreementLabel, &report_.agreement}}};
    for (const auto& [label, value] : lines) {
      DrawText(Box(kLeft, y, kComparisonLabelWidth, kComparisonLineHeight), Text(label),
               Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints));
      DrawText(Box(kLeft + kComparisonLabelWidth, y, kComparisonValueWidth, kComparisonLineHeight),
               Text(*value), Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints, true));
      y += kComparisonLineHeight;
      if (value == &report_.correlation && !report_.correlationNote.empty()) {
        // The dash alone could pass for a missing print; the reason goes under it.
        const double noteLeft = kLeft + kComparisonLabelWidth;
        DrawFitted(Box(noteLeft - kCellPadding, y - kComparisonNoteRise,
                       kRight - noteLeft + kCellPadding, kNoteHeight),
                   Text(report_.correlationNote), Qt::AlignLeft | Qt::AlignTop, kSmallPoints);
        y += kNoteHeight - kComparisonNoteRise;
      }
    }
    y += 1.0;
    const std::string summary =
        report_.raters ? GapSummaryOf(report_) : DifferenceSummaryOf(report_);
    DrawText(Box(kLeft, y, kWidth, kSummaryHeight), Text(summary),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
    return y + kSummaryHeight;
  }

  double ItemTableTop() const { return report_.raters ? kRaterItemTableTop : kItemTableTop; }

  // The columns of the items' table.
  std::vector<Column> ItemColumns() const {
    const QString number = u"Nr."_s;
    if (!report_.raters) {
      const QStringList captions{number, Text(kItemCaption), u"SE"_s, u"FE"_s, u"Differenz"_s};
      std::vector<Column> columns;
      for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
        columns.emplace_back(captions[static_cast<int>(column)], kItemColumnWidths[column],
                             column == 1);
      }
      return columns;
    }
    const std::vector<ReportPerspective>& perspectives = report_.raters->perspectives;
    const double wording = kWidth - kRaterNumberWidth - kRaterSelfWidth - kRaterOthersWidth -
                           kRaterGapWidth -
                           kRaterPerspectiveWidth * static_cast<double>(perspectives.size());
    std::vector<Column> columns{{number, kRaterNumberWidth},
                                {Text(kItemCaption), wording, true},
                                {u"SE"_s, kRaterSelfWidth},
                                {u"Andere"_s, kRaterOthersWidth}};
    for (std::size_t at = 0; at < perspectives.size(); ++at) {
      // A name would not fit; the chart's mark stands for it, named in the legend above.
      Column column{Text(perspectives[at].name), kRaterPerspectiveWidth};
      if (at < kPerspectiveMarks.size()) {
        column.mark = kPerspectiveMarks[at];
      }
      columns.push_back(column);
    }
    Column gap(u"Abweichung"_s, kRaterGapWidth);
    gap.fitted = true;
    columns.push_back(gap);
    return columns;
  }

  // The cells of an item's row, its tint (invalid for none) and whether its values are bold.
  struct ItemRow {
    QStringList cells;
    QColor tint;
    bool bold = false;
  };

  ItemRow ItemRowOf(int item) const {
    const ReportItem& row = report_.items[item];
    if (!report_.raters) {
      const ItemDifference difference = row.Difference();
      return {{QString::number(item), Text(row.wording), ValueText(row.seValue),
               ValueText(row.feValue), Text(row.DifferenceText())},
              difference == ItemDifference::None ? QColor() : TintOf(difference),
              difference == ItemDifference::TwoOrMoreSteps};
    }
    const ReportRaterItem& others = report_.raters->items[item];
    QStringList cells{QString::number(item), Text(row.wording), QString::number(row.seValue),
                      Text(others.othersMean)};
    for (const std::string& mean : others.perspectiveMeans) {
      cells << Text(mean);
    }
    switch (others.gap) {
      case ItemGap::SelfHigher:
        return {cells << u"Selbstbild h\u00f6her"_s, kSelfHigherTint, true};
      case ItemGap::OthersHigher:
        return {cells << u"Fremdbild h\u00f6her"_s, kOthersHigherTint, true};
      case ItemGap::None:
        break;
    }
    return {cells << QString(), QColor(), false};
  }

  double ItemRowHeight(int item, double wordingWidth) {
    const double textHeight = canvas_.WrappedHeight(
        Text(report_.items[item].wording), wordingWidth - 2.0 * kCellPadding, Font(kBodyPoints));
    return std::max(kItemRowHeight, textHeight + 2.0);
  }

  std::vector<ItemPage> PaginateItems() {
    const std::vector<Column> columns = ItemColumns();
    const double wordingWidth = columns[1].width;
    std::vector<ItemPage> pages;
    double y = ItemTableTop() + kItemHeaderHeight;
    for (int item = 1; item <= kItemCount; ++item) {
      const double height = ItemRowHeight(item, wordingWidth);
      rowHeights_[item] = height;
      if (pages.empty() || y + height > kContentBottom) {
        pages.push_back({item, item});
        y = ItemTableTop() + kItemHeaderHeight;
      }
      pages.back().lastItem = item;
      y += height;
    }
    return pages;
  }

  void PaintLegendSwatch(double x, double y, const QColor& tint, const QString& caption) {
    const QRectF swatch = Box(x, y + 0.5, 6.0, 3.5);
    Fill(swatch, tint);
    Frame(swatch);
    DrawText(Box(x + 8.0, y, 50.0, 4.5), caption, Qt::AlignLeft | Qt::AlignVCenter,
             Font(kSmallPoints));
  }

  void PaintItemLegend(double y) {
    if (report_.raters) {
      PaintLegendSwatch(kLeft, y, kSelfHigherTint, u"Selbstbild h\u00f6her"_s);
      PaintLegendSwatch(kLeft + 40.0, y, kOthersHigherTint, u"Fremdbild h\u00f6her"_s);
      DrawText(Box(kLeft + 80.0, y, kRight - kLeft - 80.0, 4.5),
               u"je eine Stufe oder mehr zwischen SE und dem Mittel der anderen"_s,
               Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    } else {
      PaintLegendSwatch(kLeft, y, TintOf(ItemDifference::OneStep), u"1 Stufe Unterschied"_s);
      PaintLegendSwatch(kLeft + 60.0, y, TintOf(ItemDifference::TwoOrMoreSteps),
                        u"2 oder mehr Stufen (Werte fett)"_s);
      DrawText(Box(kLeft + 120.0, y, kRight - kLeft - 120.0, 4.5),
               u"Differenz = SE "_s + kMinus + u" FE"_s, Qt::AlignLeft | Qt::AlignVCenter,
               Font(kSmallPoints));
    }
    DrawText(Box(kLeft, y + 4.5, kWidth, 4.5), Text(AnswerValueLegend()),
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    if (report_.raters) {
      PaintPerspectiveLegend(y + 9.0);
    }
  }

  // Which mark heads which perspective's column: "Andere" is the mean of all of them.
  void PaintPerspectiveLegend(double y) {
    double x = kLeft;
    DrawText(Box(x, y, 70.0, 4.5), u"Andere: Mittel aller anderen; nach Perspektive:"_s,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    x += 68.0;
    const std::vector<ReportPerspective>& perspectives = report_.raters->perspectives;
    for (std::size_t at = 0; at < std::min(perspectives.size(), kPerspectiveMarks.size()); ++at) {
      DrawMark(Point(x + 1.5, y + 2.25), kPerspectiveMarks[at], kPerspectiveColour);
      DrawFitted(Box(x + 3.0, y, 34.0, 4.5), Text(perspectives[at].name),
                 Qt::AlignLeft | Qt::AlignVCenter, kSmallPoints);
      x += 36.0;
    }
  }

  void PaintItemPage(const ItemPage& page, bool first) {
    const QString title = Text(kItemTableTitle);
    SectionTitle(kTop + 9.0, first ? title : title + u" (Fortsetzung)"_s);
    PaintItemLegend(kTop + 17.5);
    const std::vector<Column> columns = ItemColumns();
    PaintItemTableHeader(columns);
    double y = ItemTableTop() + kItemHeaderHeight;
    for (int item = page.firstItem; item <= page.lastItem; ++item) {
      PaintItemRow(item, y, columns);
      y += rowHeights_[item];
    }
    double x = kLeft;
    for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
      x += columns[column].width;
      Line(x, ItemTableTop(), x, y, kGridColour, kThinLine);
    }
    Line(kLeft, ItemTableTop() + kItemHeaderHeight, kRight, ItemTableTop() + kItemHeaderHeight,
         kFrameColour, kFrameLine);
    Frame(Box(kLeft, ItemTableTop(), kWidth, y - ItemTableTop()));
  }

  void PaintItemTableHeader(const std::vector<Column>& columns) {
    Fill(Box(kLeft, ItemTableTop(), kWidth, kItemHeaderHeight), kHeaderColour);
    double x = kLeft;
    for (const Column& column : columns) {
      if (column.mark) {
        DrawMark(Point(x + column.width / 2.0, ItemTableTop() + kItemHeaderHeight / 2.0),
                 *column.mark, kPerspectiveColour);
      } else {
        DrawFitted(Box(x, ItemTableTop(), column.width, kItemHeaderHeight), column.caption,
                   static_cast<int>((column.wording ? Qt::AlignLeft : Qt::AlignHCenter) |
                                    Qt::AlignVCenter),
                   kBodyPoints, true);
      }
      x += column.width;
    }
  }

  void PaintItemRow(int item, double y, const std::vector<Column>& columns) {
    const ItemRow row = ItemRowOf(item);
    const double height = rowHeights_[item];
    if (row.tint.isValid()) {
      Fill(Box(kLeft, y, kWidth, height), row.tint);
    }
    Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    double x = kLeft;
    for (std::size_t column = 0; column < columns.size(); ++column) {
      const QRectF cell =
          Box(x, y, columns[column].width, height)
              .adjusted(PdfCanvas::Dots(kCellPadding), 0, -PdfCanvas::Dots(kCellPadding), 0);
      const bool wording = columns[column].wording;
      // The values, not the wording, in bold: the row then wraps as any other.
      const int flags = wording ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap
                                : static_cast<int>(Qt::AlignCenter);
      if (columns[column].fitted) {
        canvas_.FittedText(cell, 0.0, row.cells[static_cast<int>(column)], flags,
                           Font(kBodyPoints, row.bold), kSmallestPoints);
      } else {
        DrawText(cell, row.cells[static_cast<int>(column)], flags,
                 Font(kBodyPoints, row.bold && !wording));
      }
      x += columns[column].width;
    }
  }

  PdfCanvas canvas_;
  const ProfileReport& report_;
  FirstPageSpaces spaces_ = kRoomySpaces;
  bool measuring_ = false;
  OneBasedArray<double, kItemCount> rowHeights_{};
  int pageNumber_ = 1;
  int pageCount_ = 1;
};

}  // namespace

QByteArray RenderProfileReportPdf(const ProfileReport& report) {
  return RenderA4Pdf(u"Profil"_s,
                     [&report](QPdfWriter& writer) { ReportPainter(writer, report).Paint(); });
}
