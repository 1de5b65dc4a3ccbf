/*
 * Renders a computed profile as an A4 PDF held in memory. RenderProfileReportPdf sets up the
 * writer and hands it with the report to ReportPainter, which draws page 1 as a chain of blocks:
 * each takes the y where it starts and returns the y where it ends, so a block that grows pushes
 * the rest down. The items follow on pages of their own, laid out from fixed positions. Their
 * pagination has to run before anything is drawn, because it yields both the page total for the
 * footers and the row heights the item pages use.
 */
#include "app/profile_report_pdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application_setup.h"
#include "app/item_tints.h"
#include "app/pdf_canvas.h"
#include "app/text_conversion.h"
#include "model/captions.h"
#include "model/profile_report.h"

using namespace Qt::StringLiterals;

namespace {

// Everything is laid out in millimetres on A4.
constexpr double kLeft = 18.0;
// 18 + 174 puts the right edge at 192, which leaves 18 mm on a 210 mm sheet, the same as on the
// left. The column widths of both tables add up to this width as well, so a change here has to be
// carried into them.
constexpr double kWidth = 174.0;
constexpr double kRight = kLeft + kWidth;
constexpr double kTop = 15.0;
// Blocks and item rows may reach down to here. The footer's rule is drawn at 283.5, so 3.5 mm stay
// free above it.
constexpr double kContentBottom = 280.0;
constexpr double kSourcesHeight = 4.5;
constexpr double kFooterTop = 285.0;

// Page 1 is laid out from the top down: each block starts this far below the end of the one
// before it.
constexpr double kSpaceAboveNotes = 4.0;
constexpr double kSpaceAboveChart = 7.0;
constexpr double kSpaceAboveScaleTable = 5.2;
constexpr double kSpaceAboveComparison = 11.2;
// A section's title, and the space it takes above the section's body.
constexpr double kSectionTitleHeight = 7.0;
constexpr double kSectionTitleSpace = 9.0;
// A line of small print under a chart or a table.
constexpr double kNoteSpace = 0.8;
constexpr double kNoteHeight = 4.0;

constexpr double kBodyPoints = 9.0;
constexpr double kSmallPoints = 7.5;
constexpr double kSectionPoints = 13.0;
constexpr double kSmallestPoints = 6.5;
constexpr double kCellPadding = 1.5;
constexpr double kThinLine = 0.2;
constexpr double kFrameLine = 0.3;

// The chart of the six scales across the five bands.
constexpr double kChartNameWidth = 64.0;
// (174 - 64) / 5 = 22 mm for each band.
constexpr double kBandWidth = (kWidth - kChartNameWidth) / kBandCount;
constexpr double kChartHeaderHeight = 7.0;
constexpr double kChartRowHeight = 10.0;
// 7 + 6 * 10 = 67 mm.
constexpr double kChartHeight = kChartHeaderHeight + kScaleCount * kChartRowHeight;
// The FE square is hollow and larger, so an SE circle in the same band shows inside it.
constexpr double kCircleSize = 2.6;
constexpr double kSquareSize = 4.4;
constexpr double kProfileLineWidth = 0.45;
constexpr double kLegendHeight = 5.0;

// The table of the scales: name, then sum, band, mean and deviation for SE and for FE.
constexpr double kScaleNameWidth = 50.0;
constexpr std::array kScaleColumnWidths{14.0, 12.0, 18.0, 18.0};
// 14 + 12 + 18 + 18 = 62 mm. Two such groups and the name column make 50 + 124 = 174, exactly
// kWidth, so widening one column means narrowing another.
constexpr double kScaleGroupWidth =
    kScaleColumnWidths[0] + kScaleColumnWidths[1] + kScaleColumnWidths[2] + kScaleColumnWidths[3];
constexpr double kTableHeaderHeight = 6.0;
constexpr double kScaleRowHeight = 7.0;
// Two header rows, the group titles above their captions, then the six scales: 12 + 42 = 54 mm.
constexpr double kScaleTableHeight = 2.0 * kTableHeaderHeight + kScaleCount * kScaleRowHeight;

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

// The table of the items: number, wording, SE, FE, difference.
constexpr std::array kItemColumnWidths{10.0, 122.0, 12.0, 12.0, 18.0};
constexpr double kItemHeaderHeight = 7.0;
constexpr double kItemRowHeight = 6.2;
// A fixed place below the legend, whose two lines end at 15 + 17.5 + 9 = 41.5 mm. PaginateItems
// and PaintItemPage both start from it, so they agree on where the rows go.
constexpr double kItemTableTop = 44.0;

// The items start on the page after the first, as the comparison says.
static_assert(kFirstItemPage == 2);

// The minus sign U+2212 instead of a hyphen, for the band limits and the formula of the
// difference.
const QString kMinus = QStringLiteral("\u2212");

// Dark enough to tell apart from each other in grey: blue prints darker than the red.
const QColor kSEColour(0x1F, 0x3F, 0x8F);
const QColor kFEColour(0xC0, 0x39, 0x2B);
const QColor kFrameColour(0x60, 0x60, 0x60);
const QColor kGridColour(0xB8, 0xB8, 0xB8);
const QColor kStripeColour(0xF3, 0xF3, 0xF3);
const QColor kHeaderColour(0xE2, 0xE2, 0xE2);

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

// Band 0 stands for no band, so its cell stays empty instead of showing a 0.
QString BandText(int band) {
  return band == 0 ? QString() : QString::number(band);
}

// Circle is the filled mark of SE, Square the hollow one of FE.
enum class Mark { Circle, Square };

// The items of one page, from firstItem to lastItem inclusive, both counted from 1 as in the
// report's array.
struct ItemPage {
  int firstItem;
  int lastItem;
};

// Draws one report once: the page number only counts up, and the row heights belong to this
// report. The report is held by reference, so it must outlive the painter.
class ReportPainter {
 public:
  ReportPainter(QPdfWriter& writer, const ProfileReport& report)
      : canvas_(writer), report_(report) {}

