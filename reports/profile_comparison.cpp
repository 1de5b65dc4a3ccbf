#include "reports/profile_comparison.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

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
constexpr double kComparisonLineHeight = 6.0;
constexpr double kSummaryHeight = 10.0;

}  // namespace

double PaintComparison(ProfileCanvas& canvas, const ProfileReport& report, double top) {
  double y = canvas.SectionTitle(top, u"Vergleich"_s);
  const std::string agreement = report.agreement + std::string(kPercentSuffix);
  const std::array<std::pair<std::string_view, const std::string*>, 2> lines{
      {{kCorrelationLabel, &report.correlation}, {kPrintedAgreementLabel, &agreement}}};
  for (const auto& [label, value] : lines) {
    canvas.DrawText(Box(kLeft, y, kComparisonLabelWidth, kComparisonLineHeight), Text(label),
                    Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints));
    canvas.DrawText(
        Box(kLeft + kComparisonLabelWidth, y, kComparisonValueWidth, kComparisonLineHeight),
        Text(*value), Qt::AlignLeft | Qt::AlignVCenter, Font(kComparisonPoints, true));
    y += kComparisonLineHeight;
    if (value == &report.correlation && !report.correlationNote.empty()) {
      // The dash alone could pass for a missing print; the reason goes under it.
      const double noteLeft = kLeft + kComparisonLabelWidth;
      canvas.DrawFitted(Box(noteLeft - kCellPadding, y - kComparisonNoteRise,
                            kRight - noteLeft + kCellPadding, kNoteHeight),
                        Text(report.correlationNote), Qt::AlignLeft | Qt::AlignTop, kSmallPoints);
      y += kNoteHeight - kComparisonNoteRise;
    }
  }
  y += 1.0;
  const std::string summary = report.raters ? GapSummaryOf(report) : DifferenceSummaryOf(report);
  canvas.DrawText(Box(kLeft, y, kWidth, kSummaryHeight), Text(summary),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Font(kBodyPoints));
  return y + kSummaryHeight;
}
