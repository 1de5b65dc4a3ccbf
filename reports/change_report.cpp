/*
 * Builds the report of one person's change by scoring the earlier and the later sums separately
 * against the same norm group and confidence level. SumsOf first brings each sheet into the form
 * StandardScoresOf takes. SE counts as one rater, FE as the raters of its time, which narrows the
 * FE intervals.
 */
#include "reports/change_report.h"

#include <utility>

namespace {

// The sums of one time as the standard scores take them: FE the mean of `raters`.
JudgedSums SumsOf(const SheetChange& sheet, bool later, int raters) {
  JudgedSums sums;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const std::optional<double>& sum = later ? sheet[scale].later : sheet[scale].earlier;
    // A missing sum is stored as 0.0 below, so this flag alone tells it from a real one.
    sums.hasSum[scale] = sum.has_value();
    sums.sums[scale] = sum.value_or(0.0);
    sums.raters[scale] = raters;
  }
  return sums;
}

}  // namespace

PersonChangeReport PersonChangeReportOf(const ChangeReportBasis& basis, std::string source,
                                        const NormGroup& group, const PersonChange& change,
                                        int earlierRaters, int laterRaters) {
  PersonChangeReport report;
  report.basis = basis;
  report.source = std::move(source);
  report.normGroup = group.name;
  report.change = change;
  report.earlierRaters = earlierRaters;
  report.laterRaters = laterRaters;
  report.earlier =
      StandardScoresOf(SumsOf(change.se, false, 1), SumsOf(change.fe, false, earlierRaters), group,
                       basis.confidence);
  report.later = StandardScoresOf(SumsOf(change.se, true, 1), SumsOf(change.fe, true, laterRaters),
                                  group, basis.confidence);
  return report;
}
