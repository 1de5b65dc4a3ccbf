#include "model/normal_distribution.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Acklam's rational approximations of the quantile (relative error below 1.2e-9), made exact to
// double precision by one step of Halley's method on Φ, which std::erfc gives to the last bits.
constexpr std::array<double, 6> kCentralNumerator{-3.969683028665376e+01, 2.209460984245205e+02,
                                                  -2.759285104469687e+02, 1.383577518672690e+02,
                                                  -3.066479806614716e+01, 2.506628277459239e+00};
constexpr std::array<double, 5> kCentralDenominator{-5.447609879822406e+01, 1.615858368580409e+02,
                                                    -1.556989798598866e+02, 6.680131188771972e+01,
                                                    -1.328068155288572e+01};
constexpr std::array<double, 6> kTailNumerator{-7.784894002430293e-03, -3.223964580411365e-01,
                                               -2.400758277161838e+00, -2.549732539343734e+00,
                                               4.374664141464968e+00,  2.938163982698783e+00};
constexpr std::array<double, 4> kTailDenominator{7.784695709041462e-03, 3.224671290700398e-01,
                                                 2.445134137142996e+00, 3.754408661907416e+00};
constexpr double kTailStart = 0.02425;

template <std::size_t N>
double Polynomial(const std::array<double, N>& coefficients, double x) {
  double value = 0.0;
  for (const double coefficient : coefficients) {
    value = value * x + coefficient;
  }
  return value;
}

// The quantile of a p of the lower half (0 < p <= 0.5), where Φ(x) − p keeps its relative
// precision.
double LowerQuantile(double p) {
  double x = 0.0;
  if (p < kTailStart) {
    const double q = std::sqrt(-2.0 * std::log(p));
    x = Polynomial(kTailNumerator, q) / (Polynomial(kTailDenominator, q) * q + 1.0);
  } else {
    const double q = p - 0.5;
    const double r = q * q;
    x = Polynomial(kCentralNumerator, r) * q / (Polynomial(kCentralDenominator, r) * r + 1.0);
  }
  const double error = NormalCdf(x) - p;
  const double step = error * std::sqrt(2.0 * std::numbers::pi) * std::exp(x * x / 2.0);
  return x - step / (1.0 + x * step / 2.0);
}

}  // namespace

double NormalCdf(double x) {
  return 0.5 * std::erfc(-x / std::numbers::sqrt2);
}

double NormalQuantile(double p) {
  // 1 − p is exact for p in [0.5, 1): the upper half is the lower one mirrored.
  return p <= 0.5 ? LowerQuantile(p) : -LowerQuantile(1.0 - p);
}

double TwoSidedQuantile(double percent) {
  constexpr double kWhole = 100.0;
  return NormalQuantile(1.0 - (1.0 - percent / kWhole) / 2.0);
}
