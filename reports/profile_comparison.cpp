/*
 * Lays out the comparison block by carrying one running y down the page: the section title, three
 * lines of label and value, then a wrapped summary. Each step draws at y and then adds the height
 * it used, so the result tells the caller where the next block can begin. Having several raters
 * changes only which function words the summary; the three lines are built the same way in both
 * cases.
 */
#include "reports/profile_comparison.h"

#include <array>
#include <string>
#include <string_view>

#include "model/captions.h"
#include "model/profile_report.h"
#include "model/rater_report.h"
#include "reports/canvas_shorthands.h"
#include "reports/profile_canvas.h"
#include "reports/profile_report_layout.h"
#include "reports/report_page.h"

using namespace Qt::StringLiterals;

namespace {

// A label and a value per line, then the summary.
constexpr double kComparisonLabelWidth = 72.0;
constexpr double kComparisonValueWidth = 30.0;
// The reason for an undefined correlation sits this close under its dash.
constexpr double kComparisonNoteRise = 1.0;
constexpr double kComparisonLineHeight = 5.5;
constexpr double kSummaryHeight = 10.0;
// Above and below the sentence on how to read the correlations.
constexpr double kReadingSpace = 0.6;

}  // namespace

double PaintComparison(ProfileCanvas& canvas, const ProfileReport& report, double top,
                       int firstItemPage) {
  double y = canvas.SectionTitle(top, u"Vergleich"_s);
  struct Line {
    std::string_view label;
    const std::string& value;
    const std::string& note;
  };
  // Line holds references, so both strings are named locals that live as long as the array; the
  // empty one marks a line without a note.
  const std::string none;
  const std::string agreement = report.agreement + std::string(kPercentSuffix);
  const std::array<Line, 3> lines{
      {{kCorrelationLabel, report.correlation, report.correlationNote},
       {kMeansCorrelationLabel, report.meansCorrelation, report.meansCorrelationNote},
       {kPrintedAgreementLabel, agreement, none}}};
  for (const Line& line : lines) {
    // The loop must take its lines by reference for this address test to match; a copy never
    // would. The sentence thus lands between the second and the third line.
    if (&line == &lines.back()) {
      // How to read the two correlations, under them.
      const QFont small = Font(kSmallPoints);
      const QString reading = Text(kCorrelationsReading);
      const double readingHeight = canvas.WrappedHeight(reading, kWidth, small);
      canvas.DrawText(Box(kLeft, y + kReadingSpace, kWidth, readingHeight), reading,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, small);
      y += readingHeight + 2.0 * kReadingSpace;
    }
    canvas.DrawText(Box(kLeft, y, kComparisonLabelWidth, kComparisonLineHeight), Text(line.label),
                    Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints));
    canvas.DrawText(
        Box(kLeft + kComparisonLabelWidth, y, kComparisonValueWidth, kComparisonLineHeight),
        Text(line.value), Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints, true));
    y += kComparisonLineHeight;
    if (!line.note.empty()) {
      // The dash alone could pass for a missing print; the reason goes under it.
      const double noteLeft = kLeft + kComparisonLabelWidth;
      canvas.DrawFitted(Box(noteLeft - kCellPadding, y - kComparisonNoteRise,
                            kRight - noteLeft + kCellPadding, kNoteHeight),
                        Text(line.note), Qt::AlignLeft | Qt::AlignTop, kSmallPoints);
      // The note began 1.0 above y, so only the rest of its height is added and y ends at the
      // note's lower edge.
      y += kNoteHeight - kComparisonNoteRise;
    }
  }
  y += 1.0;
  const std::string summary = report.raters ? GapSummaryOf(report, firstItemPage)
                                            : DifferenceSummaryOf(report, firstItemPage);
  canvas.DrawText(Box(kLeft, y, kWidth, kSummaryHeight), Text(summary),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
  // The summary's height is fixed, not measured, so the end is the same however the text wraps.
  return y + kSummaryHeight;
}
