#pragma once

#include <string>

#include "statistics/item_analysis.h"

// The item analysis as a CSV table with the delimiter and decimal symbol of the scored table,
// reals written as r is: for each assessment and scale a row of the scale (assessment, scale,
// items, n, alpha, mean_inter_item_r), then a row per item of it (assessment, scale, item,
// item_mean, item_sd, corrected_item_total_r, alpha_if_deleted). With several raters per person
// the rows of the FE scales also give ICC(1) and ICC(1,k) of the raters' sums (icc1, icc1k,
// before note). Every row has every column; `note` says why a figure is missing.
std::string ItemAnalysisTableText(const ItemAnalysisFigures& figures, char delimiter, bool raters);
