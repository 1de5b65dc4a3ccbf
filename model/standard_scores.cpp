/*
 * Judges scale sums against a norm group, giving T-values, percentile ranks, measurement errors
 * and confidence intervals, and then compares the two assessments scale by scale. StandingOf does
 * the work for one sum; the other functions call it per scale or take its result from a
 * WholeSumStandings table worked out beforehand. StandardScoresOf settles z first, fills both
 * sheets, then derives the differences and the correlation of T-values from them, so its steps
 * cannot change places. A figure that cannot be worked out carries a NoFigure reason in place of a
 * value.
 */
#include "model/standard_scores.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/normal_distribution.h"
#include "model/scoring.h"
#include "model/tiral_error.h"

namespace {

constexpr double kTMean = 50.0;
constexpr double kTSd = 10.0;
constexpr double kWhole = 100.0;

// The percentile rank in the norm sample: the sums below, and half those equal, of n. The sums
// rise, so the count stops at the first above the sum; n is the set's where it gives one (the
// counts add up to it).
std::optional<double> RankInDistribution(double sum, const ScaleNorms& norms) {
  // With counts 2, 3 and 5 at the sums 10, 12 and 15, a sum of 12 finds below 2, equal 3 and total
  // 10, so its rank is 100 * (4 + 3) / 20 = 35.
  std::uint64_t below = 0;
  std::uint64_t equal = 0;
  for (const NormSum& normSum : norms.distribution) {
    if (normSum.sum < sum) {
      below += normSum.count;
    } else if (normSum.sum == sum) {
      equal += normSum.count;
    } else {
      break;
    }
  }
  std::uint64_t total = norms.n.value_or(0);
  // Without n the list is added up from its start again, because the loop above may have stopped
  // before its end.
  if (!norms.n) {
    for (const NormSum& normSum : norms.distribution) {
      total += normSum.count;
    }
  }
  if (total == 0) {
    return std::nullopt;
  }
  // Twice the count, so that the half of an odd count stays exact.
  return kWhole * static_cast<double>(2 * below + equal) / (2.0 * static_cast<double>(total));
}

// A list whose counts are all 0 is no distribution, so StandingOf turns to the normal curve
// instead.
bool HasDistribution(const ScaleNorms& norms) {
  return std::ranges::any_of(norms.distribution,
                             [](const NormSum& normSum) { return normSum.count > 0; });
}

// A run asks for one level person after person: its quantile is worked out once.
double QuantileOf(double confidence) {
  // Kept per thread, so threads need no lock. The starting pair answers a level of 0 with the
  // quantile 0, without a call.
  thread_local double lastConfidence = 0.0;
  thread_local double lastQuantile = 0.0;
  if (confidence != lastConfidence) {
    // The quantile is stored before its level: should the call throw, the old pair still belongs
    // together.
    lastQuantile = TwoSidedQuantile(confidence);
    lastConfidence = confidence;
  }
  return lastQuantile;
}

// For use when at least one of the two is missing; with both present the answer is None.
NoFigure FirstWhy(const NormFigure& first, const NormFigure& second) {
  return first.Has() ? second.why : first.why;
}

}  // namespace

Reason ReasonOf(NoFigure why) {
  switch (why) {
    case NoFigure::NoSum:
      return {"no sum", "keine Summe"};
    case NoFigure::ZeroSd:
      return {"SD 0", "SD 0"};
    case NoFigure::NoReliability:
      return {"no reliability", "keine Reliabilit\u00e4t"};
    case NoFigure::NoSpread:
      return {kInvalidFloatingPointOperation, "nicht bestimmbar (keine Streuung)"};
    case NoFigure::None:
      break;
  }
  return {};
}

std::string_view RankSourceName(RankSource source) {
  return source == RankSource::Distribution ? "distribution" : "normal";
}

// Reads prFrom, which StandingOf sets even where a scale has no sum, so gaps in a person's answers
// do not change the result.
std::optional<RankSource> StandardScores::RanksFrom() const {
  int fromDistribution = 0;
  for (const SheetStandings* sheet : {&se, &fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      fromDistribution += (*sheet)[scale].prFrom == RankSource::Distribution ? 1 : 0;
    }
  }
  if (fromDistribution == 0) {
    return RankSource::Normal;
  }
  if (fromDistribution == 2 * kScaleCount) {
    return RankSource::Distribution;
  }
  return std::nullopt;
}