  void Paint() {
    // This comes first because the footer of page 1 already prints the total: with two pages of
    // items it reads "Seite 1 von 3".
    const std::vector<ItemPage> itemPages = PaginateItems();
    pageCount_ = 1 + static_cast<int>(itemPages.size());

    double y = PaintFirstPageHeader();
    y = PaintIncompleteness(y);
    y = PaintChart(y + kSpaceAboveChart);
    y = PaintScaleTable(y + kSpaceAboveScaleTable);
    y = PaintComparison(y + kSpaceAboveComparison);
    // Without notes the blocks end at 252 mm, or at 255 with a note on the correlation. The notes
    // therefore have 28 or 25 mm, including the space above their box; longer ones end in this
    // exception rather than in a page that runs through its footer.
    if (y > kContentBottom) {
      throw std::logic_error("The first page of the report runs into its footer");
    }
    PaintFooter();
    for (const ItemPage& page : itemPages) {
      canvas_.NewPage();
      // Counted up before the footer of the new page prints it.
      ++pageNumber_;
      PaintRunningHeader();
      // The first page is told by its address in the vector, so the loop variable has to stay a
      // reference; a copy would have another address, and each title would read as a continuation.
      PaintItemPage(page, &page == &itemPages.front());
      PaintFooter();
    }
  }

 private:
  void DrawText(const QRectF& box, const QString& text, int flags, const QFont& font) {
    canvas_.Text(box, text, flags, font);
  }

  // For text that may be too long for its cell: FittedText gets the wanted size together with
  // kSmallestPoints and kCellPadding. A caller that wants the text flush with a block's edge
  // widens the cell by the padding, as the line of sources does.
  void DrawFitted(const QRectF& cell, const QString& text, int flags, double points,
                  bool bold = false) {
    canvas_.FittedText(cell, kCellPadding, text, flags, Font(points, bold), kSmallestPoints);
  }

