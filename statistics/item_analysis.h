#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/assessment.h"
#include "model/rater_scores.h"
#include "model/reason.h"
#include "model/tables.h"
#include "statistics/rater_icc.h"

// One item of a scale in a group: its mean, its sample standard deviation (n - 1), its
// correlation with the sum of the scale's other items, and the scale's alpha without it. A
// figure is missing where it is undefined; `note` then says why.
struct ItemReliability {
  int item = 0;
  std::optional<double> mean;
  std::optional<double> deviation;
  std::optional<double> correctedItemTotal;
  std::optional<double> alphaIfDeleted;
  std::string note;
};

// How reliable one scale of one assessment is in a group: Cronbach's alpha of its items, the
// mean correlation over all pairs of them, and each item's figures. `note` says why a figure is
// missing, also in German for the group report.
struct ScaleReliability {
  Assessment assessment = Assessment::SE;
  int scale = 1;
  int items = 0;
  std::uint64_t count = 0;
  std::optional<double> alpha;
  std::optional<double> meanInterItem;
  Reason note;
  std::vector<ItemReliability> itemFigures;  // in the order of the scale key
  // Of an FE scale with several raters per person: how reliable their sums are.
  RaterIcc icc;
};

// SE scales 1..6, then FE scales 1..6.
using ItemAnalysisFigures = std::vector<ScaleReliability>;

// Gathers one assessment's answers over a group in one pass: how many, and per item and pair of
// items the sums of the answers and of their products, as exact integers. Every figure is worked
// out from these at the end, with the differences taken exactly before anything is divided, so
// a million persons lose nothing to cancellation and the memory does not grow with the group.
class ItemMoments {
 public:
  void Add(const AnswerValues& values);
  std::uint64_t Count() const { return count_; }
  // n times the sum of cross-products around the means of items i and j: n·Σxixj − Σxi·Σxj.
  __extension__ using Wide = __int128;
  Wide CentredProducts(int first, int second) const;
  std::uint64_t SumOf(int item) const { return sums_[Index(item)]; }

 private:
  // The answers are taken 64 persons at a time, item by item side by side, so that the products
  // of a pair of items over them are one quick run the compiler can hand to the vector unit.
  static constexpr std::size_t kBatch = 64;
  static constexpr std::size_t Index(int item) { return static_cast<std::size_t>(item - 1); }
  std::uint16_t BatchProducts(std::size_t first, std::size_t second) const;

  std::uint64_t count_ = 0;
  std::array<std::uint64_t, kItemCount> sums_{};
  std::array<std::array<std::uint16_t, kBatch>, kItemCount> batch_{};  // unfilled places 0
  std::size_t batchCount_ = 0;
  std::array<std::uint64_t, kItemCount * kItemCount> products_{};  // row ≤ column
};

// The item analysis of a group: what every scored person's (or counted rater's) answers say
// about the scales' reliability, assessment by assessment.
class ItemAnalysis {
 public:
  void Add(Assessment assessment, const AnswerValues& values) {
    (assessment == Assessment::SE ? se_ : fe_).Add(values);
  }
  // The same for an assessment that may have unanswered items: item statistics need every
  // item's answer (a prorated sum is no answer to an item), so such an assessment is left out.
  // Returns whether it was counted.
  bool AddIfComplete(Assessment assessment, const AnswerValues& values) {
    for (int item = 1; item <= kItemCount; ++item) {
      if (values[item] == kUnanswered) {
        return false;
      }
    }
    Add(assessment, values);
    return true;
  }
  // The raters behind "all others" of a person: each scale's sums of at least two of them.
  void AddRaters(const RatersScore& others);
  ItemAnalysisFigures Figures() const;

 private:
  ItemMoments se_;
  ItemMoments fe_;
  RaterSumsVariance raters_;
};
