#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/prorating.h"
#include "model/scoring.h"
#include "model/tables.h"

// Several raters' assessments of one person against the person's self-assessment: a
// supervisor, colleagues, staff, each giving one external assessment.

// How far one item's self-assessment lies from the raters' mean: one step or more either way.
enum class ItemGap { None, SelfHigher, OthersHigher };

// What a group of raters (all counted others, or one perspective) comes to, figure by figure:
// a scale's mean is over the raters with a sum of it, an item's over those who answered it,
// and each is shown only when they reach the group's minimum.
struct RatersScore {
  int raters = 0;
  // The raters behind each scale's figures, and of them those whose sum is prorated.
  OneBasedArray<int, kScaleCount> scaleRaters{};
  OneBasedArray<int, kScaleCount> proratedRaters{};
  // Whether the scale's figures (mean, band, lowest, highest) are shown.
  OneBasedArray<bool, kScaleCount> hasSum{};
  // The raters behind each item's mean, and whether it is shown.
  OneBasedArray<int, kItemCount> itemRaters{};
  OneBasedArray<bool, kItemCount> hasItemMean{};
  // The mean of the raters' answers to each item, and of their scale sums; 0 where not shown.
  ItemMeans itemMeans{};
  RealSums sums{};
  // Each shown scale's mean sum over its number of items; 0 where not shown.
  RealSums scaleMeans{};
  // The band of each mean sum, placed as a single sum is (a real compared with the thresholds).
  ScaleBands bands{};
  // The lowest and the highest rater's sum of each scale.
  RealSums lowest{};
  RealSums highest{};
  // With the self-assessment's sums, when all twelve are there; nothing when undefined
  // (correlationError then says so).
  std::optional<double> correlation;
  std::string correlationError;
  // Of all pairs of the self's answer and one rater's answer to an item whose mean is shown,
  // the percentage that are equal, halves rounded up; nothing without such a pair.
  std::optional<std::int32_t> agreementPercent;
  // The correlation of the scale means with the self's, alike.
  std::optional<double> meansCorrelation;
  std::string meansCorrelationError;
  OneBasedArray<ItemGap, kItemCount> gaps{};
  int itemsWithGap = 0;
  // How much the raters agree on each scale, rwg(j), over the scale's items whose mean is shown
  // and that at least two of them answered; nothing without such an item.
  OneBasedArray<std::optional<double>, kScaleCount> rwg{};
  // Of the raters behind each scale's mean, their sums times ExactSumScale() added up, and the
  // squares of those added up: exact integers, for a group's analysis of the raters' sums.
  OneBasedArray<std::int64_t, kScaleCount> scaledTotals{};
  __extension__ using Wide = __int128;
  OneBasedArray<Wide, kScaleCount> scaledSquares{};

  bool AllSums() const;
  // Whether a shown scale's mean rests on a prorated sum.
  bool AnyProrated() const;
};

// One rater's assessment of a person and the perspective it was given from (an index into the
// run's perspectives). Unanswered items (kUnanswered) are allowed when sheets are prorated.
struct Rating {
  AnswerValues values;
  int perspective = 0;
};

// One rater as a group's figures take them: the answers, the sheet's sums, and which scales and
// items the rater counts in.
struct CountedRating {
  const AnswerValues* values = nullptr;
  const ProratedSheet* sheet = nullptr;
  // Each scale's sum times ExactSumScale(), an exact integer (0 for a scale without a sum).
  OneBasedArray<std::int64_t, kScaleCount> scaledSums{};
  OneBasedArray<bool, kScaleCount> scales{};
  OneBasedArray<bool, kItemCount> items{};
};

// A multiple of every number of answered items a scale can have (1 to 11): a prorated sum,
// total × items ÷ answered, is an integer over it, and a mean of such sums one exact division.
inline constexpr std::int64_t ExactSumScale() {
  return 27720;
}

// A sheet's sum of a scale times ExactSumScale(), exactly; 0 for a scale without an answer.
std::int64_t ScaledSumOf(const AnswerValues& values, int scale);
// The same from the sheet's sums, for a scale that has one.
std::int64_t ScaledSumOf(const ProratedSheet& sheet, int scale);

// The figures of the raters (at least one) against the self-assessment, each figure over the
// raters that count in it and shown when they are at least `minimum`. With one rater answering
// every item every figure is that of the one-rater profile computation, to the bit. Raises the
// floating-point error of a threshold that is not a number.
RatersScore ScoreRaters(const AnswerValues& self, const ProratedSheet& selfSheet,
                        std::span<const CountedRating> raters, int minimum,
                        const NormRows& feNorms);

// A perspective kept back because fewer raters gave ratings in it than its minimum; with a
// pool, its raters count in the pool instead.
struct WithheldPerspective {
  int perspective = 0;
  int raters = 0;
  int minimum = 0;
  bool pooled = false;
};

// Who is shown of a person's raters: each perspective's minimum (by index), the minimum of "all
// others", the perspective that pools the raters of perspectives below their minimum (none
// when negative), and the unanswered items a scale may have and be prorated.
struct RaterRules {
  std::vector<int> minimums;
  int generalMinimum = 3;
  int pool = -1;
  // Whether sheets are prorated (else every rating answers every item), and up to how many gaps.
  bool prorate = false;
  int maxMissing = 0;
};

// A person with several raters: the self-assessment, "all others" and every perspective that has
// enough raters to be shown. A perspective below its minimum is withheld everywhere: its ratings
// are not counted in "all others" either, so that no shown figure together with the others gives
// its mean away. The same holds figure by figure: a perspective's scale or item with fewer
// raters than its minimum is not shown, nor counted in "all others" there.
struct RatedScore {
  // The self-assessment, prorated by the rules (every scale whole when every item is answered).
  ProratedSheet se;
  // The raters of the shown perspectives.
  int counted = 0;
  // Nothing when fewer than the general minimum were counted.
  std::optional<RatersScore> allOthers;
  // The shown perspectives with raters, in the order of their indices.
  std::vector<std::pair<int, RatersScore>> perspectives;
  std::vector<WithheldPerspective> withheld;
  // The perspective that pools the raters of withheld ones; negative without a pool.
  int pool = -1;
  // Whether the sheets were prorated, and up to how many gaps a scale.
  bool prorate = false;
  int maxMissing = 0;

  // Whether any shown sum rests on a prorated sheet (the self's or a counted rater's).
  bool AnyProrated() const;
  // Whether the self and "all others" have every scale's sum.
  bool AllSums() const;

  // Whether the ratings from this perspective count: it is shown, or pooled in a shown pool.
  bool Counts(int perspective) const;
};

// Scores a person's self-assessment and ratings by the rules. Raises the floating-point error of
// a threshold that is not a number.
RatedScore ScoreRatedPerson(const AnswerValues& self, const std::vector<Rating>& ratings,
                            const RaterRules& rules, const NormRows& seNorms,
                            const NormRows& feNorms);
