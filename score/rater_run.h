#pragma once

#include <optional>

#include "files/norm_file.h"
#include "model/locale_symbols.h"
#include "model/tables.h"
#include "score/options.h"

// tiral-score with --raters: the self-assessments joined with several raters per person, into
// the table (and the perspectives' table) with the raters' means, or into norms made from every
// counted rater's own sums. `norms` is nothing when norms are made; `scales` label an SPSS
// output when there are any. Returns the exit status.
int RunRaters(const ScoreOptions& options, const std::optional<NormTables>& norms,
              const LocaleSymbols& symbols, const ScaleNames* scales);
