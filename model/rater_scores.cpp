/*
 * Scores one person's self-assessment against the assessments of several raters. Each sheet is
 * first turned into scale sums, raters are grouped by perspective, and groups below their minimum
 * are pooled or withheld before anything is averaged. Every remaining group then runs through the
 * same scoring routine, and what it shows is handed on to a last run over all counted raters.
 * Totals are kept as integers over one common denominator until a final division, so equal
 * fractions come out as equal doubles. The order matters: pooling must be complete before the
 * first group is scored, and the combined run comes last.
 */
#include "model/rater_scores.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "model/rater_agreement.h"
#include "model/tiral_error.h"

namespace {

constexpr std::int64_t kCommonAnswered = ExactSumScale();

// Divisibility by 7, 8, 9, 10 and 11 also gives it for 1 to 6, so kCommonAnswered / answered
// leaves no remainder for 1 to 11 answered items. A scale with more items would need a larger
// constant and a wider check.
static_assert(kCommonAnswered % 8 == 0 && kCommonAnswered % 9 == 0 && kCommonAnswered % 10 == 0 &&
              kCommonAnswered % 11 == 0 && kCommonAnswered % 7 == 0);

// The correlation of the self's sums with the raters' means, and why there is none.
void Correlate(const ProratedSheet& self, const OneBasedArray<std::int64_t, kScaleCount>& scaled,
               RatersScore& score) {
  // Collects the scales without a sum, the self's first, into a text such as "SE2, FE5". One gap
  // is enough to leave both correlations empty, and correlationError alone then gives the reason.
  std::string missing;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (!self.hasSum[scale]) {
      missing += (missing.empty() ? "" : ", ") + std::string("SE") + std::to_string(scale);
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (!score.hasSum[scale]) {
      missing += (missing.empty() ? "" : ", ") + std::string("FE") + std::to_string(scale);
    }
  }
  if (!missing.empty()) {
    score.correlationError = "no r or r_means without all twelve sums (none for " + missing + ")";
    return;
  }
  // As the one-rater computation takes its mean: the exact total over six, here over 6 n when
  // every scale has its n raters.
  double othersMean = MeanOf(score.sums);
  // The exact total can stand for the mean only when each scale rests on the same number of
  // raters. With differing counts the scales have different denominators, so the mean of the six
  // mean sums computed above stays in use. All counts are above zero here, because a scale without
  // a shown sum has already led to the return.
  if (std::ranges::all_of(score.scaleRaters.items,
                          [&](int raters) { return raters == score.scaleRaters[1]; })) {
    const std::int64_t all =
        std::accumulate(scaled.items.begin(), scaled.items.end(), std::int64_t{0});
    othersMean = static_cast<double>(all) /
                 (static_cast<double>(kScaleCount) * static_cast<double>(kCommonAnswered) *
                  static_cast<double>(score.scaleRaters[1]));
  }
  try {
    score.correlation = CorrelationOf(self.sums, MeanOf(self.sums), score.sums, othersMean);
  } catch (const TiralError& error) {
    score.correlationError = error.what();
  }
  // Tried separately, so that an error in the first correlation doesn't keep the second from being
  // computed, and each keeps its own message.
  try {
    score.meansCorrelation = MeansCorrelationOf(self.means, score.scaleMeans);
  } catch (const TiralError& error) {
    score.meansCorrelationError = error.what();
  }
}

}  // namespace

// Needs at least one answered item, since it divides by that number. For example, 9 items with 8
// answered and a prorated sum of 27 give the total 27 × 8 ÷ 9 = 24, and then 24 × 9 × 3465 =
// 748440, which is 27 × 27720.
std::int64_t ScaledSumOf(const ProratedSheet& sheet, int scale) {
  // The sum is total × items ÷ answered, correctly rounded: the total comes back exactly.
  const auto items = static_cast<std::int64_t>(ScaleItems(scale).size());
  const std::int64_t answered = items - sheet.missing[scale];
  const auto total = static_cast<std::int64_t>(
      std::llround(sheet.sums[scale] * static_cast<double>(answered) / static_cast<double>(items)));
  return total * items * (kCommonAnswered / answered);
}

