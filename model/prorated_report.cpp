#include "model/prorated_report.h"

#include <utility>

#include "model/number_text.h"
#include "model/profile.h"

namespace {

constexpr std::string_view kNoValue = "\u2013";

SheetResult SheetOf(const AnswerValues& values, const ProratedSheet& sheet, const NormRows& norms) {
  SheetResult result{
      .values = values, .marked = {}, .sums = {}, .bands = sheet.bands, .norms = norms};
  for (int item = 1; item <= kItemCount; ++item) {
    result.marked[item] = values[item] != kUnanswered;
  }
  return result;
}

std::string SumText(const ProratedSheet& sheet, int scale, char decimalSymbol) {
  return sheet.hasSum[scale] ? FormatAtMostTwoDecimals(sheet.sums[scale], decimalSymbol)
                             : std::string(kNoValue);
}

bool SumsAllEqual(const ProratedSheet& sheet) {
  for (int scale = 2; scale <= kScaleCount; ++scale) {
    if (sheet.sums[scale] != sheet.sums[1]) {
      return false;
    }
  }
  return true;
}

std::string ItemsText(int count) {
  return FormatInteger(count) + (count == 1 ? " Item" : " Items");
}

}  // namespace

std::string ScaleGapNote(const ProratedSheet& sheet, int scale) {
  const int missing = sheet.missing[scale];
  if (missing == 0) {
    return {};
  }
  return std::string(sheet.hasSum[scale] ? "hochgerechnet: " : "keine Summe: ") +
         ItemsText(missing) + (missing == 1 ? " fehlt" : " fehlen");
}

std::string ProratingRuleText(int maxMissing) {
  if (maxMissing == 0) {
    return "Nicht hochgerechnet: eine Skala mit einem Item ohne Antwort bleibt ohne Summe und "
           "Band.";
  }
  return "Hochgerechnet: eine Skala mit h\u00f6chstens " + ItemsText(maxMissing) +
         " ohne Antwort erh\u00e4lt als Summe das Mittel ihrer beantworteten Items mal die Zahl "
         "ihrer Items, mit mehr keine Summe; verglichen werden die in beiden Einsch\u00e4tzungen "
         "beantworteten Items.";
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
  profile.agreementText =
      score.agreementPercent ? FormatInteger(*score.agreementPercent) : std::string(kNoValue);
  ProfileReport report =
      BuildProfileReport(profile, labels, std::move(sources), decimalSymbol, std::move(createdAt));
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    row.seSum = SumText(score.se, scale, decimalSymbol);
    row.feSum = SumText(score.fe, scale, decimalSymbol);
    row.seNote = ScaleGapNote(score.se, scale);
    row.feNote = ScaleGapNote(score.fe, scale);
  }
  if (!score.correlation) {
    report.correlationNote =
        score.AllSums() ? UndefinedCorrelationNote(SumsAllEqual(score.se), SumsAllEqual(score.fe))
                        : "nicht berechenbar: nicht alle zw\u00f6lf Skalen haben eine Summe";
  }
  if (score.se.unanswered + score.fe.unanswered > 0) {
    report.proratedUpTo = maxMissing;
  }
  return report;
}
