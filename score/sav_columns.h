#pragma once

#include <string_view>

#include "model/tables.h"
#include "tables/sav_table_writer.h"

// The tables tiral-score writes, which name some columns alike with different meanings (n).
enum class ScoreTable {
  Profiles,
  Raters,
  Perspectives,
  Summary,
  ItemAnalysis,
  Change,
  ChangeSummary
};

// The SPSS variable of a column of one of these tables, by its CSV name: numbers for the
// figures, texts for ids and messages; a German label, naming the scale when `scales` has a
// name for it; value labels for the bands; measures: scale for sums, r and counts, ordinal for
// bands, nominal for ids and texts. A column no table has becomes a text without a label.
SavColumn SavColumnOf(ScoreTable table, std::string_view name, const ScaleNames* scales);