ScaleStanding StandingOf(std::optional<double> sum, const ScaleNorms& norms, double z, int raters) {
  ScaleStanding standing;
  standing.raters = raters;
  // The SD is tested before the reliability, so norms lacking both report ZeroSd.
  const bool zeroSd = norms.sd == 0.0;
  if (zeroSd) {
    standing.sem = NormFigure::Without(NoFigure::ZeroSd);
  } else if (!norms.reliability) {
    standing.sem = NormFigure::Without(NoFigure::NoReliability);
  } else {
    // SD 5 and reliability 0.84 give 5 * √0.16 = 2.
    standing.sem = NormFigure::Of(norms.sd * std::sqrt(1.0 - *norms.reliability));
  }
  standing.prFrom = HasDistribution(norms) ? RankSource::Distribution : RankSource::Normal;
  // Tested after sem and prFrom are set: both depend on the norms alone and stay valid without a
  // sum.
  if (!sum) {
    standing.t = standing.pr = standing.ciLow = standing.ciHigh =
        NormFigure::Without(NoFigure::NoSum);
    return standing;
  }
  const double deviation = *sum - norms.mean;
  // A sum of 30 against mean 25 and SD 5 gives 50 + 10 * 5 / 5 = 60.
  standing.t = zeroSd ? NormFigure::Without(NoFigure::ZeroSd)
                      : NormFigure::Of(kTMean + kTSd * deviation / norms.sd);
  // Ranking by the sample needs no SD, so a rank can exist where the SD is 0 and T does not.
  if (standing.prFrom == RankSource::Distribution) {
    const std::optional<double> rank = RankInDistribution(*sum, norms);
    standing.pr = rank ? NormFigure::Of(*rank) : NormFigure::Without(NoFigure::NoSum);
  } else {
    standing.pr = zeroSd ? NormFigure::Without(NoFigure::ZeroSd)
                         : NormFigure::Of(kWhole * NormalCdf(deviation / norms.sd));
  }
  if (!standing.sem.Has()) {
    standing.ciLow = standing.ciHigh = NormFigure::Without(standing.sem.why);
    return standing;
  }
  // With z 1.96, sem 2 and four raters the half width is 1.96 * 2 / 2 = 1.96, so a sum of 30 gets
  // 28.04 to 31.96. raters must be at least 1, or this divides by 0.
  const double halfWidth = z * (*standing.sem.value / std::sqrt(static_cast<double>(raters)));
  standing.ciLow = NormFigure::Of(*sum - halfWidth);
  standing.ciHigh = NormFigure::Of(*sum + halfWidth);
  return standing;
}

SheetStandings StandingsOf(const JudgedSums& sums, const ScaleNormsOfSheet& norms, double z) {
  SheetStandings standings;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // A rater count left at 0 is taken as 1, which keeps the division by √raters in StandingOf
    // defined.
    standings[scale] =
        StandingOf(sums.hasSum[scale] ? std::optional<double>(sums.sums[scale]) : std::nullopt,
                   norms[scale], z, sums.raters[scale] > 0 ? sums.raters[scale] : 1);
  }
  return standings;
}

WholeSumStandings::WholeSumStandings(const NormGroup& norms, double confidence)
    : confidence_(confidence) {
  const double z = QuantileOf(confidence);
  standings_.reserve(std::size_t{2} * kScaleCount * (kMostSum + 1));
  // Find computes its index from this nesting, SE before FE, then scale, then sum; change both
  // together.
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // Sum 0 is stored although Find does not hand it out, so that a sum serves directly as the
      // offset within its scale.
      for (int sum = 0; sum <= kMostSum; ++sum) {
        standings_.push_back(StandingOf(static_cast<double>(sum), norms.Of(assessment)[scale], z));
      }
    }
  }
}

// The range test is negated so that NaN fails it too; 12.5 passes the range but differs from its
// floor, 12. The scale is not checked and must lie in 1 to kScaleCount. The pointer is valid as
// long as this table lives.
const ScaleStanding* WholeSumStandings::Find(Assessment assessment, int scale, double sum) const {
  // Not 0: its sign would not be told apart.
  if (!(sum >= 1.0 && sum <= kMostSum) || sum != std::floor(sum)) {
    return nullptr;
  }
  // With six scales, FE, scale 2 and sum 10 lead to (1 * 6 + 1) * (kMostSum + 1) + 10.
  const std::size_t sheet = assessment == Assessment::SE ? 0 : 1;
  const auto scaleAt = static_cast<std::size_t>(scale - 1);
  return &standings_[((sheet * kScaleCount) + scaleAt) * (kMostSum + 1) +
                     static_cast<std::size_t>(sum)];
}

