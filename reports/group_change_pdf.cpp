/*
 * Renders the change of a whole group as a PDF of two pages. The first page holds the sources, the
 * counts of persons compared, a summary table each for SE and FE and the explanation of the rule,
 * and the second holds a histogram of the RCI for each scale and assessment. GroupChangePainter
 * works from the top down, each step starting at the position the last one returned. The figures
 * arrive finished in the report, and here they are merely formatted, scaled and placed.
 */
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "model/captions.h"
#include "reports/canvas_shorthands.h"
#include "reports/change_report.h"
#include "reports/change_report_pdf.h"
#include "reports/change_report_texts.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/group_report_texts.h"
#include "reports/report_page.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

// Printed in both footers, so it has to match the page breaks made in Paint.
constexpr int kPages = 2;
// The distributions: SE to the left, FE to the right, a scale a row.
constexpr double kPanelGap = 8.0;
constexpr double kPanelWidth = (kWidth - kPanelGap) / 2.0;
constexpr double kPanelHeight = 36.0;

// Borrows the canvas and the report, and texts_ refers to the report's basis, so both must outlive
// the painter.
class GroupChangePainter {
 public:
  GroupChangePainter(GroupCanvas& canvas, const GroupChangeReport& report)
      : canvas_(canvas), report_(report), texts_(report.basis) {}