  void Line(double x1, double y1, double x2, double y2, const QColor& colour, double width) {
    canvas_.Line(x1, y1, x2, y2, colour, width);
  }

  void Fill(const QRectF& box, const QColor& colour) { canvas_.Fill(box, colour); }

  void Frame(const QRectF& box) { canvas_.Frame(box, kFrameColour, kFrameLine); }

  // Returns where the section's body begins.
  double SectionTitle(double y, const QString& title) {
    DrawText(Box(kLeft, y, kWidth, kSectionTitleHeight), title, Qt::AlignLeft | Qt::AlignTop,
             Font(kSectionPoints, true));
    // 9 mm down, so 2 mm stay free between the title's 7 mm box and the body.
    return y + kSectionTitleSpace;
  }

  // Returns where the block ends.
  double Note(double y, const QString& text) {
    DrawText(Box(kLeft, y, kWidth, kNoteHeight), text, Qt::AlignLeft | Qt::AlignTop,
             Font(kSmallPoints));
    return y + kNoteHeight;
  }

  // The title and the date share the line at kTop, one set left and the other right. Returns the y
  // of the rule, 15 + 22 = 37 mm, from which the blocks below are counted.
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

  // What keeps the profile from being a finished one, before anything else on the page, so it
  // cannot pass for one. Returns where the notes end; nothing is drawn for a complete profile.
  double PaintIncompleteness(double top) {
    const std::vector<std::string> notes = IncompletenessNotesOf(report_);
    if (notes.empty()) {
      return top;
    }
    // This space is added only when there are notes, so the chart's block of a complete profile
    // starts at 37 + 7 = 44 mm.
    const double boxTop = top + kSpaceAboveNotes;
    double y = boxTop + kNotesPadding;
    y = WrappedText(y, Text(kIncompleteTitle), Font(kComparisonPoints, true)) + kNotesTitleSpace;
    for (const std::string& note : notes) {
      y = WrappedText(y, Text(note), Font(kBodyPoints));
    }
    const double boxBottom = y + kNotesPadding;
    // The frame comes last because its height is known only once the title and the notes are
    // wrapped.
    canvas_.Frame(Box(kLeft, boxTop, kWidth, boxBottom - boxTop), Qt::black, kNotesFrameLine);
    return boxBottom;
  }

  // Text across the notes' width, wrapped onto as many lines as it needs. Returns where it ends.
  double WrappedText(double y, const QString& text, const QFont& font) {
    // 174 - 5 = 169 mm. The height is measured with the same width and font the text is drawn
    // with; if they differed, the next note would start too high or too low.
    const double width = kWidth - 2.0 * kNotesPadding;
    const double height = canvas_.WrappedHeight(text, width, font);
    DrawText(Box(kLeft + kNotesPadding, y, width, height), text,
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font);
    return y + height;
  }

