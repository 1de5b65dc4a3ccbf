/*
 * Draws one person's change between two times on two pages: first a chart of the scale sums with
 * their confidence intervals and a table of the changes, then the differences between self and
 * other ratings at each time. The painter's constructor settles the axis from all sums and
 * intervals, and the chart relies on it for every position. Chart, ChangeTable and Differences
 * take the height at which to begin and return where they ended, so Paint can stack them. Sums are
 * read from the change, intervals and differences from the standard scores of each time.
 */
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "model/report_standards.h"
#include "reports/canvas_shorthands.h"
#include "reports/change_report.h"
#include "reports/change_report_pdf.h"
#include "reports/change_report_texts.h"
#include "reports/column_font.h"
#include "reports/group_canvas.h"
#include "reports/group_report_layout.h"
#include "reports/report_page.h"
#include "reports/text_conversion.h"
#include "reports/titles.h"

using namespace Qt::StringLiterals;

namespace {

// Printed in both footers, so it must agree with the pages Paint draws.
constexpr int kPages = 2;
// The chart: the scale's name and the four lines' captions to the left of the axis.
constexpr double kNameWidth = 30.0;
constexpr double kCaptionWidth = 16.0;
constexpr double kPlotLeft = kLeft + kNameWidth + kCaptionWidth;
// The 2 mm at the right keep a mark on the highest sum, with its radius of 1.1 mm, inside the
// edge.
constexpr double kPlotWidth = kRight - kPlotLeft - 2.0;
constexpr double kLineHeight = 3.0;
constexpr double kRowGap = 1.2;
constexpr double kMarkRadius = 1.1;
constexpr double kIntervalLine = 0.35;
constexpr double kCapHeight = 1.6;
// The axis spans at least this many points of a sum.
constexpr double kLeastSpan = 12.0;

// One line of a scale's row: which assessment, which time.
struct ChartLine {
  Assessment assessment;
  bool later;
  QString caption;
};

// The order here is the order of the lines in a scale's row, from top to bottom. Chart's row
// height allows for exactly four of them, so another line needs a change there too. The captions
// are built once, on the first call.
const std::array<ChartLine, 4>& ChartLines() {
  static const std::array<ChartLine, 4> lines{{
      {Assessment::SE, false, u"SE fr\u00fcher"_s},
      {Assessment::SE, true, u"SE sp\u00e4ter"_s},
      {Assessment::FE, false, u"FE fr\u00fcher"_s},
      {Assessment::FE, true, u"FE sp\u00e4ter"_s},
  }};
  return lines;
}

const QColor& ColourOf(Assessment assessment) {
  return assessment == Assessment::SE ? kSEColour : kFEColour;
}

// Keeps references to the canvas and the report, so both must outlive it.
class PersonChangePainter {
 public:
  PersonChangePainter(GroupCanvas& canvas, const PersonChangeReport& report)
      : canvas_(canvas), report_(report), texts_(report.basis) {
    FindAxis();
  }

  // Page 1 is stacked from the returned heights, while page 2 starts afresh below its running
  // header. The footer of page 1 has to be drawn before NewPage, as drawing goes to the current
  // page.
  void Paint() {
    const ChangeReportBasis& basis = report_.basis;
    double y =
        PaintFirstPageTitles(canvas_, basis.heading, u"Ver\u00e4nderung: "_s + Text(report_.source),
                             Text(basis.createdAt));
    y = texts_.PaintSources(
            canvas_, y,
            report_.normGroup.empty() ? QString() : u"Gruppe "_s + Text(report_.normGroup)) +
        4.0;
    y = Chart(y) + 5.0;
    y = ChangeTable(y) + 2.0;
    y = canvas_.Paragraph(y, texts_.RuleSentence(), kSmallPoints);
    // Nothing follows this note on the page but the footer, so the height it returns is not
    // needed.
    if (LacksRci()) {
      canvas_.Paragraph(y + 1.0, ChangeTexts::WithoutRci(), kSmallPoints);
    }
    PaintPageFooter(canvas_, 1, kPages);
    canvas_.NewPage();
    PaintRunningHeader(canvas_, RunningTitle(basis.heading, Text(report_.source)),
                       Text(basis.createdAt));
    Differences(kTop + 9.0);
    PaintPageFooter(canvas_, 2, kPages);
  }

 private:
  // One scale without an RCI in either assessment is enough for the note to be printed.
  bool LacksRci() const {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (!report_.change.se[scale].rci || !report_.change.fe[scale].rci) {
        return true;
      }
    }
    return false;
  }

