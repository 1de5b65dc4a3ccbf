#pragma once

#include <string>

#include "model/tables.h"
#include "model/window_ops.h"

// Item wordings (one per line) into the two sheet grids and the per-item table, and into
// ITEMTEXTE.
void LoadItemTextFile(const std::string& path, WindowOps& window);

// Scale names (one per line) into the two profile grids and the two norm grids, and into
// SKALENNAMEN.
void LoadScaleNameFile(const std::string& path, WindowOps& window);

// The item wordings or the scale names of a file as plain labels, without the window: the same
// lines, and the same error for a line that has no row.
ItemTexts ReadItemTexts(const std::string& path);
ScaleNames ReadScaleNames(const std::string& path);

// "Ite&m Deutsch" and "Pro&fil Deutsch": ask for the file, then load it.
void ItemTextCommand(WindowOps& window);
void ScaleNameCommand(WindowOps& window);
