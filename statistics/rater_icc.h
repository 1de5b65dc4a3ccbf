#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/reason.h"
#include "model/tables.h"

// How reliable the raters' sums of one scale are across a group: ICC(1) and ICC(1,k) of the
// one-way analysis of variance of the raters' sums, nested in the persons who have at least two
// raters behind the scale's mean (g persons, N ratings):
//   ICC(1) = (MSB − MSW) / (MSB + (k₀ − 1)·MSW), the reliability of one rater's sum;
//   ICC(1,k) = (MSB − MSW) / MSB, that of the mean of a person's raters;
//   k₀ = (N − Σnᵢ²/N) / (g − 1).
// A figure is missing where it is undefined; `note` then says why.
struct RaterIcc {
  std::uint64_t persons = 0;
  std::uint64_t ratings = 0;
  std::optional<double> single;
  std::optional<double> average;
  Reason note;
};

// Gathers the raters' sums person by person, for each scale; keeps, for each number of raters a
// person has, exact integer totals, so that the sums of squares are taken without cancellation
// and the memory does not grow with the group.
class RaterSumsVariance {
 public:
  __extension__ using Wide = __int128;

  // One person's raters of a scale: how many (at least two), the total of their sums and the
  // total of the squares of their sums, each sum in the same exact units (for instance times a
  // common factor that makes prorated sums whole).
  void Add(int scale, std::int64_t raters, Wide total, Wide squares);
  RaterIcc Figures(int scale) const;

 private:
  // The persons with one number of raters.
  struct SameCount {
    std::int64_t raters = 0;
    std::uint64_t persons = 0;
    Wide total = 0;
    // Σ of each person's total squared, and Σ of n·(their squares) − (their total)²: n times
    // each person's sum of squares around their own mean.
    Wide squaredTotals = 0;
    Wide within = 0;
  };
  OneBasedArray<std::vector<SameCount>, kScaleCount> byCount_;
};
