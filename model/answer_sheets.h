#pragma once

#include "model/assessment.h"
#include "model/tables.h"
#include "model/window_ops.h"

// Sets every answer value of both sheets to 2; marks and grids stay as they are.
void Preset();

// Marks the item's value (1..4) in the sheet and writes the four answer cells of its row.
void ShowItemMarks(Assessment assessment, int item, WindowOps& window);

// Replaces both sheets' values, SE first, and redraws their marks, as opening a profile file
// does.
void TakeAnswers(const AnswerValues& seValues, const AnswerValues& feValues, WindowOps& window);

// Presets all 72 answers to 2 with their marks and tells the operator so.
void NewProfile(WindowOps& window);

// Empties one sheet for the next paper sheet: every value back to the preset 2, every mark and
// answer cell blank.
void ClearSheet(Assessment assessment, WindowOps& window);

// The operator selected cell (column, row) of a sheet grid; only the answer cells count.
void AnswerChoice(Assessment assessment, int column, int row, WindowOps& window);

Grid SheetGrid(Assessment assessment);

// A sheet's answer values as its marks give them: an item with a mark takes the mark's value,
// an item without one keeps the value it has.
MarkedAnswers AnswersFromMarks(Assessment assessment);

// The answers as they stand: taken when they were last saved or loaded, so that closing the
// window can tell whether work would be lost.
AnswerSnapshot TakeAnswerSnapshot();

// True when a value or a mark of either sheet differs from the snapshot; answers changed and
// changed back count as unchanged.
bool AnswersChangedSince(const AnswerSnapshot& snapshot);
