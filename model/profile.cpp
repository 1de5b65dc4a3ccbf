/*
 * Assembles a computed profile as plain data and, for the window, writes it into the global tables
 * and grids. The ProfileOf overloads only build the result: they score the answers, or take a
 * finished score, and go through ResultOf. TabSheetProfilEnter reads the marks, scores them,
 * builds the whole result and then shows SE, FE, the means, the correlation and the agreement.
 * Errors recorded in the score are raised during this showing, so the place of each throw decides
 * what has already been written.
 */
#include "model/profile.h"

#include <string>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/number_text.h"
#include "model/tiral_error.h"

namespace {

int ItemTableColumn(Assessment assessment) {
  return assessment == Assessment::SE ? 2 : 3;
}

Grid ProfileGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridPSE : Grid::StringGridPFE;
}

SheetResult SheetOf(Assessment assessment, const MarkedAnswers& answers, const ProfileScore& score,
                    const NormRows& norms) {
  return {.values = answers.values,
          .marked = answers.marked,
          .sums = score.SumsOf(assessment),
          .bands = score.BandsOf(assessment),
          .norms = norms};
}

// The figures of a scored profile as plain data; where the band step stopped, the bands after
// the stop are left 0.
ProfileResult ResultOf(const MarkedAnswers& se, const MarkedAnswers& fe, const ProfileScore& score,
                       const NormRows& seNorms, const NormRows& feNorms) {
  ProfileResult result{.se = SheetOf(Assessment::SE, se, score, seNorms),
                       .fe = SheetOf(Assessment::FE, fe, score, feNorms),
                       .correlation = score.correlation,
                       .correlationError = score.correlationError,
                       .agreementPercent = score.agreementPercent,
                       .correlationText = {},
                       .agreementText = FormatInteger(score.agreementPercent),
                       .meansCorrelation = score.meansCorrelation,
                       .meansCorrelationError = score.meansCorrelationError,
                       .meansCorrelationText = {}};
  // Without a correlation the text stays empty, so readers have to test the optional first.
  if (score.correlation) {
    result.correlationText = FormatCorrelation(*score.correlation);
  }
  if (score.meansCorrelation) {
    result.meansCorrelationText = FormatCorrelation(*score.meansCorrelation);
  }
  return result;
}

// These values come without marks, so each item counts as answered; an item left false would be
// listed as unanswered in the report.
MarkedAnswers AllMarked(const AnswerValues& values) {
  MarkedAnswers answers{.values = values, .marked = {}};
  answers.marked.items.fill(true);
  return answers;
}

// One sheet's part of the computed profile into its tables and grids: the values as the marks
// gave them, the sums and the bands. Stops where the band step stopped, as the computation did.
void ShowSheet(Assessment assessment, const SheetResult& sheet, const ProfileScore& score,
               WindowOps& window) {
  ValuesOf(assessment) = sheet.values;
  for (int item = 1; item <= kItemCount; ++item) {
    // An unmarked item's kept value goes into the value table above, but its cell in the item
    // table is left as it was.
    if (sheet.marked[item]) {
      window.WriteCell(Grid::StringGridPSEFE, ItemTableColumn(assessment), item,
                       FormatInteger(sheet.values[item]));
    }
  }
  SumsOf(assessment) = sheet.sums;
  const Grid grid = ProfileGrid(assessment);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int band = 1; band <= kBandCount; ++band) {
      // The row is cleared before the mark is set, so that a mark from an earlier computation
      // cannot remain beside the new one.
      window.WriteCell(grid, band, scale, std::string(1, kNoMark));
    }
    // Raised after the clearing and before the marking, since this scale has no band to mark. Its
    // row stays empty, and the rows of later scales keep what they showed.
    if (score.bandStop && score.bandStop->assessment == assessment &&
        score.bandStop->scale == scale) {
      throw TiralError(score.bandStop->message);
    }
    window.WriteCell(grid, sheet.bands[scale], scale, std::string(1, kMark));
  }
}

}  // namespace

ProfileResult ProfileOf(const MarkedAnswers& se, const MarkedAnswers& fe, const NormRows& seNorms,
                        const NormRows& feNorms) {
  return ResultOf(se, fe, ScoreProfile(se.values, fe.values, seNorms, feNorms), seNorms, feNorms);
}

ProfileResult ProfileOf(const AnswerValues& se, const AnswerValues& fe, const NormRows& seNorms,
                        const NormRows& feNorms) {
  return ProfileOf(AllMarked(se), AllMarked(fe), seNorms, feNorms);
}

// Does not score again. The norms are only stored with the result, so they must be the ones the
// score was made with.
ProfileResult ProfileOf(const AnswerValues& se, const AnswerValues& fe, const ProfileScore& score,
                        const NormRows& seNorms, const NormRows& feNorms) {
  return ResultOf(AllMarked(se), AllMarked(fe), score, seNorms, feNorms);
}

ProfileResult TabSheetProfilEnter(WindowOps& window) {
  const MarkedAnswers se = AnswersFromMarks(Assessment::SE);
  const MarkedAnswers fe = AnswersFromMarks(Assessment::FE);
  const ProfileScore score = ComputeProfile(se.values, fe.values, SENORM, FENORM);
  ProfileResult result = ResultOf(se, fe, score, SENORM, FENORM);
  // A stop in SE leaves the FE sheet, the means and the result fields untouched; a stop in FE
  // comes after SE has been shown in full.
  ShowSheet(Assessment::SE, result.se, score, window);
  ShowSheet(Assessment::FE, result.fe, score, window);
  SEPMITTEL = score.seMean;
  FEPMITTEL = score.feMean;
  // Both sheets and the means are stored by now. When the correlation is undefined, CORR, the
  // agreement and both result fields keep their earlier contents.
  if (!result.correlation) {
    throw TiralError(result.correlationError);
  }
  CORR = *result.correlation;
  window.WriteField(ResultField::Korrelation, result.correlationText);
  UEBEREINSTIMMENDESEFE = result.agreementPercent;
  window.WriteField(ResultField::UebereinstimmungSEFE, result.agreementText);
  return result;
}
