#pragma once

#include <optional>

#include "model/assessment.h"
#include "model/norm_set.h"
#include "model/one_based_array.h"
#include "model/tables.h"

// Whether a person changed between two measurements by more than the measurement error of both
// allows (the reliable change index), worked out here once for every program and report.

// What one measurement of a person gives the comparison: the scale sums of both assessments
// (nothing where a scale has none) and the raters whose mean each FE sum is.
struct ChangeWave {
  OneBasedArray<std::optional<double>, kScaleCount> se{};
  OneBasedArray<std::optional<double>, kScaleCount> fe{};
  // The counted raters behind the FE sums (the n_raters of several raters), else 1.
  int feRaters = 1;
};

// Where a change lies against the measurement error.
enum class ChangeDirection : signed char { Lower = -1, Unchanged = 0, Higher = 1 };

// One scale of one assessment compared.
struct ScaleChange {
  std::optional<double> earlier;
  std::optional<double> later;
  // later − earlier; nothing unless both sums are there.
  std::optional<double> change;
  // change / SE_diff; nothing without a change or when SE_diff is 0 (the norms' SD is 0).
  std::optional<double> rci;
  // Higher when RCI > z, Lower when RCI < −z, else Unchanged; nothing without an RCI.
  std::optional<ChangeDirection> reliable;
};

using SheetChange = OneBasedArray<ScaleChange, kScaleCount>;

// Both assessments of one person compared.
struct PersonChange {
  SheetChange se;
  SheetChange fe;
  const SheetChange& Of(Assessment assessment) const {
    return assessment == Assessment::SE ? se : fe;
  }
};

// The standard error of the difference of two sums: √(SEM²/k_earlier + SEM²/k_later), the SEM
// of one sheet and the raters whose mean each sum is (1 for one sheet).
double ChangeError(double sem, int earlierRaters, int laterRaters);

// Higher when rci > z, Lower when rci < −z, Unchanged otherwise (also exactly at ±z).
ChangeDirection DirectionOf(double rci, double z);

// One scale compared, `sem` the measurement error of one sheet's sum (nothing: no RCI) and `z`
// the two-sided quantile of the confidence level.
ScaleChange ScaleChangeOf(std::optional<double> earlier, std::optional<double> later,
                          std::optional<double> sem, double z, int earlierRaters, int laterRaters);
// The same against the norms of the scale, whose SD and reliability give the SEM (as the interval
// of a sum takes it); norms without a reliability or with SD 0 give no RCI.
ScaleChange ScaleChangeOf(std::optional<double> earlier, std::optional<double> later,
                          const ScaleNorms& norms, double z, int earlierRaters, int laterRaters);

// The SEM of every scale of both assessments of a group's norms, worked out once for all its
// persons.
struct ChangeErrors {
  OneBasedArray<std::optional<double>, kScaleCount> se{};
  OneBasedArray<std::optional<double>, kScaleCount> fe{};
};
ChangeErrors ChangeErrorsOf(const NormGroup& norms);

// Both assessments of a person against the SEMs of their group: SE with one sheet at either time,
// FE with the raters each time gives.
PersonChange PersonChangeOf(const ChangeWave& earlier, const ChangeWave& later,
                            const ChangeErrors& errors, double z);
PersonChange PersonChangeOf(const ChangeWave& earlier, const ChangeWave& later,
                            const NormGroup& norms, double z);
