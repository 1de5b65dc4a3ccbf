#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/answer_source.h"
#include "model/assessment.h"
#include "model/locale_symbols.h"
#include "model/norm_set.h"
#include "model/tables.h"

// The process-wide state that every command shares for the whole run.
extern AnswerValues SEINT;
extern AnswerValues FEINT;
extern AnswerMarks SECHAR;
extern AnswerMarks FECHAR;
extern NormRows SENORM;
extern NormRows FENORM;
extern ScaleSums SEPINT;
extern ScaleSums FEPINT;
extern double SEPMITTEL;
extern double FEPMITTEL;
extern double CORR;
extern std::int32_t UEBEREINSTIMMENDESEFE;
// Decimal and grouping symbols of the user's regional settings.
extern LocaleSymbols NUMBERSYMBOLS;
// The item wordings and scale names as the label files gave them, beside the grids that show
// them.
extern ItemTexts ITEMTEXTE;
extern ScaleNames SKALENNAMEN;
// Where the answers were last taken from (a profile file loaded or saved, a person's rows of a
// table), with the answers as they were then; nothing when there is no such place.
extern std::optional<AnswerSource> ANTWORTQUELLE;
extern AnswerSnapshot QUELLENANTWORTEN;
// The norm file the norm table was last read from in full; empty when there is none.
extern std::string NORMDATEI;
// When that file is a norm set: its description and the one group the norm table holds;
// nothing for a norm file of 24 lines.
extern std::optional<NormSet> NORMSATZ;
// The level in percent of the intervals in the reports the window saves; nothing for the
// default.
extern std::optional<double> KONFIDENZ;

AnswerValues& ValuesOf(Assessment assessment);
AnswerMarks& MarksOf(Assessment assessment);
NormRows& NormsOf(Assessment assessment);
ScaleSums& SumsOf(Assessment assessment);

// Back to the state at process start (for tests).
void ResetGlobals();