  void PaintRunningHeader() {
    DrawText(Box(kLeft, kTop, kWidth, 5.0), kFullTitle, Qt::AlignLeft | Qt::AlignTop,
             Font(kSmallPoints));
    DrawText(Box(kLeft, kTop, kWidth, 5.0), u"Erstellt: "_s + Text(report_.createdAt),
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    Line(kLeft, kTop + 5.5, kRight, kTop + 5.5, kFrameColour, kFrameLine);
  }

  // Prints pageNumber_ and pageCount_, so both have to be right before the call. It sits at a
  // fixed place below kContentBottom, whatever the page holds.
  void PaintFooter() {
    Line(kLeft, kFooterTop - 1.5, kRight, kFooterTop - 1.5, kGridColour, kThinLine);
    const QRectF box = Box(kLeft, kFooterTop, kWidth, 5.0);
    DrawText(box, kApplicationTitle, Qt::AlignLeft | Qt::AlignTop, Font(kSmallPoints));
    DrawText(box,
             u"Seite "_s + QString::number(pageNumber_) + u" von "_s + QString::number(pageCount_),
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
  }

  // The chart: its title, the grid of scales and bands with the two profiles, the band limits
  // and the legend. Returns where it ends.
  double PaintChart(double top) {
    const double chartTop = SectionTitle(top, u"Profil"_s);
    PaintChartGrid(chartTop);
    // The order decides what covers what: the grid first, then the dashed FE line, the solid SE
    // line over it, and the marks on top of both.
    DrawProfileLine(chartTop, false);
    DrawProfileLine(chartTop, true);
    DrawProfileMarks(chartTop);
    const double limitsEnd = PaintBandLimits(chartTop + kChartHeight + kNoteSpace);
    return PaintLegend(limitsEnd + 2.0);
  }

  // Fills come before the lines they touch, since a later fill would cover a line already drawn.
  // The vertical lines therefore wait until the stripes of the rows are done.
  void PaintChartGrid(double chartTop) {
    const double bandsLeft = kLeft + kChartNameWidth;
    const double rowsTop = chartTop + kChartHeaderHeight;
    const double chartBottom = chartTop + kChartHeight;

    Fill(Box(kLeft, chartTop, kWidth, kChartHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, chartTop, kChartNameWidth, kChartHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    for (int band = 1; band <= kBandCount; ++band) {
      DrawText(Box(bandsLeft + (band - 1) * kBandWidth, chartTop, kBandWidth, kChartHeaderHeight),
               u"Band "_s + QString::number(band), Qt::AlignCenter, Font(kBodyPoints, true));
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double y = rowsTop + (scale - 1) * kChartRowHeight;
      if (scale % 2 == 0) {
        Fill(Box(kLeft, y, kWidth, kChartRowHeight), kStripeColour);
      }
      DrawFitted(Box(kLeft, y, kChartNameWidth, kChartRowHeight), Text(report_.scales[scale].name),
                 Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
      // Row 1 gets no line here; its upper edge is the darker line under the header, drawn further
      // down.
      if (scale > 1) {
        Line(kLeft, y, kRight, y, kGridColour, kThinLine);
      }
    }
    // Only the inner borders, four for five bands; the right edge belongs to the frame.
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      Line(x, chartTop, x, chartBottom, kGridColour, kThinLine);
    }
    Line(bandsLeft, chartTop, bandsLeft, chartBottom, kFrameColour, kFrameLine);
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    Frame(Box(kLeft, chartTop, kWidth, kChartHeight));
  }

  // The middle of a chart cell; the 0.5 turns numbers counted from 1 into centres. Scale 2 in band
  // 3 lies at x = 18 + 64 + 2.5 * 22 = 137 mm and 7 + 1.5 * 10 = 22 mm below chartTop. Band 0 has
  // no cell, so callers test for it first.
  static QPointF MarkCentre(double chartTop, int scale, int band) {
    return Point(kLeft + kChartNameWidth + (band - 0.5) * kBandWidth,
                 chartTop + kChartHeaderHeight + (scale - 0.5) * kChartRowHeight);
  }

  // The centre is already in device dots, as Point returns it, so the size is converted before the
  // two are combined. A circle leaves (4.4 - 2.6) / 2 = 0.9 mm on each side to the square of the
  // same band.
  void DrawMark(const QPointF& centre, Mark mark, const QColor& colour) {
    QPainter& painter = canvas_.Painter();
    const double half = PdfCanvas::Dots(mark == Mark::Circle ? kCircleSize : kSquareSize) / 2.0;
    const QRectF box(centre.x() - half, centre.y() - half, 2.0 * half, 2.0 * half);
    painter.setPen(QPen(colour, PdfCanvas::Dots(0.35)));
    if (mark == Mark::Circle) {
      painter.setBrush(colour);
      painter.drawEllipse(box);
    } else {
      // White rather than no brush, so the profile lines do not run through the square.
      painter.setBrush(Qt::white);
      painter.drawRect(box);
    }
    // The painter is shared with the rest of the page, and a brush left set could fill shapes
    // drawn later.
    painter.setBrush(Qt::NoBrush);
  }

  static QPen ProfilePen(const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, PdfCanvas::Dots(kProfileLineWidth), style);
    // A square cap, Qt's default, would lengthen each dash by half the pen's width at both ends
    // and so narrow the gaps.
    pen.setCapStyle(Qt::FlatCap);
    if (style == Qt::CustomDashLine) {
      // Counted in pen widths: at 0.45 mm this gives dashes of 1.8 mm and gaps of about 1.1 mm.
      pen.setDashPattern({4.0, 2.5});
    }
    return pen;
  }

  // Joins neighbouring scales, so six scales give up to five segments. A scale without a band
  // breaks the line on both sides: with band 0 at scale 3, the segments 2-3 and 3-4 are left out
  // instead of being drawn to a place that is no band.
  void DrawProfileLine(double chartTop, bool selfAssessment) {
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
    // One text for each inner border, from left to right: limits[0] stands between bands 1 and 2,
    // limits[3] between bands 4 and 5. Another band count would need another list.
    const QStringList limits{u"M "_s + kMinus + u" 2s"_s, u"M "_s + kMinus + u" s"_s, u"M"_s,
                             u"M + s"_s};
    DrawText(Box(kLeft, top, kChartNameWidth - 2.0, kNoteHeight), u"Bandgrenzen:"_s,
             Qt::AlignRight | Qt::AlignTop, Font(kSmallPoints));
    for (int band = 1; band < kBandCount; ++band) {
      const double x = bandsLeft + band * kBandWidth;
      // The box is one band wide and centred on the border. The first, at 82 + 22 = 104 mm, spans
      // 93 to 115, so neighbours touch without overlapping.
      DrawText(Box(x - kBandWidth / 2.0, top, kBandWidth, kNoteHeight), limits[band - 1],
               Qt::AlignHCenter | Qt::AlignTop, Font(kSmallPoints));
    }
    return Note(
        top + kNoteHeight,
        u"M = Mittelwert, s = Standardabweichung der Norm der jeweiligen Einsch\u00e4tzung"_s);
  }

  // A sample of the profile line, 14 mm long with its mark in the middle, made with the same
  // ProfilePen and DrawMark as the chart, so the two stay alike. The caption's box ends 77 mm from
  // x, within the 80 mm that PaintLegend leaves between its entries.
  void PaintLegendEntry(double x, double y, Mark mark, const QColor& colour, Qt::PenStyle style,
                        const QString& caption) {
    const double middle = y + kLegendHeight / 2.0;
    canvas_.Painter().setPen(ProfilePen(colour, style));
    canvas_.Painter().drawLine(Point(x, middle), Point(x + 14.0, middle));
    DrawMark(Point(x + 7.0, middle), mark, colour);
    DrawText(Box(x + 17.0, y, 60.0, kLegendHeight), caption, Qt::AlignLeft | Qt::AlignVCenter,
             Font(kBodyPoints));
  }

  double PaintLegend(double y) {
    PaintLegendEntry(kLeft, y, Mark::Circle, kSEColour, Qt::SolidLine,
                     u"SE \u2013 "_s + Text(kSelfAssessmentName));
    PaintLegendEntry(kLeft + 80.0, y, Mark::Square, kFEColour, Qt::CustomDashLine,
                     u"FE \u2013 "_s + Text(kExternalAssessmentName));
    return y + kLegendHeight;
  }

  // The table of the scales with its title and the note under it. Returns where it ends.
  double PaintScaleTable(double top) {
    const double tableTop = SectionTitle(top, u"Skalen"_s);
    const double rowsTop = tableTop + 2.0 * kTableHeaderHeight;
    PaintScaleTableHeader(tableTop);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      PaintScaleRow(scale, rowsTop + (scale - 1) * kScaleRowHeight);
    }
    Line(kLeft, rowsTop, kRight, rowsTop, kFrameColour, kFrameLine);
    Frame(Box(kLeft, tableTop, kWidth, kScaleTableHeight));
    return Note(tableTop + kScaleTableHeight + kNoteSpace,
                u"Mittelwert und Std.-Abw.: die Norm, nach der das Band der Summe bestimmt ist."_s);
  }

  void PaintScaleTableHeader(double tableTop) {
    const double tableBottom = tableTop + kScaleTableHeight;
    const double captionsTop = tableTop + kTableHeaderHeight;
    Fill(Box(kLeft, tableTop, kWidth, 2.0 * kTableHeaderHeight), kHeaderColour);
    DrawFitted(Box(kLeft, tableTop, kScaleNameWidth, 2.0 * kTableHeaderHeight), u"Skala"_s,
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints, true);
    const QStringList groups{Text(kSelfAssessmentName) + u" (SE)"_s,
                             Text(kExternalAssessmentName) + u" (FE)"_s};
    const QStringList captions{u"Summe"_s, u"Band"_s, u"Mittelwert"_s, u"Std.-Abw."_s};
    for (int group = 0; group < 2; ++group) {
      // The SE group starts at 18 + 50 = 68 mm, the FE group 62 mm further at 130.
      const double groupLeft = kLeft + kScaleNameWidth + group * kScaleGroupWidth;
      DrawFitted(Box(groupLeft, tableTop, kScaleGroupWidth, kTableHeaderHeight), groups[group],
                 Qt::AlignCenter, kBodyPoints, true);
      double x = groupLeft;
      for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
        DrawFitted(Box(x, captionsTop, kScaleColumnWidths[column], kTableHeaderHeight),
                   captions[static_cast<int>(column)], Qt::AlignCenter, kSmallPoints);
        // The first column gets no line here; its left edge is the group's darker line, drawn
        // after the loop.
        if (column > 0) {
          Line(x, captionsTop, x, tableBottom, kGridColour, kThinLine);
        }
        x += kScaleColumnWidths[column];
      }
      Line(groupLeft, tableTop, groupLeft, tableBottom, kFrameColour, kFrameLine);
      Line(groupLeft, captionsTop, groupLeft + kScaleGroupWidth, captionsTop, kGridColour,
           kThinLine);
    }
  }

  void PaintScaleRow(int scale, double y) {
    const ReportScale& row = report_.scales[scale];
    if (scale % 2 == 0) {
      Fill(Box(kLeft, y, kWidth, kScaleRowHeight), kStripeColour);
    }
    if (scale > 1) {
      Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    }
    DrawFitted(Box(kLeft, y, kScaleNameWidth, kScaleRowHeight), Text(row.name),
               Qt::AlignLeft | Qt::AlignVCenter, kBodyPoints);
    // SE before FE, and sum, band, mean, deviation within each, as in PaintScaleTableHeader.
    // Captions and values are tied together by position alone, so both lists have to change
    // together.
    const std::array<QStringList, 2> cells{
        QStringList{QString::number(row.seSum), BandText(row.seBand), Text(row.seMean),
                    Text(row.seDeviation)},
        QStringList{QString::number(row.feSum), BandText(row.feBand), Text(row.feMean),
                    Text(row.feDeviation)}};
    for (int group = 0; group < 2; ++group) {
      double x = kLeft + kScaleNameWidth + group * kScaleGroupWidth;
      for (std::size_t column = 0; column < kScaleColumnWidths.size(); ++column) {
        // The band in bold: it is what the chart shows.
        DrawFitted(Box(x, y, kScaleColumnWidths[column], kScaleRowHeight),
                   cells[static_cast<std::size_t>(group)][static_cast<int>(column)],
                   Qt::AlignCenter, kBodyPoints, column == 1);
        x += kScaleColumnWidths[column];
      }
    }
  }

  // The two result fields as the window labels them, and how many items differ. Returns where
  // it ends.
  double PaintComparison(double top) {
    double y = SectionTitle(top, u"Vergleich"_s);
    // Pointers to the report's own strings, so that the loop below can tell the correlation by its
    // address, even when both fields hold the same text.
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
        // The note began 1 mm above y and is 4 mm high, so 3 mm remain to be added.
        y += kNoteHeight - kComparisonNoteRise;
      }
    }
    y += 1.0;
    DrawText(Box(kLeft, y, kWidth, kSummaryHeight), Text(DifferenceSummaryOf(report_)),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
    // Counts the full 10 mm even when the summary fills a single line, so the end of the page's
    // content does not depend on its text.
    return y + kSummaryHeight;
  }

