#include "model/profile.h"

#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/scoring.h"
#include "model/tiral_error.h"

namespace {

int ItemTableColumn(Assessment assessment) {
  return assessment == Assessment::SE ? 2 : 3;
}

Grid ProfileGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridPSE : Grid::StringGridPFE;
}

// One sheet's part of the computed profile into its tables and grids: the values as the marks
// gave them, the sums and the bands. Stops where the band step stopped, as the computation did.
void ShowSheet(Assessment assessment, const MarkedAnswers& answers, const ProfileScore& score,
               SheetResult& sheet, WindowOps& window) {
  ValuesOf(assessment) = answers.values;
  for (int item = 1; item <= kItemCount; ++item) {
    if (answers.marked[item]) {
      window.WriteCell(Grid::StringGridPSEFE, ItemTableColumn(assessment), item,
                       FormatInteger(answers.values[item]));
    }
  }
  SumsOf(assessment) = score.SumsOf(assessment);
  sheet.values = answers.values;
  sheet.marked = answers.marked;
  sheet.sums = score.SumsOf(assessment);
  sheet.norms = NormsOf(assessment);
  const Grid grid = ProfileGrid(assessment);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int band = 1; band <= kBandCount; ++band) {
      window.WriteCell(grid, band, scale, std::string(1, kNoMark));
    }
    if (score.bandStop && score.bandStop->assessment == assessment &&
        score.bandStop->scale == scale) {
      throw TiralError(score.bandStop->message);
    }
    sheet.bands[scale] = score.BandsOf(assessment)[scale];
    window.WriteCell(grid, sheet.bands[scale], scale, std::string(1, kMark));
  }
}

}  // namespace

ProfileResult TabSheetProfilEnter(WindowOps& window) {
  const MarkedAnswers se = AnswersFromMarks(Assessment::SE);
  const MarkedAnswers fe = AnswersFromMarks(Assessment::FE);
  const ProfileScore score = ComputeProfile(se.values, fe.values, SENORM, FENORM);
  ProfileResult result;
  ShowSheet(Assessment::SE, se, score, result.se, window);
  ShowSheet(Assessment::FE, fe, score, result.fe, window);
  SEPMITTEL = score.seMean;
  FEPMITTEL = score.feMean;
  if (!score.correlation) {
    throw TiralError(score.correlationError);
  }
  CORR = *score.correlation;
  result.correlation = CORR;
  result.correlationText = FormatCorrelation(CORR);
  window.WriteField(ResultField::Korrelation, result.correlationText);
  UEBEREINSTIMMENDESEFE = score.agreementPercent;
  result.agreementPercent = UEBEREINSTIMMENDESEFE;
  result.agreementText = FormatInteger(UEBEREINSTIMMENDESEFE);
  window.WriteField(ResultField::UebereinstimmungSEFE, result.agreementText);
  return result;
}
