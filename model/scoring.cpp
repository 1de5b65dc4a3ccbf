/*
 * Scores a pair of answer sheets: the scale key turns answers into sums, the norms turn sums into
 * bands, and the two sheets are then compared by correlation and by equal answers. ComputeProfile
 * runs these steps in a fixed order and returns what it has as soon as a band cannot be placed,
 * while an undefined correlation is only noted and the rest goes on. ScoreProfile runs the same
 * computation but raises the band error.
 */
#include "model/scoring.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "model/float_ops.h"
#include "model/tiral_error.h"

namespace {

// The items that make up each scale; items 9 and 10 count in four scales.
constexpr std::array kScale1{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr std::array kScale2{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr std::array kScale3{21, 22, 23, 24, 25, 26, 27, 28, 9, 10};
constexpr std::array kScale4{29, 30, 31, 32, 33, 34, 35, 36};
constexpr std::array kScale5{1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15};
constexpr std::array kScale6{3, 4, 5, 9, 10, 11, 17, 18};
// The spans only view the arrays above, whose lengths differ. Those arrays live as long as the
// program, so a span handed out by ScaleItems stays valid.
constexpr OneBasedArray<std::span<const int>, kScaleCount> kScaleKey{
    {kScale1, kScale2, kScale3, kScale4, kScale5, kScale6}};

// Real numbers, so that dividing an integer total by them does not cut off the fraction. They must
// agree with kScaleCount and kItemCount.
constexpr double kScaleCountReal = 6.0;
constexpr double kItemCountReal = 36.0;
constexpr double kPercent = 100.0;

}  // namespace

std::span<const int> ScaleItems(int scale) {
  return kScaleKey[scale];
}

std::int32_t ScaleSumOf(const AnswerValues& values, int scale) {
  std::int32_t sum = 0;
  for (const int item : kScaleKey[scale]) {
    sum += values[item];
  }
  return sum;
}

ScaleSums ScaleSumsOf(const AnswerValues& values) {
  ScaleSums sums;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    sums[scale] = ScaleSumOf(values, scale);
  }
  return sums;
}

int BandOf(std::int32_t sum, const NormRow& norms) {
  // Every 32-bit integer is exact as a double, so whole sums lose nothing by sharing the
  // comparison of real ones.
  return BandOf(static_cast<double>(sum), norms);
}

int BandOf(double sum, const NormRow& norms) {
  for (int band = 1; band <= kBandCount; ++band) {
    // The first match wins, so the thresholds are expected to ascend. The comparison is strict:
    // with thresholds 20 and 30, a sum of 19 is in band 1 and a sum of 20 already in band 2.
    if (CheckedLess(sum, norms[band])) {
      return band;
    }
  }
  return kBandCount;
}

double MeanOf(const ScaleSums& sums) {
  std::int32_t total = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    total += sums[scale];
  }
  return total / kScaleCountReal;
}

double MeanOf(const RealSums& sums) {
  double total = 0.0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    total += sums[scale];
  }
  return total / kScaleCountReal;
}

namespace {

// Sums in extended precision; the numerator and the SE sum of squares are rounded to double
// before the root and the division, which again run in extended precision.
template <typename SeSums, typename FeSums>
double Correlation(const SeSums& seSums, double seMean, const FeSums& feSums, double feMean) {
  long double products = 0.0L;
  long double seSquares = 0.0L;
  long double feSquares = 0.0L;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // Both deviations are taken as mean minus sum; the turned sign cancels in the products and the
    // squares.
    const long double seDeviation = static_cast<long double>(seMean) - seSums[scale];
    const long double feDeviation = static_cast<long double>(feMean) - feSums[scale];
    products += seDeviation * feDeviation;
    seSquares += seDeviation * seDeviation;
    feSquares += feDeviation * feDeviation;
  }
  const auto numerator = static_cast<double>(products);
  // Only the SE squares are rounded, not the FE ones. Where long double is wider than double,
  // exchanging the two sheets can therefore change the last digits of the result.
  const auto seSquaresRounded = static_cast<double>(seSquares);
  const long double root = std::sqrt(static_cast<long double>(seSquaresRounded) * feSquares);
  return static_cast<double>(CheckedDivide(numerator, root));
}

}  // namespace

double CorrelationOf(const ScaleSums& seSums, double seMean, const ScaleSums& feSums,
                     double feMean) {
  return Correlation(seSums, seMean, feSums, feMean);
}

double CorrelationOf(const ScaleSums& seSums, double seMean, const RealSums& feSums,
                     double feMean) {
  return Correlation(seSums, seMean, feSums, feMean);
}

double CorrelationOf(const RealSums& seSums, double seMean, const RealSums& feSums, double feMean) {
  return Correlation(seSums, seMean, feSums, feMean);
}

RealSums ScaleMeansOf(const ScaleSums& sums) {
  RealSums means;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // Dividing by the item count makes scales of unequal length comparable: a sum of 24 over 8
    // items and one of 33 over 11 both give 3.0.
    means[scale] = sums[scale] / static_cast<double>(kScaleKey[scale].size());
  }
  return means;
}

