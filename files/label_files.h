#pragma once

#include <functional>
#include <string>

#include "model/tables.h"

// The columns of the grids that item wordings and scale names are shown in; a line of a label
// file without a row fails as a cell of that column would.
inline constexpr int kItemTextColumn = 1;
inline constexpr int kScaleNameColumn = 0;

// Hands line n of a label file to `take` as label n; the body runs at least once, so an empty
// file gives an empty first label.
void ReadLabelLines(const std::string& path,
                    const std::function<void(int row, std::string&& label)>& take);

// The item wordings or the scale names of a file as plain labels, without the window: the same
// lines, and the same error for a line that has no row.
ItemTexts ReadItemTexts(const std::string& path);
ScaleNames ReadScaleNames(const std::string& path);
