#pragma once

#include <cstdint>
#include <optional>
#include <span>

// How much the raters of one person agree with each other on a scale: the within-group
// agreement rwg(j) of James, Demaree and Wolf.

// The answers of the raters who count in one item: how many, their total and the total of their
// squares.
struct ItemAnswers {
  std::int64_t raters = 0;
  std::int64_t total = 0;
  std::int64_t squares = 0;
};

// rwg(j) of a scale of `items` items (J) from the raters' answers to those of its items that
// count. s̄² is the mean of the items' sample variances (n − 1), over the items answered by at
// least two raters; σ²E = (4² − 1)/12 = 1.25 is the variance of answers given at random among
// the four. rwg(j) = J·(1 − s̄²/σ²E) / (J·(1 − s̄²/σ²E) + s̄²/σ²E), and 0 when s̄² ≥ σ²E;
// nothing when no item has two raters. Worked out in exact fractions, so the truncation is
// exact and the value one rounding from the true one.
std::optional<double> WithinGroupAgreement(int items, std::span<const ItemAnswers> answers);