  const StandardScores& ScoresOf(bool later) const {
    return later ? report_.later : report_.earlier;
  }
  const ScaleChange& ChangeOf(Assessment assessment, int scale) const {
    return report_.change.Of(assessment)[scale];
  }
  // The chart takes its sums from the change, as the table does, so both show the same figures.
  static std::optional<double> SumOf(const ScaleChange& change, bool later) {
    return later ? change.later : change.earlier;
  }

  // From the lowest sum or interval's end to the highest, in steps of 2.
  void FindAxis() {
    // Starts as an empty range, from plus to minus infinity, so the first value found sets both
    // ends. With no value at all low_ stays above high_, which is tested after the loops.
    low_ = std::numeric_limits<double>::infinity();
    high_ = -low_;
    for (const bool later : {false, true}) {
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        for (int scale = 1; scale <= kScaleCount; ++scale) {
          const ScaleStanding& standing = ScoresOf(later).Of(assessment)[scale];
          // Only the lower end is tested before both are read, so an interval must have both ends
          // or neither. Chart relies on the same rule.
          if (standing.ciLow.value) {
            low_ = std::min(low_, *standing.ciLow.value);
            high_ = std::max(high_, *standing.ciHigh.value);
          }
          if (const std::optional<double> sum = SumOf(ChangeOf(assessment, scale), later)) {
            low_ = std::min(low_, *sum);
            high_ = std::max(high_, *sum);
          }
        }
      }
    }
    // With neither sums nor intervals the axis starts from 0 to 0 and is then widened by 6 on each
    // side, to run from -6 to 6.
    if (low_ > high_) {
      low_ = high_ = 0.0;
    }
    // Rounds outwards to even numbers: 16.5 to 25.2 becomes 16 to 26. That span of 10 is below 12,
    // so widen is ceil(2 / 4) * 2 = 2 and the axis runs from 14 to 28. As widen is even too, the
    // ends stay on the steps of 2.
    low_ = std::floor(low_ / 2.0) * 2.0;
    high_ = std::ceil(high_ / 2.0) * 2.0;
    if (high_ - low_ < kLeastSpan) {
      const double widen = std::ceil((kLeastSpan - (high_ - low_)) / 4.0) * 2.0;
      low_ -= widen;
      high_ += widen;
    }
  }

  // Linear from low_ at the plot's left edge to high_ at its right. FindAxis must have run, as its
  // least span keeps the divisor from being zero. On an axis from 14 to 28, a sum of 21 falls in
  // the middle.
  double XOf(double sum) const { return kPlotLeft + (sum - low_) / (high_ - low_) * kPlotWidth; }

  // An unfilled mark is painted white rather than left open, so the interval line drawn before it
  // does not show through. Saving and restoring keeps this pen and brush from carrying over into
  // later drawing on the shared painter.
  void Mark(double x, double y, const QColor& colour, bool filled) {
    QPainter& painter = canvas_.Painter();
    painter.save();
    painter.setPen(QPen(colour, PdfCanvas::Dots(0.3)));
    painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::white));
    painter.drawEllipse(Point(x, y), PdfCanvas::Dots(kMarkRadius), PdfCanvas::Dots(kMarkRadius));
    painter.restore();
  }

  void Legend(double y) {
    const QFont font = Font(kSmallPoints);
    double x = kLeft;
    // Each entry moves x on by the mark, the measured text and the gaps, so the next one follows
    // directly whatever the length of the words. Hollow marks stand for the earlier time and
    // filled ones for the later, as in the chart.
    const auto entry = [&](const QColor& colour, bool filled, const QString& text) {
      Mark(x + kMarkRadius, y + 2.0, colour, filled);
      x += 2.0 * kMarkRadius + 1.0;
      const double width = canvas_.TextWidth(text, font);
      canvas_.Text(Box(x, y, width + 1.0, 4.0), text, Qt::AlignLeft | Qt::AlignVCenter, font);
      x += width + 4.0;
    };
    entry(kSEColour, false, u"Selbsteinsch\u00e4tzung fr\u00fcher"_s);
    entry(kSEColour, true, u"sp\u00e4ter"_s);
    entry(kFEColour, false, u"Fremdeinsch\u00e4tzung fr\u00fcher"_s);
    entry(kFEColour, true, u"sp\u00e4ter"_s);
    canvas_.Line(x, y + 2.0, x + 6.0, y + 2.0, kFrameColour, kIntervalLine);
    x += 7.0;
    // The last text gets what is left of the line up to the right edge.
    canvas_.Text(Box(x, y, kRight - x, 4.0),
                 u"Konfidenzintervall ("_s + texts_.Confidence() + u" %)"_s,
                 Qt::AlignLeft | Qt::AlignVCenter, font);
  }

  double Chart(double top) {
    double y = canvas_.SectionTitle(top, u"Profil zu beiden Zeitpunkten"_s);
    Legend(y);
    y += 6.0;
    // Four lines of 3 mm and a gap of 1.2 mm above and below make a row of 14.4 mm.
    const double rowHeight = 4.0 * kLineHeight + 2.0 * kRowGap;
    // The 4 mm above the rows hold the axis figures, which are drawn at y.
    const double chartTop = y + 4.0;
    const double chartBottom = chartTop + kScaleCount * rowHeight;
    // The axis: a line and its sum at every step, atop the rows.
    const QFont small = Font(kSmallPoints);
    // Both ends are multiples of 2, so the quotient is whole and rounding only guards the cast.
    // From 14 to 28 there are 7 steps and so 8 grid lines, as the loop includes the last.
    const int steps = static_cast<int>(std::lround((high_ - low_) / 2.0));
    for (int step = 0; step <= steps; ++step) {
      const double sum = low_ + 2.0 * step;
      const double x = XOf(sum);
      canvas_.Line(x, chartTop, x, chartBottom, kGridColour, kThinLine);
      canvas_.Text(Box(x - 5.0, y, 10.0, 4.0), texts_.Number(sum, 0),
                   Qt::AlignHCenter | Qt::AlignBottom, small);
    }
    // One font for the six names, each within its row.
    QStringList names;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      names << texts_.ScaleName(scale);
    }
    const ColumnFont nameFont = FitColumn(canvas_, names, kNameWidth - 2.0 * kCellPadding,
                                          kBodyPoints, kGroupSmallestPoints, rowHeight - 1.0);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const double rowTop = chartTop + (scale - 1) * rowHeight;
      // The stripe covers only the name and caption columns: the grid lines are already drawn, and
      // a wider fill would paint over them.
      if (scale % 2 == 0) {
        canvas_.Fill(Box(kLeft, rowTop, kNameWidth + kCaptionWidth, rowHeight), kStripeColour);
      }
      canvas_.Line(kLeft, rowTop, kRight, rowTop, kGridColour, kThinLine);
      canvas_.WrappedCell(Box(kLeft, rowTop, kNameWidth, rowHeight), texts_.ScaleName(scale),
                          Qt::AlignLeft, nameFont.font);
      for (std::size_t at = 0; at < ChartLines().size(); ++at) {
        const ChartLine& line = ChartLines()[at];
        // The centre of the line: 2.7 mm below the row's top for the first and 11.7 mm for the
        // fourth, which leaves the same 2.7 mm below it.
        const double middle = rowTop + kRowGap + (static_cast<double>(at) + 0.5) * kLineHeight;
        canvas_.Text(
            Box(kLeft + kNameWidth, middle - kLineHeight / 2.0, kCaptionWidth, kLineHeight),
            line.caption, Qt::AlignLeft | Qt::AlignVCenter, Font(6.5));
        const std::optional<double> sum = SumOf(ChangeOf(line.assessment, scale), line.later);
        const ScaleStanding& standing = ScoresOf(line.later).Of(line.assessment)[scale];
        const QColor& colour = ColourOf(line.assessment);
        // Without a sum the words take the place of the mark, and an interval is not drawn either.
        if (!sum) {
          canvas_.Text(Box(kPlotLeft + 1.0, middle - kLineHeight / 2.0, 40.0, kLineHeight),
                       u"keine Summe"_s, Qt::AlignLeft | Qt::AlignVCenter, Font(6.5));
          continue;
        }
        // The interval and its caps come before the mark, so that the mark lies on top of them.
        if (standing.ciLow.value) {
          const double from = XOf(*standing.ciLow.value);
          const double to = XOf(*standing.ciHigh.value);
          canvas_.Line(from, middle, to, middle, colour, kIntervalLine);
          for (const double x : {from, to}) {
            canvas_.Line(x, middle - kCapHeight / 2.0, x, middle + kCapHeight / 2.0, colour,
                         kIntervalLine);
          }
        }
        Mark(XOf(*sum), middle, colour, line.later);
      }
    }
    canvas_.Line(kLeft, chartBottom, kRight, chartBottom, kGridColour, kThinLine);
    // The numbers of raters are given only when the basis has several raters per person.
    const QString note =
        report_.basis.raters
            ? u"Skalensummen; die Fremdeinsch\u00e4tzung ist das Mittel der Beurteilenden "
              u"(fr\u00fcher "_s +
                  QString::number(report_.earlierRaters) + u", sp\u00e4ter "_s +
                  QString::number(report_.laterRaters) + u")."_s
            : u"Skalensummen."_s;
    return canvas_.Paragraph(chartBottom + 1.0, note, kSmallPoints);
  }

  double ChangeTable(double top) {
    double y = canvas_.SectionTitle(top, u"Ver\u00e4nderung je Skala"_s);
    // The columns add up to 174 mm, as do those of the table on page 2, so a wider column has to
    // take its room from another.
    const std::array<double, 7> widths{38.0, 10.0, 16.0, 16.0, 24.0, 16.0, 54.0};
    const QStringList captions{
        u"Skala"_s, QString(),     u"fr\u00fcher"_s, u"sp\u00e4ter"_s, u"Ver\u00e4nderung"_s,
        u"RCI"_s,   u"Bewertung"_s};
    std::vector<QStringList> rows;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
        const ScaleChange& change = ChangeOf(assessment, scale);
        // The name's cell stays empty here, because the name is written across both rows of its
        // scale further down. SE comes before FE for each scale, and the stripes and names count
        // on these pairs.
        rows.push_back({QString(), assessment == Assessment::SE ? u"SE"_s : u"FE"_s,
                        texts_.Figure(change.earlier), texts_.Figure(change.later),
                        texts_.Change(change.change), texts_.Figure(change.rci),
                        DirectionText(change.reliable)});
      }
    }
    const double tableTop = y;
    y = canvas_.HeaderRow(y, widths, captions);
    // All rows are laid out together before the first is drawn, so they share one height, which
    // also places the names.
    const TableRows layout = canvas_.LayOutRows(widths, rows, kRowHeight - 1.5);
    // The scale's name over both its rows, in one font for all six.
    QStringList names;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      names << texts_.ScaleName(scale);
    }
    const ColumnFont nameFont = FitColumn(canvas_, names, widths[0] - 2.0 * kCellPadding,
                                          kBodyPoints, kGroupSmallestPoints);
    const double rowsTop = y;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      // Stripes go by pairs, so both rows of a scale look alike: rows 0 and 1 are plain, 2 and 3
      // striped, 4 and 5 plain again.
      canvas_.Row(y, widths, rows[row], (row / 2) % 2 == 1, layout);
      y += layout.rowHeight;
    }
    // Over the stripes of both rows.
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // Scale 3 begins four row heights below the first row. The names have to come after the
      // rows, or the stripes would cover them.
      canvas_.WrappedCell(Box(kLeft, rowsTop + 2.0 * (scale - 1) * layout.rowHeight, widths[0],
                              2.0 * layout.rowHeight),
                          names[scale - 1], Qt::AlignLeft, nameFont.font);
    }
    canvas_.Frame(tableTop, y);
    return y;
  }

  // A dash means that no verdict could be reached, which differs from a verdict of not meaningful.
  // Where the verdict is positive the sign of the difference decides, so diff must have a value
  // then: a meaningful difference of -3 reads kMeaningfullyLower.
  static QString Significance(const ScaleDifference& difference) {
    if (!difference.significant) {
      return kDash;
    }
    // In the person report's words.
    const std::string_view verdict = !*difference.significant       ? kNotMeaningful
                                     : *difference.diff.value > 0.0 ? kMeaningfullyHigher
                                                                    : kMeaningfullyLower;
    return QString::fromUtf8(verdict.data(), static_cast<qsizetype>(verdict.size()));
  }

  double Differences(double top) {
    double y = canvas_.SectionTitle(top,
                                    u"Selbst- und Fremdeinsch\u00e4tzung zu beiden "
                                    u"Zeitpunkten"_s);
    const std::array<double, 7> widths{34.0, 16.0, 19.0, 35.0, 16.0, 19.0, 35.0};
    // The times' captions over their three columns.
    canvas_.Fill(Box(kLeft, y, kWidth, kHeaderHeight), kHeaderColour);
    // The columns of each time are 16 + 19 + 35 = 70 mm wide together. The earlier caption starts
    // 34 mm from the left, after the scale names, and the later one at 104 mm.
    canvas_.Cell(Box(kLeft + widths[0], y, widths[1] + widths[2] + widths[3], kHeaderHeight),
                 u"fr\u00fcher"_s, Qt::AlignCenter, true);
    canvas_.Cell(Box(kLeft + widths[0] + widths[1] + widths[2] + widths[3], y,
                     widths[4] + widths[5] + widths[6], kHeaderHeight),
                 u"sp\u00e4ter"_s, Qt::AlignCenter, true);
    // Taken before y moves on, so the frame drawn at the end encloses the captions of the times as
    // well.
    const double tableTop = y;
    y += kHeaderHeight;
    const QStringList captions{u"Skala"_s,     u"SE \u2212 FE"_s, u"kritische Differenz"_s,
                               u"bedeutsam"_s, u"SE \u2212 FE"_s, u"kritische Differenz"_s,
                               u"bedeutsam"_s};
    // The captions go through the same layout as the rows, as a table of one row. Its height has
    // to be known before the coloured ground is filled, and the ground has to be filled before the
    // text is drawn on it.
    std::vector<QStringList> header{captions};
    const TableRows headerLayout = canvas_.LayOutRows(widths, header, kHeaderHeight);
    canvas_.Fill(Box(kLeft, y, kWidth, headerLayout.rowHeight), kHeaderColour);
    canvas_.Row(y, widths, captions, false, headerLayout);
    y += headerLayout.rowHeight;
    std::vector<QStringList> rows;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      QStringList row{texts_.ScaleName(scale)};
      // Earlier before later, to match the captions: the name and three cells for each time make
      // the seven columns.
      for (const bool later : {false, true}) {
        const ScaleDifference& difference = ScoresOf(later).differences[scale];
        row << texts_.Figure(difference.diff.value) << texts_.Figure(difference.critical.value)
            << Significance(difference);
      }
      rows.push_back(row);
    }
    const TableRows layout = canvas_.LayOutRows(widths, rows, kRowHeight);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      canvas_.Row(y, widths, rows[row], row % 2 == 1, layout);
      y += layout.rowHeight;
    }
    canvas_.Frame(tableTop, y);
    // Why a figure is a dash, each reason once in the order first met.
    QStringList reasons;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      for (const bool later : {false, true}) {
        const ScaleDifference& difference = ScoresOf(later).differences[scale];
        // The reason for a missing verdict counts only where there is none. Reasons with an empty
        // text are passed over below.
        for (const NoFigure why :
             {difference.diff.why, difference.critical.why,
              difference.significant ? NoFigure::None : difference.significantWhy}) {
          const QString reason = Text(ReasonOf(why).german);
          if (!reason.isEmpty() && !reasons.contains(reason)) {
            reasons << reason;
          }
        }
      }
    }
    // When every figure could be calculated this line is left out, and the rule moves up in its
    // place.
    if (!reasons.isEmpty()) {
      y = canvas_.Paragraph(y + 1.0, u"\u2013 nicht zu berechnen: "_s + reasons.join(u", "_s),
                            kSmallPoints);
    }
    return canvas_.Paragraph(
        y + 2.0,
        // The person report's words for the same rule.
        u"Bedeutsam h\u00f6her oder niedriger im Selbstbild: Die Differenz ist gr\u00f6\u00dfer "
        u"als die kritische Differenz, also gr\u00f6\u00dfer, als der Messfehler beider "
        u"Einsch\u00e4tzungen sie bei "_s +
            texts_.Confidence() +
            u" % machen w\u00fcrde. Bei mehreren Beurteilenden ist die Fremdeinsch\u00e4tzung "
            u"ihr Mittel, ihr Messfehler der des Mittels."_s,
        kSmallPoints);
  }

  GroupCanvas& canvas_;
  const PersonChangeReport& report_;
  ChangeTexts texts_;
  // Ends of the chart's axis in points of a sum. After FindAxis both are multiples of 2 and at
  // least kLeastSpan apart.
  double low_ = 0.0;
  double high_ = 0.0;
};

}  // namespace

// The canvas lives only inside the callback, so the drawing is over when RenderA4Pdf gets control
// back.
QByteArray RenderPersonChangeReportPdf(const PersonChangeReport& report) {
  return RenderA4Pdf(u"Ver\u00e4nderung"_s, [&report](QPdfWriter& writer) {
    GroupCanvas canvas(writer);
    PersonChangePainter(canvas, report).Paint();
  });
}
