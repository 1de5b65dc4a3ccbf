#include "model/rater_agreement.h"

namespace {

__extension__ using Wide = __int128;

// The expected variance of random answers, σ²E = 5/4.
constexpr Wide kRandomNumerator = 5;
constexpr Wide kRandomDenominator = 4;

Wide Gcd(Wide first, Wide second) {
  first = first < 0 ? -first : first;
  second = second < 0 ? -second : second;
  while (second != 0) {
    const Wide rest = first % second;
    first = second;
    second = rest;
  }
  return first;
}

// Products and sums of exact integers that report when they no longer fit.
bool Times(Wide first, Wide second, Wide& product) {
  return !__builtin_mul_overflow(first, second, &product);
}

bool Plus(Wide first, Wide second, Wide& sum) {
  return !__builtin_add_overflow(first, second, &sum);
}

// A sum of fractions kept exact and in lowest terms.
struct ExactSum {
  Wide numerator = 0;
  Wide denominator = 1;

  // False when the sum no longer fits (or the fraction has no positive denominator).
  bool Add(Wide addNumerator, Wide addDenominator) {
    if (addDenominator <= 0 || denominator <= 0) {
      return false;
    }
    const Wide common = Gcd(denominator, addDenominator);
    Wide together = 0;
    Wide left = 0;
    Wide right = 0;
    if (!Times(denominator / common, addDenominator, together) ||
        !Times(numerator, together / denominator, left) ||
        !Times(addNumerator, together / addDenominator, right) || !Plus(left, right, numerator)) {
      return false;
    }
    denominator = together;
    const Wide lowest = Gcd(numerator, denominator);
    if (lowest > 1) {
      numerator /= lowest;
      denominator /= lowest;
    }
    return true;
  }
};

double Quotient(Wide numerator, Wide denominator) {
  const Wide lowest = Gcd(numerator, denominator);
  numerator /= lowest;
  denominator /= lowest;
  // Both exact as doubles: one correctly rounded division.
  constexpr Wide kExactDouble = Wide{1} << 53;
  if (numerator < kExactDouble && denominator < kExactDouble) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
  }
  return static_cast<double>(static_cast<long double>(numerator) /
                             static_cast<long double>(denominator));
}

// With s̄² = mean / meanDenominator exactly: J·(σ²E − s̄²) / (J·(σ²E − s̄²) + s̄²), each term
// over 4·meanDenominator. Nothing when a product does not fit.
std::optional<double> ExactAgreement(Wide items, Wide mean, Wide meanDenominator) {
  Wide random = 0;
  Wide spread = 0;
  if (!Times(kRandomNumerator, meanDenominator, random) ||
      !Times(kRandomDenominator, mean, spread)) {
    return std::nullopt;
  }
  if (spread >= random) {
    return 0.0;
  }
  Wide numerator = 0;
  Wide denominator = 0;
  if (!Times(items, random - spread, numerator) || !Plus(numerator, spread, denominator)) {
    return std::nullopt;
  }
  return Quotient(numerator, denominator);
}

// The same in long double, for raters so many and so unevenly spread over the items that the
// exact fractions do not fit.
double RoundedAgreement(int items, std::span<const ItemAnswers> answers, int counted) {
  long double variances = 0.0L;
  for (const ItemAnswers& item : answers) {
    if (item.raters >= 2) {
      const auto n = static_cast<long double>(item.raters);
      const auto total = static_cast<long double>(item.total);
      variances += (n * static_cast<long double>(item.squares) - total * total) / (n * (n - 1.0L));
    }
  }
  const long double share =
      variances / static_cast<long double>(counted) /
      (static_cast<long double>(kRandomNumerator) / static_cast<long double>(kRandomDenominator));
  if (share >= 1.0L) {
    return 0.0;
  }
  const long double agreement = static_cast<long double>(items) * (1.0L - share);
  return static_cast<double>(agreement / (agreement + share));
}

}  // namespace

std::optional<double> WithinGroupAgreement(int items, std::span<const ItemAnswers> answers) {
  ExactSum variances;
  int counted = 0;
  bool exact = true;
  for (const ItemAnswers& item : answers) {
    if (item.raters < 2) {
      continue;
    }
    ++counted;
    // The item's sample variance: (n·Σx² − (Σx)²) / (n·(n − 1)).
    const Wide n = item.raters;
    const Wide total = item.total;
    exact = exact && variances.Add(n * item.squares - total * total, n * (n - 1));
  }
  if (counted == 0) {
    return std::nullopt;
  }
  Wide meanDenominator = 0;
  if (exact && Times(variances.denominator, counted, meanDenominator)) {
    if (const std::optional<double> agreement =
            ExactAgreement(items, variances.numerator, meanDenominator)) {
      return agreement;
    }
  }
  return RoundedAgreement(items, answers, counted);
}
