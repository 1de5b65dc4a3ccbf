#pragma once

#include <string>

#include "statistics/group_summary.h"

// The summary of a scored group as a CSV table, one row per figure of the scored table (each
// scale sum, r, agreement_percent): n, mean, sd, median, min, max, and for the scale sums the
// profiles per band; after them, for a group scored with unanswered items allowed, the number of
// profiles with prorated scales (prorated_profiles, in n), and for a group scored against a norm
// set the T-values of each scale (se_t_1..6, fe_t_1..6; no median). With the delimiter and decimal
// symbol of the table it describes; each row ended as the table's rows are.
std::string SummaryTableText(const GroupFigures& figures, char delimiter);
