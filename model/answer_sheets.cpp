#include "model/answer_sheets.h"

#include <string>

#include "model/globals.h"
#include "model/tiral_error.h"

namespace {

constexpr int kPresetValue = 2;
constexpr int kFirstAnswerColumn = 2;  // mark index k sits in grid column k + 1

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
    window.WriteCell(SheetGrid(assessment), k + 1, item, std::string(1, marks[k]));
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
  SetSingleMark(assessment, item, kAnswerCount + 1 - value);
  WriteItemMarks(assessment, item, window);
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

void AnswerChoice(Assessment assessment, int column, int row, WindowOps& window) {
  const int lastAnswerColumn = kFirstAnswerColumn + kAnswerCount - 1;
  if (row < 1 || row > kItemCount || column < kFirstAnswerColumn || column > lastAnswerColumn) {
    return;
  }
  const int item = row;
  SetSingleMark(assessment, item, column - 1);
  ValuesOf(assessment)[item] = kAnswerCount + 2 - column;
  WriteItemMarks(assessment, item, window);
}

AnswerSnapshot TakeAnswerSnapshot() {
  return {.seValues = SEINT, .feValues = FEINT, .seMarks = SECHAR, .feMarks = FECHAR};
}

bool AnswersChangedSince(const AnswerSnapshot& snapshot) {
  return TakeAnswerSnapshot() != snapshot;
}
