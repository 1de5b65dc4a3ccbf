#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/scoring.h"
#include "model/tables.h"

// Several raters' assessments of one person against the person's self-assessment: a
// supervisor, colleagues, staff, each giving one external assessment.

// How far one item's self-assessment lies from the raters' mean: one step or more either way.
enum class ItemGap { None, SelfHigher, OthersHigher };

// What a group of raters (all counted others, or one perspective) comes to.
struct RatersScore {
  int raters = 0;
  // The mean of the raters' answers to each item, and of their scale sums.
  ItemMeans itemMeans;
  RealSums sums;
  // Each scale's mean sum over its number of items.
  RealSums scaleMeans;
  // The band of each mean sum, placed as a single sum is (a real compared with the thresholds).
  ScaleBands bands;
  // The lowest and the highest rater's sum of each scale.
  ScaleSums lowest;
  ScaleSums highest;
  // With the self-assessment's sums; nothing when undefined (correlationError then says so).
  std::optional<double> correlation;
  std::string correlationError;
  // The correlation of the scale means, alike.
  std::optional<double> meansCorrelation;
  std::string meansCorrelationError;
  // Of all pairs of the self's answer and one rater's answer to an item, the percentage that are
  // equal, halves rounded up.
  std::int32_t agreementPercent = 0;
  OneBasedArray<ItemGap, kItemCount> gaps{};
  int itemsWithGap = 0;
};

// The figures of the raters' answers (at least one) against the self-assessment. With one
// rater every figure is that of the one-rater profile computation, to the bit. Raises the
// floating-point error of a threshold that is not a number.
RatersScore ScoreRaters(const AnswerValues& self, const ScaleSums& selfSums,
                        std::span<const AnswerValues* const> raters, const NormRows& feNorms);

// One rater's assessment of a person and the perspective it was given from (an index into the
// run's perspectives).
struct Rating {
  AnswerValues values;
  int perspective = 0;
};

// A perspective kept back because fewer raters gave ratings in it than its minimum.
struct WithheldPerspective {
  int perspective = 0;
  int raters = 0;
  int minimum = 0;
};

// A person with several raters: the self-assessment, "all others" and every perspective that has
// enough raters to be shown. A perspective below its minimum is withheld everywhere: its ratings
// are not counted in "all others" either, so that no shown figure together with the others gives
// its mean away.
struct RatedScore {
  ScaleSums seSums;
  ScaleBands seBands;
  // The raters of the shown perspectives.
  int counted = 0;
  // Nothing when fewer than the general minimum were counted.
  std::optional<RatersScore> allOthers;
  // The shown perspectives with raters, in the order of their indices.
  std::vector<std::pair<int, RatersScore>> perspectives;
  std::vector<WithheldPerspective> withheld;

  // Whether the ratings from this perspective count (it is shown).
  bool Counts(int perspective) const;
};

// Scores a person's self-assessment and ratings. `minimums[p]` is perspective p's minimum number
// of raters; "all others" needs `generalMinimum`. Raises the floating-point error of a threshold
// that is not a number.
RatedScore ScoreRatedPerson(const AnswerValues& self, const std::vector<Rating>& ratings,
                            const std::vector<int>& minimums, int generalMinimum,
                            const NormRows& seNorms, const NormRows& feNorms);
