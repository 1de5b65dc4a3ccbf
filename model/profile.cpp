#include "model/profile.h"

#include <string>

#include "model/globals.h"
#include "model/number_text.h"
#include "model/scoring.h"

namespace {

int ItemTableColumn(Assessment assessment) {
  return assessment == Assessment::SE ? 2 : 3;
}

Grid ProfileGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridPSE : Grid::StringGridPFE;
}

void RefreshValuesFromMarks(Assessment assessment, SheetResult& sheet, WindowOps& window) {
  AnswerValues& values = ValuesOf(assessment);
  const AnswerMarks& marks = MarksOf(assessment);
  for (int item = 1; item <= kItemCount; ++item) {
    for (int k = 1; k <= kAnswerCount; ++k) {
      if (marks[item][k] == kMark) {
        sheet.marked[item] = true;
        values[item] = kAnswerCount + 1 - k;
        window.WriteCell(Grid::StringGridPSEFE, ItemTableColumn(assessment), item,
                         FormatInteger(values[item]));
      }
    }
  }
}

void MarkBands(Assessment assessment, SheetResult& sheet, WindowOps& window) {
  const Grid grid = ProfileGrid(assessment);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int band = 1; band <= kBandCount; ++band) {
      window.WriteCell(grid, band, scale, std::string(1, kNoMark));
    }
    sheet.bands[scale] = BandOf(sheet.sums[scale], sheet.norms[scale]);
    window.WriteCell(grid, sheet.bands[scale], scale, std::string(1, kMark));
  }
}

void ScoreSheet(Assessment assessment, SheetResult& sheet, WindowOps& window) {
  RefreshValuesFromMarks(assessment, sheet, window);
  sheet.values = ValuesOf(assessment);
  SumsOf(assessment) = ScaleSumsOf(sheet.values);
  sheet.sums = SumsOf(assessment);
  sheet.norms = NormsOf(assessment);
  MarkBands(assessment, sheet, window);
}

}  // namespace

ProfileResult TabSheetProfilEnter(WindowOps& window) {
  ProfileResult result;
  ScoreSheet(Assessment::SE, result.se, window);
  ScoreSheet(Assessment::FE, result.fe, window);
  SEPMITTEL = MeanOf(SEPINT);
  FEPMITTEL = MeanOf(FEPINT);
  CORR = CorrelationOf(SEPINT, SEPMITTEL, FEPINT, FEPMITTEL);
  result.correlation = CORR;
  result.correlationText = FormatCorrelation(CORR);
  window.WriteField(ResultField::Korrelation, result.correlationText);
  UEBEREINSTIMMENDESEFE = AgreementPercentOf(EqualItemCount(SEINT, FEINT));
  result.agreementPercent = UEBEREINSTIMMENDESEFE;
  result.agreementText = FormatInteger(UEBEREINSTIMMENDESEFE);
  window.WriteField(ResultField::UebereinstimmungSEFE, result.agreementText);
  return result;
}