namespace {

// As StandingsOf, each whole sum of one rater taken from `known` where it holds it.
void FillStandings(SheetStandings& standings, Assessment assessment, const JudgedSums& sums,
                   const ScaleNormsOfSheet& norms, double z, const WholeSumStandings* known) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const int raters = sums.raters[scale] > 0 ? sums.raters[scale] : 1;
    // The table is worked out for one rater. A whole mean of four raters has an interval half as
    // wide, so it must go through StandingOf.
    if (known != nullptr && sums.hasSum[scale] && raters == 1) {
      if (const ScaleStanding* standing = known->Find(assessment, scale, sums.sums[scale])) {
        standings[scale] = *standing;
        continue;
      }
    }
    standings[scale] =
        StandingOf(sums.hasSum[scale] ? std::optional<double>(sums.sums[scale]) : std::nullopt,
                   norms[scale], z, raters);
  }
}

}  // namespace

StandardScores StandardScoresOf(const JudgedSums& se, const JudgedSums& fe, const NormGroup& norms,
                                double confidence, const WholeSumStandings* known) {
  StandardScores scores;
  scores.confidence = confidence;
  scores.z = QuantileOf(confidence);
  // Intervals of another level rest on another z, so such a table is dropped. The norm group is
  // not compared here: the caller must pass a table built from the same norms.
  if (known != nullptr && known->Confidence() != confidence) {
    known = nullptr;
  }
  FillStandings(scores.se, Assessment::SE, se, norms.se, scores.z, known);
  FillStandings(scores.fe, Assessment::FE, fe, norms.fe, scores.z, known);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ScaleDifference& difference = scores.differences[scale];
    // Set in place, not through a NormFigure made aside: this runs for every person.
    if (se.hasSum[scale] && fe.hasSum[scale]) {
      difference.diff.value = se.sums[scale] - fe.sums[scale];
    } else {
      difference.diff.why = NoFigure::NoSum;
    }
    const NormFigure& seSem = scores.se[scale].sem;
    const NormFigure& feSem = scores.fe[scale].sem;
    if (!difference.diff.Has()) {
      // Of no difference, and the raters behind a mean not shown are not told.
      difference.critical = NormFigure::Without(NoFigure::NoSum);
    } else if (seSem.Has() && feSem.Has()) {
      // With z 1.96, errors 3 and 4 and one FE rater the critical value is 1.96 * √(9 + 16) = 9.8;
      // four FE raters lower it to 1.96 * √(9 + 4), about 7.07.
      const double seError = *seSem.value;
      const double feError = *feSem.value;
      difference.critical.value =
          scores.z * std::sqrt(seError * seError +
                               feError * feError / static_cast<double>(scores.fe[scale].raters));
    } else {
      difference.critical = NormFigure::Without(FirstWhy(seSem, feSem));
    }
    if (difference.diff.Has() && difference.critical.Has()) {
      // Strictly greater, whichever sheet is higher: against 9.8, differences of 10 and -10 are
      // significant, one of exactly 9.8 is not.
      difference.significant = std::abs(*difference.diff.value) > *difference.critical.value;
    } else {
      difference.significantWhy = FirstWhy(difference.diff, difference.critical);
    }
  }
  // r's rules: the twelve figures all there, and each assessment's six spread.
  RealSums seT{};
  RealSums feT{};
  for (const auto& [standings, values] :
       {std::pair{&scores.se, &seT}, std::pair{&scores.fe, &feT}}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const NormFigure& t = (*standings)[scale].t;
      if (!t.Has()) {
        // The first missing T, SE before FE, gives the reason. Returning here loses nothing, since
        // the other figures are already set.
        scores.rt = NormFigure::Without(t.why);
        return scores;
      }
      (*values)[scale] = *t.value;
    }
  }
  // The failure of this one figure is caught here, so that the person keeps all the others.
  try {
    scores.rt = NormFigure::Of(MeansCorrelationOf(seT, feT));
  } catch (const TiralError&) {
    scores.rt = NormFigure::Without(NoFigure::NoSpread);
  }
  return scores;
}
