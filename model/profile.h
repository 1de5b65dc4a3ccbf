#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/scoring.h"
#include "model/tables.h"
#include "model/window_ops.h"

// What one sheet of a computed profile came to, with the norms its sums were placed with.
struct SheetResult {
  AnswerValues values;
  // The items that had an answer mark; the others were scored with the value they kept.
  OneBasedArray<bool, kItemCount> marked;
  ScaleSums sums;
  ScaleBands bands;
  NormRows norms;
};

// A computed profile as plain data, for whatever shows it besides the window's grids.
struct ProfileResult {
  SheetResult se;
  SheetResult fe;
  // Nothing when it is undefined (the six sums of a sheet are all equal); the error then says
  // so in the window's words, and correlationText is empty.
  std::optional<double> correlation;
  std::string correlationError;
  std::int32_t agreementPercent = 0;
  // Exactly the texts of the two result fields.
  std::string correlationText;
  std::string agreementText;
  // The correlation of the scale means, which the window does not show, and its text as the
  // correlation's: nothing, with the error, when it is undefined.
  std::optional<double> meansCorrelation;
  std::string meansCorrelationError;
  std::string meansCorrelationText;
};

// The profile of two sheets' answers with these norm tables, as plain data: what "Pr&ofil
// berechnen" computes, for every front end that shows or prints a profile. A threshold that is
// not a number raises the floating-point error; an undefined correlation is part of the result.
ProfileResult ProfileOf(const MarkedAnswers& se, const MarkedAnswers& fe, const NormRows& seNorms,
                        const NormRows& feNorms);
// The same for answers that were all given (a profile file, a row of a table).
ProfileResult ProfileOf(const AnswerValues& se, const AnswerValues& fe, const NormRows& seNorms,
                        const NormRows& feNorms);
// The same from their profile scored before (without a stop in the band step).
ProfileResult ProfileOf(const AnswerValues& se, const AnswerValues& fe, const ProfileScore& score,
                        const NormRows& seNorms, const NormRows& feNorms);

// "Pr&ofil berechnen": computes the profile from the answers as their marks give them and the
// norm tables, then writes it into the sheets' values, the result tables, the per-item table,
// the band grids and the two result fields, in the order of the computation. Where the
// computation stopped (a threshold that is not a number, an undefined correlation), the writing
// stops with its error and leaves what was written before.
ProfileResult TabSheetProfilEnter(WindowOps& window);
