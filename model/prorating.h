#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/tables.h"

// One assessment's scale sums where items may be unanswered (kUnanswered). A scale with at most
// `maxMissing` unanswered items gets the mean of its answered items times its number of items
// as its sum; a scale with more has no sum and no band.
struct ProratedSheet {
  RealSums sums{};  // 0 where there is no sum
  // The mean of each scale's answered items, which is its sum over its number of items; 0
  // where there is no sum.
  RealSums means{};
  OneBasedArray<bool, kScaleCount> hasSum{};
  OneBasedArray<int, kScaleCount> missing{};  // unanswered items of each scale
  ScaleBands bands{};                         // 0 where there is no sum
  int unanswered = 0;                         // unanswered items of the whole sheet

  bool Prorated(int scale) const { return hasSum[scale] && missing[scale] > 0; }
  bool AllSums() const {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (!hasSum[scale]) {
        return false;
      }
    }
    return true;
  }
};

// A profile scored with unanswered items allowed. With every item answered it has the figures
// of the ordinary computation (the sums as reals).
struct ProratedScore {
  ProratedSheet se;
  ProratedSheet fe;
  // Only when all twelve sums exist; nothing with a message when it is undefined.
  std::optional<double> correlation;
  // The correlation of the scale means, alike.
  std::optional<double> meansCorrelation;
  // Over the items answered in both assessments, halves up; nothing when there are none.
  std::optional<std::int32_t> agreementPercent;
  int itemsCompared = 0;
  int itemsDiffering = 0;  // of the items compared
  // What could not be computed and why, for the row's error column; empty when everything was.
  std::string problem;

  const ProratedSheet& SheetOf(Assessment assessment) const {
    return assessment == Assessment::SE ? se : fe;
  }
  // Whether any scale of either assessment has a prorated sum.
  bool Prorated() const;
  // Whether every scale of both assessments has a sum.
  bool AllSums() const;
};

// The sums of one sheet; bands are left 0.
ProratedSheet ProratedSumsOf(const AnswerValues& values, int maxMissing);

// Scores both sheets: sums, bands, the correlations of the twelve sums and of the twelve means,
// and the agreement. A band threshold that is not a number raises the floating-point error.
ProratedScore ScoreProrated(const AnswerValues& seValues, const AnswerValues& feValues,
                            const NormRows& seNorms, const NormRows& feNorms, int maxMissing);

// "SE3 FE1": the scales with a prorated sum.
std::string ProratedScalesText(const ProratedScore& score);
