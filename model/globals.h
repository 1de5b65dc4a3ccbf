#pragma once

#include <cstdint>
#include <string>

#include "model/assessment.h"
#include "model/locale_symbols.h"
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
// The profile file the answers were last loaded from or saved to, with the answers as they
// were then; empty when there is none.
extern std::string PROFILDATEI;
extern AnswerSnapshot PROFILDATEIANTWORTEN;
// The norm file the norm table was last read from in full; empty when there is none.
extern std::string NORMDATEI;

AnswerValues& ValuesOf(Assessment assessment);
AnswerMarks& MarksOf(Assessment assessment);
NormRows& NormsOf(Assessment assessment);
ScaleSums& SumsOf(Assessment assessment);

// Back to the state at process start (for tests).
void ResetGlobals();