  // The wording is measured at 122 - 3 = 119 mm, the width PaintItemRow leaves it inside the
  // padding, and in the same font. Text up to 4.2 mm high keeps the row at 6.2 mm; higher text
  // gets a row 2 mm higher than itself.
  double ItemRowHeight(int item) {
    const double textHeight =
        canvas_.WrappedHeight(Text(report_.items[item].wording),
                              kItemColumnWidths[1] - 2.0 * kCellPadding, Font(kBodyPoints));
    return std::max(kItemRowHeight, textHeight + 2.0);
  }

  // Fills the pages in item order; a row that does not fit moves whole to the next page. Rows
  // start at 44 + 7 = 51 mm, so 36 rows of 6.2 mm end at 274.2, and one more, which would reach
  // 280.4, opens a new page.
  std::vector<ItemPage> PaginateItems() {
    std::vector<ItemPage> pages;
    double y = kItemTableTop + kItemHeaderHeight;
    for (int item = 1; item <= kItemCount; ++item) {
      const double height = ItemRowHeight(item);
      // Kept for PaintItemPage and PaintItemRow, which must use the very heights the pages were
      // divided by.
      rowHeights_[item] = height;
      // The test for an empty list opens the first page. The row is then placed without a second
      // test, so a page holds at least one item, however high its row is.
      if (pages.empty() || y + height > kContentBottom) {
        pages.push_back({item, item});
        y = kItemTableTop + kItemHeaderHeight;
      }
      pages.back().lastItem = item;
      y += height;
    }
    return pages;
  }

