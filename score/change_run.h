#pragma once

#include "model/locale_symbols.h"
#include "score/options.h"

// tiral-score --change EARLIER LATER: compares the two result tables person by person against
// the norm set of --norms into the table of -o (standard output without), and sums the change
// up into --change-summary. Returns the exit status: 1 when a person could not be compared, 2
// when the tables or the norms cannot be used (nothing written then).
int RunChange(const ScoreOptions& options, const LocaleSymbols& symbols);
