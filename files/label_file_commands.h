#pragma once

#include <string>

#include "model/window_ops.h"

// The label files into the window's grids.

// Item wordings (one per line) into the two sheet grids and the per-item table, and into
// ITEMTEXTE.
void LoadItemTextFile(const std::string& path, WindowOps& window);

// Scale names (one per line) into the two profile grids and the two norm grids, and into
// SKALENNAMEN.
void LoadScaleNameFile(const std::string& path, WindowOps& window);

// "Ite&m Deutsch" and "Pro&fil Deutsch": ask for the file, then load it.
void ItemTextCommand(WindowOps& window);
void ScaleNameCommand(WindowOps& window);