  // The swatches take their colours from TintOf, as the rows do. Each entry takes 60 mm, so the
  // formula starts at 138 mm and has the 54 mm up to kRight; the answer values get a line of their
  // own below.
  void PaintItemLegend(double y) {
    const std::array<ItemDifference, 2> kinds{ItemDifference::OneStep,
                                              ItemDifference::TwoOrMoreSteps};
    const QStringList captions{u"1 Stufe Unterschied"_s, u"2 oder mehr Stufen (Werte fett)"_s};
    double x = kLeft;
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
      const QRectF swatch = Box(x, y + 0.5, 6.0, 3.5);
      Fill(swatch, TintOf(kinds[kind]));
      Frame(swatch);
      DrawText(Box(x + 8.0, y, 50.0, 4.5), captions[static_cast<int>(kind)],
               Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
      x += 60.0;
    }
    DrawText(Box(x, y, kRight - x, 4.5), u"Differenz = SE "_s + kMinus + u" FE"_s,
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
    DrawText(Box(kLeft, y + 4.5, kWidth, 4.5), Text(AnswerValueLegend()),
             Qt::AlignLeft | Qt::AlignVCenter, Font(kSmallPoints));
  }

  // Title, legend and table header keep the same heights on the first item page and on the later
  // ones. PaginateItems relies on this when it starts each page at the same y.
  void PaintItemPage(const ItemPage& page, bool first) {
    const QString title = Text(kItemTableTitle);
    SectionTitle(kTop + 9.0, first ? title : title + u" (Fortsetzung)"_s);
    PaintItemLegend(kTop + 17.5);
    PaintItemTableHeader();
    double y = kItemTableTop + kItemHeaderHeight;
    for (int item = page.firstItem; item <= page.lastItem; ++item) {
      PaintItemRow(item, y);
      y += rowHeights_[item];
    }
    // The column lines come after the rows, whose tints would cover them, and end at y, the bottom
    // of the last row. The right edge of the last column is left to the frame.
    double x = kLeft;
    for (std::size_t column = 0; column + 1 < kItemColumnWidths.size(); ++column) {
      x += kItemColumnWidths[column];
      Line(x, kItemTableTop, x, y, kGridColour, kThinLine);
    }
    Line(kLeft, kItemTableTop + kItemHeaderHeight, kRight, kItemTableTop + kItemHeaderHeight,
         kFrameColour, kFrameLine);
    Frame(Box(kLeft, kItemTableTop, kWidth, y - kItemTableTop));
  }

  void PaintItemTableHeader() {
    // In the order of kItemColumnWidths, which the cells in PaintItemRow follow too.
    const QStringList captions{u"Nr."_s, Text(kItemCaption), u"SE"_s, u"FE"_s, u"Differenz"_s};
    Fill(Box(kLeft, kItemTableTop, kWidth, kItemHeaderHeight), kHeaderColour);
    double x = kLeft;
    for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
      DrawFitted(
          Box(x, kItemTableTop, kItemColumnWidths[column], kItemHeaderHeight),
          captions[static_cast<int>(column)],
          static_cast<int>((column == 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter),
          kBodyPoints, true);
      x += kItemColumnWidths[column];
    }
  }

  void PaintItemRow(int item, double y) {
    const ReportItem& row = report_.items[item];
    const double height = rowHeights_[item];
    const ItemDifference difference = row.Difference();
    // The tint goes down before the line and the text, which would otherwise vanish under it.
    // ItemDifference::None leaves the row untinted.
    if (difference != ItemDifference::None) {
      Fill(Box(kLeft, y, kWidth, height), TintOf(difference));
    }
    Line(kLeft, y, kRight, y, kGridColour, kThinLine);
    // The values, not the wording, in bold: the row then wraps as any other.
    const bool bold = difference == ItemDifference::TwoOrMoreSteps;
    const QStringList cells{QString::number(item), Text(row.wording), QString::number(row.seValue),
                            QString::number(row.feValue), Text(row.DifferenceText())};
    double x = kLeft;
    for (std::size_t column = 0; column < kItemColumnWidths.size(); ++column) {
      // Box has already converted to device dots, so the padding is converted too before it is
      // taken off both sides. For the wording this leaves the 119 mm that ItemRowHeight measured.
      const QRectF cell =
          Box(x, y, kItemColumnWidths[column], height)
              .adjusted(PdfCanvas::Dots(kCellPadding), 0, -PdfCanvas::Dots(kCellPadding), 0);
      // Wrapping is for the wording alone, since the row's height is computed from that column.
      const int flags = column == 1 ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap
                                    : static_cast<int>(Qt::AlignCenter);
      DrawText(cell, cells[static_cast<int>(column)], flags,
               Font(kBodyPoints, bold && column != 1));
      x += kItemColumnWidths[column];
    }
  }

  PdfCanvas canvas_;
  const ProfileReport& report_;
  // Indexed by item, from 1. The heights are zero until PaginateItems has run; rows painted before
  // that would all land on the same y.
  OneBasedArray<double, kItemCount> rowHeights_{};
  // Page 1 is painted before the loop that counts up, hence the start at 1.
  int pageNumber_ = 1;
  int pageCount_ = 1;
};

}  // namespace

// Returns the whole document as bytes and leaves storing them to the caller. An exception from the
// painter passes through, and then there is no result at all.
QByteArray RenderProfileReportPdf(const ProfileReport& report) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    // Without margins the origin is the corner of the sheet, so the 18 mm of kLeft count from the
    // paper's edge.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Has to be the resolution PdfCanvas counts its dots in, as another value would scale the
    // whole layout. It is set before a painter starts on the writer.
    writer.setResolution(PdfCanvas::kResolution);
    writer.setTitle(kApplicationTitle + u" \u2013 Profil"_s);
    writer.setCreator(kFullTitle);
    // A temporary, so the painter and its canvas are gone when this statement ends, ahead of the
    // writer they draw on.
    ReportPainter(writer, report).Paint();
  }
  // Read only after the block has destroyed the writer, because a PDF gets its closing part when
  // painting is finished.
  return buffer.data();
}
