#pragma once

#include <cstdint>
#include <string>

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
  double correlation = 0.0;
  std::int32_t agreementPercent = 0;
  // Exactly the texts of the two result fields.
  std::string correlationText;
  std::string agreementText;
};

// "Pr&ofil berechnen": computes the profile from the answers as their marks give them and the
// norm tables, then writes it into the sheets' values, the result tables, the per-item table,
// the band grids and the two result fields, in the order of the computation. Where the
// computation stopped, the writing stops with its error and leaves what was written before.
ProfileResult TabSheetProfilEnter(WindowOps& window);
