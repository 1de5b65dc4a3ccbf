#pragma once

#include "model/answer_coding.h"
#include "model/answer_sheets.h"

// Selects the cell of the answer value (1..4) in the item's row of the sheet, as a click does.
inline void Answer(Assessment assessment, int item, int value, WindowOps& window) {
  AnswerChoice(assessment, ColumnOfMark(MarkOfValue(value)), item, window);
}
