/*
 * Holds the single copy of the shared answers, norms, results and source notes, and picks the SE
 * or FE one of a pair for code that treats both sheets alike. The accessors return references, so
 * a write through them changes the shared state directly.
 */
#include "model/globals.h"

AnswerValues SEINT;
AnswerValues FEINT;
AnswerMarks SECHAR;
AnswerMarks FECHAR;
NormRows SENORM;
NormRows FENORM;
ScaleSums SEPINT;
ScaleSums FEPINT;
double SEPMITTEL = 0.0;
double FEPMITTEL = 0.0;
double CORR = 0.0;
std::int32_t UEBEREINSTIMMENDESEFE = 0;
LocaleSymbols NUMBERSYMBOLS;
ItemTexts ITEMTEXTE;
ScaleNames SKALENNAMEN;
std::optional<AnswerSource> ANTWORTQUELLE;
AnswerSnapshot QUELLENANTWORTEN;
std::string NORMDATEI;
std::optional<NormSet> NORMSATZ;
std::optional<double> KONFIDENZ;

AnswerValues& ValuesOf(Assessment assessment) {
  return assessment == Assessment::SE ? SEINT : FEINT;
}

AnswerMarks& MarksOf(Assessment assessment) {
  return assessment == Assessment::SE ? SECHAR : FECHAR;
}

NormRows& NormsOf(Assessment assessment) {
  return assessment == Assessment::SE ? SENORM : FENORM;
}

ScaleSums& SumsOf(Assessment assessment) {
  return assessment == Assessment::SE ? SEPINT : FEPINT;
}

// Covers each global defined above; a new one needs its line here too, or its value would carry
// over from one test to the next.
void ResetGlobals() {
  SEINT = {};
  FEINT = {};
  SECHAR = {};
  FECHAR = {};
  SENORM = {};
  FENORM = {};
  SEPINT = {};
  FEPINT = {};
  SEPMITTEL = 0.0;
  FEPMITTEL = 0.0;
  CORR = 0.0;
  UEBEREINSTIMMENDESEFE = 0;
  NUMBERSYMBOLS = {};
  ITEMTEXTE = {};
  SKALENNAMEN = {};
  ANTWORTQUELLE.reset();
  QUELLENANTWORTEN = {};
  NORMDATEI.clear();
  NORMSATZ.reset();
  KONFIDENZ.reset();
}