  void Paint() {
    const ChangeReportBasis& basis = report_.basis;
    double y = PaintFirstPageTitles(canvas_, basis.heading, u"Ver\u00e4nderung der Gruppe"_s,
                                    Text(basis.createdAt));
    QStringList groups;
    for (const std::string& group : report_.normGroups) {
      groups << Text(group);
    }
    // No groups give an empty string, which makes PaintSources leave out the comma after the norm
    // file. One group gives "Gruppe A", two give "Gruppen A, B".
    const QString groupsLine =
        groups.isEmpty()
            ? QString()
            : (groups.size() == 1 ? u"Gruppe "_s : u"Gruppen "_s) + groups.join(u", "_s);
    y = texts_.PaintSources(canvas_, y, groupsLine) + 1.0;
    y = canvas_.Paragraph(
        y, u"Verglichen: "_s + Persons(report_.compared) +
               (report_.notCompared == 0 ? QString()
                                         : u"; nicht verglichen (nur einmal gemessen oder ohne "
                                           u"Ergebnis): "_s +
                                               Persons(report_.notCompared)));
    y += 4.0;
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      y = SummaryTable(y, assessment) + 4.0;
    }
    QString reading =
        texts_.RuleSentence() + u" d_z = mittlere Ver\u00e4nderung / SD der Ver\u00e4nderung."_s;
    // The remark on missing RCIs is added when at least one scale shows the gap, since the three
    // counts then fall short of n and would puzzle a reader.
    if (LacksRci()) {
      reading +=
          u" Verl\u00e4sslich h\u00f6her, unver\u00e4ndert und verl\u00e4sslich "
          u"niedriger z\u00e4hlen die Personen mit RCI. "_s +
          ChangeTexts::WithoutRci();
    }
    canvas_.Paragraph(y, reading, kSmallPoints);
    PaintPageFooter(canvas_, 1, kPages);
    // The footer of page 1 must be drawn before this call, because drawing continues on the new
    // page afterwards.
    canvas_.NewPage();
    PaintRunningHeader(canvas_, RunningTitle(basis.heading, u"Ver\u00e4nderung der Gruppe"_s),
                       Text(basis.createdAt));
    Distributions(kTop + 9.0);
    PaintPageFooter(canvas_, 2, kPages);
  }

 private:
  // Whether some person with a change on a scale has no RCI there.
  bool LacksRci() const {
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        const ChangeSummary::Scale figures = report_.summary.Of(assessment, scale);
        // Persons with an RCI fall into one of the three counts, while n also includes those
        // without. With n = 20 and counts of 5, 12 and 2, the sum is 19, so one RCI is missing.
        if (figures.higher + figures.unchanged + figures.lower < figures.n) {
          return true;
        }
      }
    }
    return false;
  }

  double SummaryTable(double top, Assessment assessment) {
    double y = canvas_.SectionTitle(top, Text(AssessmentName(assessment)));
    // Eight widths, 174 mm in total. The captions and the cells of each row below must keep the
    // same number and order.
    const std::array<double, 8> widths{38.0, 12.0, 24.0, 18.0, 18.0, 22.0, 22.0, 20.0};
    const QStringList captions{u"Skala"_s,
                               u"n"_s,
                               u"mittlere Ver\u00e4nderung"_s,
                               u"SD"_s,
                               u"d_z"_s,
                               u"verl\u00e4sslich h\u00f6her"_s,
                               u"unver\u00e4ndert"_s,
                               u"verl\u00e4sslich niedriger"_s};
    // The captions are laid out as a table of one row, so long ones can wrap and make the header
    // taller than kHeaderHeight.
    std::vector<QStringList> header{captions};
    const TableRows headerLayout = canvas_.LayOutRows(widths, header, kHeaderHeight);
    const double tableTop = y;
    // The fill takes the computed height and comes before Row, which is told to draw no stripe
    // over it.
    canvas_.Fill(Box(kLeft, y, kWidth, headerLayout.rowHeight), kHeaderColour);
    canvas_.Row(y, widths, captions, false, headerLayout);
    y += headerLayout.rowHeight;
    std::vector<QStringList> rows;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ChangeSummary::Scale figures = report_.summary.Of(assessment, scale);
      rows.push_back({texts_.ScaleName(scale), Count(figures.n), texts_.Change(figures.mean),
                      texts_.Figure(figures.sd), texts_.Figure(figures.dz), Count(figures.higher),
                      Count(figures.unchanged), Count(figures.lower)});
    }
    // This needs all rows at once, since they share one font per column and one height.
    const TableRows layout = canvas_.LayOutRows(widths, rows, kRowHeight);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // Rows count from zero here, so the second, fourth and so on are shaded.
      canvas_.Row(y, widths, rows[row], row % 2 == 1, layout);
      y += layout.rowHeight;
    }
    canvas_.Frame(tableTop, y);
    return y;
  }

  void Distributions(double top) {
    double y = canvas_.SectionTitle(top, u"Verteilung des RCI"_s);
    // The bin width, the reach and z are put into the sentence from the values in use, so the
    // explanation follows when they change.
    y = canvas_.Paragraph(
            y,
            u"Personen je Bereich des RCI (Breite "_s + texts_.Number(kRciBinWidth, 1) +
                u"); RCI jenseits von \u00b1"_s + texts_.Number(kRciReach, 0) +
                u" im \u00e4u\u00dfersten Balken. Die gestrichelten Linien liegen bei \u00b1"_s +
                texts_.Number(report_.basis.z) +
                u": au\u00dferhalb ist die Ver\u00e4nderung "
                u"verl\u00e4sslich."_s,
            kSmallPoints) +
        2.0;
    // The assessment names stand once above the two columns of panels, and the panels themselves
    // carry just the scale's name.
    for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
      const double left = assessment == Assessment::SE ? kLeft : kLeft + kPanelWidth + kPanelGap;
      canvas_.Text(Box(left, y, kPanelWidth, 5.0), Text(AssessmentName(assessment)),
                   Qt::AlignLeft | Qt::AlignTop, Font(kBodyPoints, true));
    }
    y += 6.0;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        const double left = assessment == Assessment::SE ? kLeft : kLeft + kPanelWidth + kPanelGap;
        Histogram(left, y, texts_.ScaleName(scale), report_.distribution.Of(assessment, scale));
      }
      // Advances after both panels of a scale are drawn, 38 mm per row.
      y += kPanelHeight + 2.0;
    }
  }

  static double XOf(double left, double rci) {
    // Maps -kRciReach to the left edge, 0 to the middle and +kRciReach to the right edge. A value
    // beyond the reach would land outside the panel, so callers have to keep within it.
    return left + (rci + kRciReach) / (2.0 * kRciReach) * kPanelWidth;
  }

  void Histogram(double left, double top, const QString& title, const RciBins& bins) {
    canvas_.Cell(Box(left, top, kPanelWidth, 5.0), title, Qt::AlignLeft);
    const double plotTop = top + 5.0;
    const double plotBottom = top + kPanelHeight - 5.0;
    // Of the panel's 36 mm, 5 go to the title and 5 to the tick labels, leaving a plot of 26. Bars
    // reach up to 22 mm, so the 3.5 mm count above the tallest still fits below the title.
    const double barReach = plotBottom - plotTop - 4.0;
    // The lower bound of 1 prevents a division by zero when nobody has an RCI on this scale.
    const std::uint64_t most = std::max<std::uint64_t>(1, *std::ranges::max_element(bins));
    const double binWidth = kPanelWidth / static_cast<double>(bins.size());
    const QFont small = Font(6.0);
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
      if (bins[bin] == 0) {
        continue;
      }
      const double x = left + static_cast<double>(bin) * binWidth;
      // Scaled to the fullest bin of this panel, so equal heights in two panels may stand for
      // different numbers of persons. The printed counts are what can be compared.
      const double height = static_cast<double>(bins[bin]) / static_cast<double>(most) * barReach;
      canvas_.Fill(Box(x + 0.3, plotBottom - height, binWidth - 0.6, height), kBarColour);
      // The box is 1 mm wider than the bin on each side, which gives a count of several digits
      // more room than its bar.
      canvas_.Text(Box(x - 1.0, plotBottom - height - 3.5, binWidth + 2.0, 3.5), Count(bins[bin]),
                   Qt::AlignHCenter | Qt::AlignBottom, small);
    }
    // With no person in any bin the loop above drew nothing, so a note fills the plot. The axis
    // and the limits are still drawn.
    if (*std::ranges::max_element(bins) == 0) {
      canvas_.Text(Box(left, plotTop, kPanelWidth, plotBottom - plotTop), u"kein RCI"_s,
                   Qt::AlignCenter, Font(kSmallPoints));
    }
    canvas_.Line(left, plotBottom, left + kPanelWidth, plotBottom, kFrameColour, kFrameLine);
    for (int tick = 0; tick <= 4; ++tick) {
      // Five ticks a half reach apart: -kRciReach, half of it, 0, and the same on the positive
      // side.
      const double rci = -kRciReach + tick * kRciReach / 2.0;
      const double x = XOf(left, rci);
      canvas_.Line(x, plotBottom, x, plotBottom + 1.0, kFrameColour, kThinLine);
      canvas_.Text(Box(x - 6.0, plotBottom + 1.0, 12.0, 3.5), texts_.Number(rci, 0),
                   Qt::AlignHCenter | Qt::AlignTop, small);
    }
    QPainter& painter = canvas_.Painter();
    // Saved so that the dashed pen does not carry over into later drawing.
    painter.save();
    QPen pen(kFrameColour, PdfCanvas::Dots(kThinLine));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    for (const double z : {-report_.basis.z, report_.basis.z}) {
      // A limit at or beyond the reach is left out, as its line would lie on the panel's edge or
      // outside it.
      if (z > -kRciReach && z < kRciReach) {
        const double x = XOf(left, z);
        painter.drawLine(Point(x, plotTop), Point(x, plotBottom));
      }
    }
    painter.restore();
  }

  GroupCanvas& canvas_;
  const GroupChangeReport& report_;
  ChangeTexts texts_;
};

}  // namespace

QByteArray RenderGroupChangeReportPdf(const GroupChangeReport& report) {
  // The callback borrows the report and builds the canvas on the writer it is given, so canvas and
  // painter live just for the one rendering.
  return RenderA4Pdf(u"Ver\u00e4nderung der Gruppe"_s, [&report](QPdfWriter& writer) {
    GroupCanvas canvas(writer);
    GroupChangePainter(canvas, report).Paint();
  });
}
