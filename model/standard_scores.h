#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/assessment.h"
#include "model/norm_set.h"
#include "model/one_based_array.h"
#include "model/reason.h"
#include "model/tables.h"

// A person's sums judged against the norms of a norm set: standard scores, percentile ranks,
// confidence intervals and whether self and others differ by more than the measurement error.
// Worked out here once, for every program and report.

// Why a figure cannot be worked out.
enum class NoFigure : std::uint8_t {
  None,
  NoSum,          // the scale has no sum (too many gaps, too few raters)
  ZeroSd,         // the norms' SD is 0
  NoReliability,  // the norms give no reliability
  NoSpread,       // r_t: the six T-values of an assessment are all equal
};
// "no sum", "SD 0", "no reliability", and for r_t r's message "Invalid floating point
// operation"; in German for the reports.
Reason ReasonOf(NoFigure why);

// A figure, or why there is none.
struct NormFigure {
  std::optional<double> value;
  NoFigure why = NoFigure::None;

  bool Has() const { return value.has_value(); }
  static NormFigure Of(double figure) { return {figure, NoFigure::None}; }
  static NormFigure Without(NoFigure reason) { return {std::nullopt, reason}; }
};

// Where a percentile rank comes from: the norm sample's sums, or the normal distribution of the
// norms' mean and SD when the set gives no sums.
enum class RankSource : std::uint8_t { Distribution, Normal };
// "distribution", "normal".
std::string_view RankSourceName(RankSource source);

// One scale of one assessment (or of a group of raters' mean).
struct ScaleStanding {
  // T = 50 + 10·(sum − M)/SD.
  NormFigure t;
  // 100·(norm sums below + ½·norm sums equal)/n from the distribution, else 100·Φ((sum − M)/SD).
  NormFigure pr;
  RankSource prFrom = RankSource::Normal;
  // SD·√(1 − reliability), the measurement error of one sheet's sum; no sum needed.
  NormFigure sem;
  // The raters whose mean the sum is (1 for one sheet): the interval's error is sem/√raters.
  int raters = 1;
  // sum ∓ z·sem/√raters; both absent alike.
  NormFigure ciLow;
  NormFigure ciHigh;
};
using SheetStandings = OneBasedArray<ScaleStanding, kScaleCount>;

// Self against others on one scale.
struct ScaleDifference {
  // SE sum − FE sum (with several raters the FE sum is the others' mean).
  NormFigure diff;
  // z·√(SEM_SE² + SEM_FE²/k), k the FE raters (1 for one sheet); only where diff is.
  NormFigure critical;
  // |diff| > critical; absent when either is, for the first one's reason.
  std::optional<bool> significant;
  NoFigure significantWhy = NoFigure::None;
};

// What a person's sums come to against their norm group at one confidence level.
struct StandardScores {
  // The level P asked for (95 by default), and its two-sided quantile z.
  double confidence = 0.0;
  double z = 0.0;
  SheetStandings se;
  SheetStandings fe;  // with several raters: of all others' mean
  OneBasedArray<ScaleDifference, kScaleCount> differences;
  // The correlation of the six SE T-values with the six FE T-values.
  NormFigure rt;
  // With several raters, each shown perspective's mean, in the order of RatedScore::perspectives.
  std::vector<SheetStandings> perspectives;

  const SheetStandings& Of(Assessment assessment) const {
    return assessment == Assessment::SE ? se : fe;
  }
  // Distribution when every scale of both assessments ranks from the norm sample's sums,
  // Normal when none does; nothing for a set that mixes both.
  std::optional<RankSource> RanksFrom() const;
};

// The sums of one sheet, or one group of raters' means, as the standings take them.
struct JudgedSums {
  RealSums sums{};
  OneBasedArray<bool, kScaleCount> hasSum{};
  // The raters behind each scale's mean; 1 for one sheet.
  OneBasedArray<int, kScaleCount> raters{};
};

// One sum (nothing when the scale has none) against the norms of its scale, `z` the two-sided
// quantile of the confidence level, `raters` those whose mean the sum is.
ScaleStanding StandingOf(std::optional<double> sum, const ScaleNorms& norms, double z,
                         int raters = 1);
SheetStandings StandingsOf(const JudgedSums& sums, const ScaleNormsOfSheet& norms, double z);

// The standings of one norm group's whole sums of one sheet (one rater) at one level, worked
// out once: most sums of a run are such, and scoring asks for each of them again and again.
class WholeSumStandings {
 public:
  WholeSumStandings(const NormGroup& norms, double confidence);

  double Confidence() const { return confidence_; }
  // StandingOf(sum, the group's norms of the scale, z, 1) for a whole sum from 1 to the most a
  // scale can have; nothing for any other sum.
  const ScaleStanding* Find(Assessment assessment, int scale, double sum) const;

 private:
  static constexpr int kMostSum = kItemCount * kAnswerCount;

  double confidence_;
  std::vector<ScaleStanding> standings_;  // by assessment, scale and sum
};

// Both assessments against the group's norms at `confidence` percent, with the differences and
// r_t; perspectives are added by whoever has them (StandingsOf with the group's fe norms).
// `known`, when given, holds the standings of the same group at the same level.
StandardScores StandardScoresOf(const JudgedSums& se, const JudgedSums& fe, const NormGroup& norms,
                                double confidence, const WholeSumStandings* known = nullptr);
