/*
 * Turns a profile scored with unanswered items allowed into the printed report. It first packs the
 * answers, bands and correlations into an ordinary ProfileResult and lets the common
 * BuildProfileReport lay out the report, then overwrites the sums, notes and chart places with the
 * prorated figures. The order matters: the later steps write into the finished report and read its
 * chartWithoutNorms.
 */
#include "model/prorated_report.h"

#include <utility>

#include "model/number_text.h"
#include "model/profile.h"

namespace {

constexpr std::string_view kNoValue = "\u2013";

// The sums stay empty here because they may be fractions; the report's rows get them later from
// the ProratedSheet. The marks are derived from the values, so an item counts as marked exactly
// when it has an answer.
SheetResult SheetOf(const AnswerValues& values, const ProratedSheet& sheet, const NormRows& norms) {
  SheetResult result{
      .values = values, .marked = {}, .sums = {}, .bands = sheet.bands, .norms = norms};
  for (int item = 1; item <= kItemCount; ++item) {
    result.marked[item] = values[item] != kUnanswered;
  }
  return result;
}

// A missing sum is stored as 0, so hasSum decides between figure and dash.
std::string SumText(const ProratedSheet& sheet, int scale, char decimalSymbol) {
  return sheet.hasSum[scale] ? FormatAtMostTwoDecimals(sheet.sums[scale], decimalSymbol)
                             : std::string(kNoValue);
}

}  // namespace

// The number of gaps alone decides whether there is a note; hasSum then picks its opening, and the
// verb follows the count.
std::string ScaleGapNote(const ProratedSheet& sheet, int scale) {
  const int missing = sheet.missing[scale];
  if (missing == 0) {
    return {};
  }
  return std::string(sheet.hasSum[scale] ? "hochgerechnet: " : "keine Summe: ") +
         ItemCountText(missing) + (missing == 1 ? " fehlt" : " fehlen");
}

ProfileReport BuildProratedReport(const AnswerValues& seValues, const AnswerValues& feValues,
                                  const ProratedScore& score, int maxMissing,
                                  const NormRows& seNorms, const NormRows& feNorms,
                                  const ReportLabels& labels, ReportSources sources,
                                  char decimalSymbol, std::string createdAt) {
  ProfileResult profile;
  profile.se = SheetOf(seValues, score.se, seNorms);
  profile.fe = SheetOf(feValues, score.fe, feNorms);
  profile.correlation = score.correlation;
  if (score.correlation) {
    profile.correlationText = FormatCorrelation(*score.correlation);
  }
  profile.meansCorrelation = score.meansCorrelation;
  if (score.meansCorrelation) {
    profile.meansCorrelationText = FormatCorrelation(*score.meansCorrelation);
  }
  profile.agreementText =
      score.agreementPercent ? FormatInteger(*score.agreementPercent) : std::string(kNoValue);
  // Takes over sources and createdAt by move, so neither parameter may be read after this call.
  ProfileReport report =
      BuildProfileReport(profile, labels, std::move(sources), decimalSymbol, std::move(createdAt));
  // With 7 of 8 items answered and a total of 20, the sum is 20 * 8 / 7 = 22.857, printed as
  // "22,86" with a comma as the symbol.
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    row.seSum = SumText(score.se, scale, decimalSymbol);
    row.feSum = SumText(score.fe, scale, decimalSymbol);
    row.seNote = ScaleGapNote(score.se, scale);
    row.feNote = ScaleGapNote(score.fe, scale);
    row.sePlace =
        PlaceOnChart(scale, score.se.sums[scale], seNorms[scale], report.chartWithoutNorms);
    row.fePlace =
        PlaceOnChart(scale, score.fe.sums[scale], feNorms[scale], report.chartWithoutNorms);
  }
  // With all twelve sums present, only a sheet without spread is left as the reason; otherwise the
  // missing sums are named.
  if (!score.correlation) {
    report.correlationNote = score.AllSums() ? UndefinedCorrelationNote(SumsAllEqual(score.se.sums),
                                                                        SumsAllEqual(score.fe.sums))
                                             : std::string(kWithoutAllSumsNote);
  }
  if (!score.meansCorrelation) {
    report.meansCorrelationNote = score.AllSums()
                                      ? UndefinedMeansCorrelationNote(SumsAllEqual(score.se.means),
                                                                      SumsAllEqual(score.fe.means))
                                      : std::string(kWithoutAllSumsNote);
  }
  // One unanswered item on either sheet is enough; a complete profile leaves the rule out.
  if (score.se.unanswered + score.fe.unanswered > 0) {
    report.proratedUpTo = maxMissing;
  }
  return report;
}
