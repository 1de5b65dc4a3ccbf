#pragma once

#include "model/window_ops.h"

// The profile computation: values refreshed from the marks, scale sums, bands, the per-item
// table, the correlation of the scale sums and the agreement of the two sheets.
void TabSheetProfilEnter(WindowOps& window);
