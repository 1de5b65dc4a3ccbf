#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/assessment.h"
#include "model/tables.h"

// The arithmetic of a profile on plain tables, without the window. The window's profile
// computation and the batch scorer are both built from these, so the same answers give the
// same figures everywhere.

// The items of a scale (the scale key), in the order the key lists them.
std::span<const int> ScaleItems(int scale);

// Sum of the answer values of the scale's items.
std::int32_t ScaleSumOf(const AnswerValues& values, int scale);
ScaleSums ScaleSumsOf(const AnswerValues& values);

// The first band whose threshold lies strictly above the sum, else the top band. A threshold
// that is not a number raises the floating-point error. A real sum (the mean of several
// raters' sums) is compared as it is.
int BandOf(std::int32_t sum, const NormRow& norms);
int BandOf(double sum, const NormRow& norms);

double MeanOf(const ScaleSums& sums);
// Of real sums (prorated ones), added in scale order: integer-valued ones give the same double.
double MeanOf(const RealSums& sums);

// Product-moment correlation of the two sets of scale sums around their means. Raises
// "Invalid floating point operation" when either set has no spread. The external assessment's
// sums may be reals (means of several raters); integer-valued ones give the same double.
double CorrelationOf(const ScaleSums& seSums, double seMean, const ScaleSums& feSums,
                     double feMean);
double CorrelationOf(const ScaleSums& seSums, double seMean, const RealSums& feSums, double feMean);
// Both sets real: prorated sums.
double CorrelationOf(const RealSums& seSums, double seMean, const RealSums& feSums, double feMean);

// The six scale means: each sum over its scale's number of items. Each is one division of the
// sum as it is, so means equal as fractions are equal doubles.
RealSums ScaleMeansOf(const ScaleSums& sums);

// The correlation of two sheets' six scale means (r_means). The sums' correlation r follows the
// scales' lengths (8 to 11 items) more than the answers; the means do not. Raises "Invalid
// floating point operation" when the six means of either sheet are all equal, as r does for
// equal sums.
double MeansCorrelationOf(const RealSums& seMeans, const RealSums& feMeans);
// Its name in the tables and in what is said of it.
inline constexpr std::string_view kMeansCorrelationName = "r_means";

int EqualItemCount(const AnswerValues& seValues, const AnswerValues& feValues);
// `part` of `whole` in whole percent, halves up; `whole` above 0.
std::int32_t PercentHalfUp(std::int64_t part, std::int64_t whole);
// Share of equally answered items in whole percent.
std::int32_t AgreementPercentOf(int equalItems);

// How far apart the SE and FE answers to one item are.
enum class ItemDifference { None, OneStep, TwoOrMoreSteps };
ItemDifference DifferenceOf(std::int32_t seValue, std::int32_t feValue);

// Where a threshold that is not a number stopped the band step: the bands of that sheet before
// the scale stand; nothing after it was computed.
struct BandStop {
  Assessment assessment = Assessment::SE;
  int scale = 1;
  std::string message;
};

// One profile scored from its answer values and the norm table: SE sums and bands, FE sums and
// bands, the means, the correlation and the agreement, in this order.
struct ProfileScore {
  ScaleSums seSums;
  ScaleSums feSums;
  ScaleBands seBands;
  ScaleBands feBands;
  std::optional<BandStop> bandStop;
  double seMean = 0.0;
  double feMean = 0.0;
  // Nothing when the correlation is undefined; correlationError then holds the message.
  std::optional<double> correlation;
  std::string correlationError;
  // The correlation of the scale means, alike.
  std::optional<double> meansCorrelation;
  std::string meansCorrelationError;
  std::int32_t agreementPercent = 0;
  int itemsDiffering = 0;

  const ScaleSums& SumsOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seSums : feSums;
  }
  const ScaleBands& BandsOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seBands : feBands;
  }
};

// The profile computation of the window and of the batch scorer. Neither a stop in the band
// step nor an undefined correlation raises: both are part of the result, so that whoever shows
// it can show what was computed before.
ProfileScore ComputeProfile(const AnswerValues& seValues, const AnswerValues& feValues,
                            const NormRows& seNorms, const NormRows& feNorms);

// The same, raising the floating-point error of a stop in the band step.
ProfileScore ScoreProfile(const AnswerValues& seValues, const AnswerValues& feValues,
                          const NormRows& seNorms, const NormRows& feNorms);