std::int64_t ScaledSumOf(const AnswerValues& values, int scale) {
  std::int64_t total = 0;
  std::int64_t answered = 0;
  const std::span<const int> items = ScaleItems(scale);
  for (const int item : items) {
    if (values[item] != kUnanswered) {
      total += values[item];
      ++answered;
    }
  }
  // Returning early keeps the division below from dividing by zero.
  if (answered == 0) {
    return 0;
  }
  return total * static_cast<std::int64_t>(items.size()) * (kCommonAnswered / answered);
}

bool RatersScore::AllSums() const {
  return std::ranges::all_of(hasSum.items, [](bool has) { return has; });
}

// The check of hasSum is needed because proratedRaters keeps its count for a scale that fell below
// the minimum.
bool RatersScore::AnyProrated() const {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (hasSum[scale] && proratedRaters[scale] > 0) {
      return true;
    }
  }
  return false;
}

// The first loop adds up integers per item and scale, the later ones derive the shown figures from
// them. Who counts where is decided by each rating's `scales` and `items` flags, so a caller can
// leave a rater out of single figures. A flagged item must be answered, and a flagged scale must
// have its sum and scaled sum filled in.
RatersScore ScoreRaters(const AnswerValues& self, const ProratedSheet& selfSheet,
                        std::span<const CountedRating> raters, int minimum,
                        const NormRows& feNorms) {
  RatersScore score;
  score.raters = static_cast<int>(raters.size());
  OneBasedArray<std::int64_t, kItemCount> itemTotals{};
  OneBasedArray<std::int64_t, kItemCount> itemSquares{};
  OneBasedArray<std::int64_t, kItemCount> itemEqual{};
  OneBasedArray<std::int64_t, kScaleCount>& scaled = score.scaledTotals;
  for (const CountedRating& rating : raters) {
    const AnswerValues& values = *rating.values;
    for (int item = 1; item <= kItemCount; ++item) {
      if (rating.items[item]) {
        itemTotals[item] += values[item];
        itemSquares[item] += static_cast<std::int64_t>(values[item]) * values[item];
        itemEqual[item] += values[item] == self[item] ? 1 : 0;
        ++score.itemRaters[item];
      }
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (!rating.scales[scale]) {
        continue;
      }
      const double sum = rating.sheet->sums[scale];
      // True until the scale's first rater has been counted, so scaleRaters may be raised only
      // after the lowest and highest are set. Otherwise the initial 0 would pass for the lowest
      // sum.
      const bool first = score.scaleRaters[scale] == 0;
      score.lowest[scale] = first ? sum : std::min(score.lowest[scale], sum);
      score.highest[scale] = first ? sum : std::max(score.highest[scale], sum);
      scaled[scale] += rating.scaledSums[scale];
      // Widened before multiplying, so that the product itself is formed in 128 bits.
      score.scaledSquares[scale] +=
          static_cast<RatersScore::Wide>(rating.scaledSums[scale]) * rating.scaledSums[scale];
      ++score.scaleRaters[scale];
      score.proratedRaters[scale] += rating.sheet->Prorated(scale) ? 1 : 0;
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const int count = score.scaleRaters[scale];
    // The test for count > 0 matters with a minimum of 0 or less, where an empty scale would
    // otherwise pass and be divided by zero.
    score.hasSum[scale] = count > 0 && count >= minimum;
    if (!score.hasSum[scale]) {
      // The loop above tracked these without regard to the minimum, so they are cleared here to
      // keep single raters' sums from showing. The rater counts and scaled totals stay as they
      // are; readers must check hasSum first.
      score.lowest[scale] = score.highest[scale] = 0.0;
      continue;
    }
    // One division of exact integers, so one rater's mean is the sum itself, and the scale
    // means are equal doubles where they are equal fractions.
    score.sums[scale] = static_cast<double>(scaled[scale]) /
                        (static_cast<double>(kCommonAnswered) * static_cast<double>(count));
    score.scaleMeans[scale] = static_cast<double>(scaled[scale]) /
                              (static_cast<double>(kCommonAnswered) * static_cast<double>(count) *
                               static_cast<double>(ScaleItems(scale).size()));
    score.bands[scale] = BandOf(score.sums[scale], feNorms[scale]);
  }
  std::int64_t pairs = 0;
  std::int64_t equalPairs = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    const std::int64_t count = score.itemRaters[item];
    score.hasItemMean[item] = count > 0 && count >= minimum;
    if (!score.hasItemMean[item]) {
      continue;
    }
    score.itemMeans[item] = static_cast<double>(itemTotals[item]) / static_cast<double>(count);
    if (self[item] == kUnanswered) {
      continue;
    }
    // Each rater who answered the item forms one pair with the self's answer. Two items answered
    // by 3 raters each make 6 pairs; if 4 of them are equal, the result is 67 percent.
    pairs += count;
    equalPairs += itemEqual[item];
    // |self - mean| >= 1 in integers: |count * self - total| >= count.
    const std::int64_t difference = count * self[item] - itemTotals[item];
    // With 3 raters and a self answer of 4, a total of 9 gives 12 - 9 = 3, a full step, so
    // SelfHigher. A total of 10 gives 2, which is below 3, so None.
    score.gaps[item] = difference >= count    ? ItemGap::SelfHigher
                       : difference <= -count ? ItemGap::OthersHigher
                                              : ItemGap::None;
    score.itemsWithGap += score.gaps[item] != ItemGap::None ? 1 : 0;
  }
  std::array<ItemAnswers, kItemCount> answers{};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    std::size_t counted = 0;
    for (const int item : ScaleItems(scale)) {
      if (score.hasItemMean[item]) {
        // Packs the shown items at the front of a buffer reused for each scale; the span passed on
        // ends at `counted`, so entries left from an earlier scale are not read.
        answers.at(counted++) = {score.itemRaters[item], itemTotals[item], itemSquares[item]};
      }
    }
    score.rwg[scale] = WithinGroupAgreement(static_cast<int>(ScaleItems(scale).size()),
                                            std::span(answers.data(), counted));
  }
  // Must follow the loop over the scales, as it reads hasSum, the mean sums and the scale means
  // set there.
  Correlate(selfSheet, scaled, score);
  if (pairs > 0) {
    score.agreementPercent = PercentHalfUp(equalPairs, pairs);
  }
  return score;
}

