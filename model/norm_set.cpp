/*
 * Fills in each scale's mean and standard deviation first, because DeriveThresholds computes the
 * band thresholds of the row from them.
 */
#include "model/norm_set.h"

#include "model/norm_table.h"

NormRows NormRowsOf(const NormGroup& group, Assessment assessment) {
  NormRows rows;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    NormRow& row = rows[scale];
    row[kMeanColumn] = group.Of(assessment)[scale].mean;
    row[kDeviationColumn] = group.Of(assessment)[scale].sd;
    DeriveThresholds(row);
  }
  return rows;
}
