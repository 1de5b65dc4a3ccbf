/*
 * Keeps three forms of each answer in step: the value in the globals, the four mark characters of
 * its item, and the row of grid cells that shows them. Loading and presetting start from the value
 * and derive the mark, while a click starts from the mark and derives the value. Items and marks
 * count from 1.
 */
#include "model/answer_sheets.h"

#include <string>

#include "model/answer_coding.h"
#include "model/globals.h"
#include "model/tiral_error.h"

namespace {

constexpr int kPresetValue = 2;

// Blanks all four marks first, so an item never ends up with two. The index must be 1..4, which
// both callers check beforehand.
void SetSingleMark(Assessment assessment, int item, int markIndex) {
  auto& marks = MarksOf(assessment)[item];
  for (int k = 1; k <= kAnswerCount; ++k) {
    marks[k] = kNoMark;
  }
  marks[markIndex] = kMark;
}

void WriteItemMarks(Assessment assessment, int item, WindowOps& window) {
  const auto& marks = MarksOf(assessment)[item];
  for (int k = 1; k <= kAnswerCount; ++k) {
    window.WriteCell(SheetGrid(assessment), ColumnOfMark(k), item, std::string(1, marks[k]));
  }
}

}  // namespace

Grid SheetGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridSE : Grid::StringGridFE;
}

void Preset() {
  for (int item = 1; item <= kItemCount; ++item) {
    SEINT[item] = kPresetValue;
    FEINT[item] = kPresetValue;
  }
}

void ShowItemMarks(Assessment assessment, int item, WindowOps& window) {
  const int value = ValuesOf(assessment)[item];
  if (value < 1 || value > kAnswerCount) {
    // Marks exist only for 1..4; anything else would land outside the item's row.
    throw TiralError("Answer value " + std::to_string(value) + " is outside 1..4");
  }
  // Value 4 becomes mark 1 and value 1 becomes mark 4, since the row runs from the highest answer
  // down.
  SetSingleMark(assessment, item, MarkOfValue(value));
  WriteItemMarks(assessment, item, window);
}

void TakeAnswers(const AnswerValues& seValues, const AnswerValues& feValues, WindowOps& window) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const AnswerValues& values = assessment == Assessment::SE ? seValues : feValues;
    for (int item = 1; item <= kItemCount; ++item) {
      // Stored first because ShowItemMarks reads the value back from the globals. A value outside
      // 1..4 throws there, with this item and those before it already replaced.
      ValuesOf(assessment)[item] = values[item];
      ShowItemMarks(assessment, item, window);
    }
  }
}

void NewProfile(WindowOps& window) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int item = 1; item <= kItemCount; ++item) {
      ValuesOf(assessment)[item] = kPresetValue;
      ShowItemMarks(assessment, item, window);
    }
  }
  window.ShowInformation(
      "Neues Profil im Arbeitsspeicher angelegt\r\n"
      "mit Vorbelegung - Trifft teilweise zu- ");
}

void ClearSheet(Assessment assessment, WindowOps& window) {
  for (int item = 1; item <= kItemCount; ++item) {
    ValuesOf(assessment)[item] = kPresetValue;
    for (int k = 1; k <= kAnswerCount; ++k) {
      MarksOf(assessment)[item][k] = kNoMark;
    }
    // ShowItemMarks would set the mark for the preset 2 here, but the cleared row has to stay
    // blank.
    WriteItemMarks(assessment, item, window);
  }
}

void AnswerChoice(Assessment assessment, int column, int row, WindowOps& window) {
  const int mark = MarkOfColumn(column);
  // Columns 0 and 1 give marks -1 and 0, so selecting an item's number or wording changes nothing.
  // Column 3 gives mark 2, hence value 3.
  if (row < 1 || row > kItemCount || mark < 1 || mark > kAnswerCount) {
    return;
  }
  const int item = row;
  SetSingleMark(assessment, item, mark);
  ValuesOf(assessment)[item] = ValueOfMark(mark);
  WriteItemMarks(assessment, item, window);
}

MarkedAnswers AnswersFromMarks(Assessment assessment) {
  // Starting from the stored values lets an unmarked item keep its value, with its marked flag
  // left false.
  MarkedAnswers answers{.values = ValuesOf(assessment), .marked = {}};
  const AnswerMarks& marks = MarksOf(assessment);
  for (int item = 1; item <= kItemCount; ++item) {
    for (int mark = 1; mark <= kAnswerCount; ++mark) {
      if (marks[item][mark] == kMark) {
        answers.values[item] = ValueOfMark(mark);
        answers.marked[item] = true;
      }
    }
  }
  return answers;
}

AnswerSnapshot TakeAnswerSnapshot() {
  return {.seValues = SEINT, .feValues = FEINT, .seMarks = SECHAR, .feMarks = FECHAR};
}

bool AnswersChangedSince(const AnswerSnapshot& snapshot) {
  return TakeAnswerSnapshot() != snapshot;
}
