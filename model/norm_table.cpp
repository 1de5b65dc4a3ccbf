/*
 * Keeps the band thresholds of the shared norm rows in step with their mean and deviation. SetNorm
 * stores just the raw value; the thresholds stay as they were until DeriveNormTables or
 * DeriveAndShow runs, so one of these has to follow a change.
 */
#include "model/norm_table.h"

#include "model/float_ops.h"
#include "model/globals.h"
#include "model/number_text.h"

namespace {

constexpr double kTwo = 2.0;

}  // namespace

// With mean 30 and deviation 4, columns 1 to 5 become 22, 26, 30, 34 and 38. An overflow in a
// later column raises after the earlier ones have been rewritten.
void DeriveThresholds(NormRow& row) {
  const double mean = row[kMeanColumn];
  const double deviation = row[kDeviationColumn];
  const double twoDeviations = CheckedMultiply(kTwo, deviation);
  row[1] = CheckedSubtract(mean, twoDeviations);
  row[2] = CheckedSubtract(mean, deviation);
  row[3] = mean;
  row[4] = CheckedAdd(mean, deviation);
  row[5] = CheckedAdd(mean, twoDeviations);
}

void DeriveNormTables() {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      DeriveThresholds(NormsOf(assessment)[scale]);
    }
  }
}

Grid NormGrid(Assessment assessment) {
  return assessment == Assessment::SE ? Grid::StringGridNSE : Grid::StringGridNFE;
}

void SetNorm(Assessment assessment, int scale, NormKind kind, double value) {
  NormsOf(assessment)[scale][kind == NormKind::Mean ? kMeanColumn : kDeviationColumn] = value;
}

void DeriveAndShow(WindowOps& window) {
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      auto& row = NormsOf(assessment)[scale];
      DeriveThresholds(row);
      // Each row is shown as soon as it is derived, so an error in a later row leaves the earlier
      // ones on screen.
      for (int column = 1; column <= kNormColumnCount; ++column) {
        window.WriteCell(NormGrid(assessment), column, scale,
                         FormatGeneral15(row[column], NUMBERSYMBOLS.decimal));
      }
    }
  }
}
