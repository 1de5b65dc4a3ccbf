#pragma once

#include <cstdint>

#include "model/assessment.h"
#include "model/locale_symbols.h"
#include "model/one_based_array.h"

using AnswerValues = OneBasedArray<std::int32_t, kItemCount>;
using AnswerMarks = OneBasedArray<OneBasedArray<char, kAnswerCount>, kItemCount>;
using NormRows = OneBasedArray<OneBasedArray<double, kNormColumnCount>, kScaleCount>;
using ScaleSums = OneBasedArray<std::int32_t, kScaleCount>;

// Norm columns: 1..5 band thresholds, then mean and standard deviation.
inline constexpr int kMeanColumn = 6;
inline constexpr int kDeviationColumn = 7;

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

AnswerValues& ValuesOf(Assessment assessment);
AnswerMarks& MarksOf(Assessment assessment);
NormRows& NormsOf(Assessment assessment);
ScaleSums& SumsOf(Assessment assessment);

// Back to the state at process start (for tests).
void ResetGlobals();
