#pragma once

#include <QColor>

#include "model/scoring.h"

class StringGrid;

// Light for one step, stronger for two or more; the two stay apart in a black-and-white print.
// Invalid for equal answers.
QColor TintOf(ItemDifference difference);

// Tints every row of the per-item table whose SE and FE values differ, as the values stand,
// and clears the tint of every other row. The texts stay as they are.
void TintItemRows(StringGrid& StringGridPSEFE);