namespace {

bool AllEqual(const RealSums& values) {
  for (int scale = 2; scale <= kScaleCount; ++scale) {
    if (values[scale] != values[1]) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Six equal means are told by themselves: their mean, added up in doubles, need not come back to
// the same double, and the deviations around it would then not be 0.
double MeansCorrelationOf(const RealSums& seMeans, const RealSums& feMeans) {
  if (AllEqual(seMeans) || AllEqual(feMeans)) {
    throw TiralError(kInvalidFloatingPointOperation);
  }
  return Correlation(seMeans, MeanOf(seMeans), feMeans, MeanOf(feMeans));
}

// Half up, in integers: a share can lie exactly between two percentages (9 of 72 is 12.5 %),
// which a rounding of the binary quotient would settle by chance.
std::int32_t PercentHalfUp(std::int64_t part, std::int64_t whole) {
  constexpr std::int64_t kWholePercent = 100;
  // Adding half of the divisor before the division rounds halves up: 9 of 72 gives (1800 + 72) /
  // 144 = 13. This holds for a part that is not negative, since integer division cuts towards
  // zero.
  return static_cast<std::int32_t>((2 * kWholePercent * part + whole) / (2 * whole));
}

int EqualItemCount(const AnswerValues& seValues, const AnswerValues& feValues) {
  int equal = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    if (seValues[item] == feValues[item]) {
      ++equal;
    }
  }
  return equal;
}

std::int32_t AgreementPercentOf(int equalItems) {
  // With 36 items no count falls exactly on half a percent, so how nearbyint settles ties does not
  // matter here. 35 equal items are 97.2 and give 97.
  return static_cast<std::int32_t>(std::nearbyint(equalItems / kItemCountReal * kPercent));
}

ItemDifference DifferenceOf(std::int32_t seValue, std::int32_t feValue) {
  switch (std::abs(seValue - feValue)) {
    case 0:
      return ItemDifference::None;
    case 1:
      return ItemDifference::OneStep;
    default:
      return ItemDifference::TwoOrMoreSteps;
  }
}

namespace {

// The bands of one sheet; false when a threshold that is not a number stopped them.
bool PlaceBands(Assessment assessment, const ScaleSums& sums, const NormRows& norms,
                ScaleBands& bands, std::optional<BandStop>& stop) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    try {
      // If BandOf raises, nothing is assigned: the bands of earlier scales stand, and this scale
      // and those after it keep their initial values.
      bands[scale] = BandOf(sums[scale], norms[scale]);
    } catch (const TiralError& error) {
      stop = BandStop{assessment, scale, error.what()};
      return false;
    }
  }
  return true;
}

}  // namespace

ProfileScore ComputeProfile(const AnswerValues& seValues, const AnswerValues& feValues,
                            const NormRows& seNorms, const NormRows& feNorms) {
  ProfileScore score;
  score.seSums = ScaleSumsOf(seValues);
  if (!PlaceBands(Assessment::SE, score.seSums, seNorms, score.seBands, score.bandStop)) {
    return score;
  }
  // Computed only once the SE bands are placed, so after a stop there the FE sums are still at
  // their initial values.
  score.feSums = ScaleSumsOf(feValues);
  if (!PlaceBands(Assessment::FE, score.feSums, feNorms, score.feBands, score.bandStop)) {
    return score;
  }
  score.seMean = MeanOf(score.seSums);
  score.feMean = MeanOf(score.feSums);
  try {
    score.correlation = CorrelationOf(score.seSums, score.seMean, score.feSums, score.feMean);
  } catch (const TiralError& error) {
    score.correlationError = error.what();
  }
  // Has its own try because either correlation can fail alone. If every answer is 3, the means are
  // all equal but the sums run from 24 to 33; if all six sums are 24, the means still differ, 2.4
  // for 10 items and 3.0 for 8.
  try {
    score.meansCorrelation =
        MeansCorrelationOf(ScaleMeansOf(score.seSums), ScaleMeansOf(score.feSums));
  } catch (const TiralError& error) {
    score.meansCorrelationError = error.what();
  }
  const int equal = EqualItemCount(seValues, feValues);
  score.agreementPercent = AgreementPercentOf(equal);
  // Taken from the count and not from the rounded percentage: 27 equal items give 75 percent and 9
  // differing.
  score.itemsDiffering = kItemCount - equal;
  return score;
}

ProfileScore ScoreProfile(const AnswerValues& seValues, const AnswerValues& feValues,
                          const NormRows& seNorms, const NormRows& feNorms) {
  ProfileScore score = ComputeProfile(seValues, feValues, seNorms, feNorms);
  if (score.bandStop) {
    // Raises a new error with the stored message, since the first one was caught in PlaceBands;
    // the partial score is lost to the caller.
    throw TiralError(score.bandStop->message);
  }
  return score;
}
