#pragma once

#include "reports/difference_tints.h"

class StringGrid;

// Tints every row of the per-item table whose SE and FE values differ, as the values stand,
// and clears the tint of every other row. The texts stay as they are.
void TintItemRows(StringGrid& StringGridPSEFE);