RatedScore ScoreRatedPerson(const AnswerValues& self, const std::vector<Rating>& ratings,
                            const RaterRules& rules, const NormRows& seNorms,
                            const NormRows& feNorms) {
  RatedScore rated;
  rated.pool = rules.pool;
  rated.prorate = rules.prorate;
  rated.maxMissing = rules.maxMissing;
  // The sums depend on maxMissing alone; `prorate` is merely carried into the result.
  rated.se = ProratedSumsOf(self, rules.maxMissing);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (rated.se.hasSum[scale]) {
      rated.se.bands[scale] = BandOf(rated.se.sums[scale], seNorms[scale]);
    }
  }
  const std::size_t perspectives = rules.minimums.size();
  // Runs parallel to `ratings`, with the same index for the same rater. The counted ratings below
  // point into both, so neither may change in size until the last scoring is done.
  std::vector<ProratedSheet> sheets;
  sheets.reserve(ratings.size());
  for (const Rating& rating : ratings) {
    sheets.push_back(ProratedSumsOf(rating.values, rules.maxMissing));
  }
  std::vector<std::vector<std::size_t>> byPerspective(perspectives);
  for (std::size_t at = 0; at < ratings.size(); ++at) {
    // A perspective outside the minimums throws std::out_of_range; a negative one becomes a huge
    // index in the cast and throws too.
    byPerspective.at(static_cast<std::size_t>(ratings[at].perspective)).push_back(at);
  }
  const auto minimumOf = [&](int perspective) {
    return rules.minimums[static_cast<std::size_t>(perspective)];
  };
  // Perspectives below their minimum go into the pool, which is then judged as any other.
  for (std::size_t perspective = 0; perspective < perspectives; ++perspective) {
    const auto index = static_cast<int>(perspective);
    std::vector<std::size_t>& raters = byPerspective[perspective];
    const auto count = static_cast<int>(raters.size());
    if (index == rules.pool || raters.empty() || count >= minimumOf(index)) {
      continue;
    }
    // Recorded before the move, while `count` is still the perspective's own number of raters.
    rated.withheld.push_back({index, count, minimumOf(index), rules.pool >= 0});
    if (rules.pool >= 0) {
      std::vector<std::size_t>& pool = byPerspective.at(static_cast<std::size_t>(rules.pool));
      pool.insert(pool.end(), raters.begin(), raters.end());
      // Emptied so that the raters who moved are not scored a second time under their old
      // perspective.
      raters.clear();
    }
  }
  std::vector<CountedRating> others;
  others.reserve(ratings.size());
  std::vector<CountedRating> group;
  for (std::size_t perspective = 0; perspective < perspectives; ++perspective) {
    const auto index = static_cast<int>(perspective);
    const std::vector<std::size_t>& raters = byPerspective[perspective];
    const auto count = static_cast<int>(raters.size());
    if (raters.empty() || (index != rules.pool && count < minimumOf(index))) {
      continue;  // withheld above
    }
    // Only the pool gets here, judged with the raters it took over. If it is still too small, they
    // are left out along with its own.
    if (count < minimumOf(index)) {
      rated.withheld.push_back({index, count, minimumOf(index), false});
      continue;
    }
    group.clear();
    for (const std::size_t at : raters) {
      CountedRating& rating = group.emplace_back();
      rating.values = &ratings[at].values;
      rating.sheet = &sheets[at];
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        rating.scales[scale] = sheets[at].hasSum[scale];
        rating.scaledSums[scale] = rating.scales[scale] ? ScaledSumOf(sheets[at], scale) : 0;
      }
      for (int item = 1; item <= kItemCount; ++item) {
        rating.items[item] = ratings[at].values[item] != kUnanswered;
      }
    }
    RatersScore score = ScoreRaters(self, rated.se, group, minimumOf(index), feNorms);
    // "All others" takes of this perspective only what it shows.
    for (CountedRating& rating : group) {
      // With a minimum of 2 and 3 raters, of whom one answered an item, the perspective shows no
      // mean for it, and that single answer is dropped from "all others" as well.
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        rating.scales[scale] = rating.scales[scale] && score.hasSum[scale];
      }
      for (int item = 1; item <= kItemCount; ++item) {
        rating.items[item] = rating.items[item] && score.hasItemMean[item];
      }
    }
    others.insert(others.end(), group.begin(), group.end());
    rated.perspectives.emplace_back(index, std::move(score));
  }
  // The pool's own entry is added after those of the first loop, so the list can be out of order
  // until here.
  std::ranges::sort(rated.withheld, {}, &WithheldPerspective::perspective);
  rated.counted = static_cast<int>(others.size());
  // Enough raters in total doesn't mean every figure is shown: the same minimum is applied again
  // to each scale and item inside.
  if (rated.counted >= rules.generalMinimum && !others.empty()) {
    rated.allOthers = ScoreRaters(self, rated.se, others, rules.generalMinimum, feNorms);
  }
  return rated;
}

bool RatedScore::AnyProrated() const {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (se.Prorated(scale)) {
      return true;
    }
  }
  return (allOthers && allOthers->AnyProrated()) ||
         std::ranges::any_of(perspectives,
                             [](const auto& group) { return group.second.AnyProrated(); });
}

bool RatedScore::AllSums() const {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (!se.hasSum[scale]) {
      return false;
    }
  }
  return allOthers && allOthers->AllSums();
}

// Pooled ratings count only if the pool itself reached its minimum; a withheld pool takes them
// down with it.
bool RatedScore::Counts(int perspective) const {
  const auto shown = [this](int index) {
    return std::ranges::any_of(perspectives,
                               [index](const auto& group) { return group.first == index; });
  };
  if (shown(perspective)) {
    return true;
  }
  return std::ranges::any_of(withheld, [&](const WithheldPerspective& kept) {
    return kept.perspective == perspective && kept.pooled && shown(pool);
  });
}
