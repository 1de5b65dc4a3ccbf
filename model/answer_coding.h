#pragma once

#include "model/assessment.h"

// How an answer is written down: its value 1..4 ("Trifft voll zu" is 4), the index 1..4 of its
// mark in the item's row of four marks ("Trifft voll zu" is the first), and the column 2..5 of
// the sheet grid that shows that mark (column 0 numbers the items, column 1 holds the wording).

inline constexpr int kFirstAnswerColumn = 2;

constexpr int MarkOfValue(int value) {
  return kAnswerCount + 1 - value;
}

constexpr int ValueOfMark(int mark) {
  return kAnswerCount + 1 - mark;
}

constexpr int ColumnOfMark(int mark) {
  return kFirstAnswerColumn - 1 + mark;
}

constexpr int MarkOfColumn(int column) {
  return column - kFirstAnswerColumn + 1;
}
