#include "model/rater_scores.h"

#include <algorithm>
#include <cstdlib>

#include "model/tiral_error.h"

RatersScore ScoreRaters(const AnswerValues& self, const ScaleSums& selfSums,
                        std::span<const AnswerValues* const> raters, const NormRows& feNorms) {
  RatersScore score;
  const auto count = static_cast<std::int64_t>(raters.size());
  score.raters = static_cast<int>(count);
  OneBasedArray<std::int64_t, kItemCount> itemTotals{};
  OneBasedArray<std::int64_t, kScaleCount> sumTotals{};
  std::int64_t equalPairs = 0;
  for (std::size_t at = 0; at < raters.size(); ++at) {
    const AnswerValues& values = *raters[at];
    for (int item = 1; item <= kItemCount; ++item) {
      itemTotals[item] += values[item];
      equalPairs += values[item] == self[item] ? 1 : 0;
    }
    const ScaleSums sums = ScaleSumsOf(values);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      sumTotals[scale] += sums[scale];
      score.lowest[scale] = at == 0 ? sums[scale] : std::min(score.lowest[scale], sums[scale]);
      score.highest[scale] = at == 0 ? sums[scale] : std::max(score.highest[scale], sums[scale]);
    }
  }
  // Each mean is an exact integer total divided once, so one rater's is the sum itself, and the
  // scale means are equal doubles where they are equal fractions.
  std::int64_t allSums = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    score.sums[scale] = static_cast<double>(sumTotals[scale]) / static_cast<double>(count);
    score.scaleMeans[scale] =
        static_cast<double>(sumTotals[scale]) /
        static_cast<double>(count * static_cast<std::int64_t>(ScaleItems(scale).size()));
    score.bands[scale] = BandOf(score.sums[scale], feNorms[scale]);
    allSums += sumTotals[scale];
  }
  for (int item = 1; item <= kItemCount; ++item) {
    score.itemMeans[item] = static_cast<double>(itemTotals[item]) / static_cast<double>(count);
    // |self - mean| >= 1 in integers: |count * self - total| >= count.
    const std::int64_t difference = count * self[item] - itemTotals[item];
    score.gaps[item] = difference >= count    ? ItemGap::SelfHigher
                       : difference <= -count ? ItemGap::OthersHigher
                                              : ItemGap::None;
    score.itemsWithGap += score.gaps[item] != ItemGap::None ? 1 : 0;
  }
  // As the one-rater computation takes its mean: the integer total over six, here over 6 n.
  const double othersMean = static_cast<double>(allSums) /
                            (static_cast<double>(kScaleCount) * static_cast<double>(count));
  try {
    score.correlation = CorrelationOf(selfSums, MeanOf(selfSums), score.sums, othersMean);
  } catch (const TiralError& error) {
    score.correlationError = error.what();
  }
  try {
    score.meansCorrelation = MeansCorrelationOf(ScaleMeansOf(selfSums), score.scaleMeans);
  } catch (const TiralError& error) {
    score.meansCorrelationError = error.what();
  }
  score.agreementPercent = PercentHalfUp(equalPairs, count * kItemCount);
  return score;
}

RatedScore ScoreRatedPerson(const AnswerValues& self, const std::vector<Rating>& ratings,
                            const std::vector<int>& minimums, int generalMinimum,
                            const NormRows& seNorms, const NormRows& feNorms) {
  RatedScore rated;
  rated.seSums = ScaleSumsOf(self);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    rated.seBands[scale] = BandOf(rated.seSums[scale], seNorms[scale]);
  }
  const auto perspectives = static_cast<int>(minimums.size());
  std::vector<std::vector<const AnswerValues*>> byPerspective(minimums.size());
  for (const Rating& rating : ratings) {
    byPerspective.at(static_cast<std::size_t>(rating.perspective)).push_back(&rating.values);
  }
  std::vector<const AnswerValues*> counted;
  for (int perspective = 0; perspective < perspectives; ++perspective) {
    const std::vector<const AnswerValues*>& raters =
        byPerspective[static_cast<std::size_t>(perspective)];
    if (raters.empty()) {
      continue;
    }
    const int minimum = minimums[static_cast<std::size_t>(perspective)];
    const auto count = static_cast<int>(raters.size());
    if (count < minimum) {
      rated.withheld.push_back({perspective, count, minimum});
      continue;
    }
    rated.perspectives.emplace_back(perspective, ScoreRaters(self, rated.seSums, raters, feNorms));
    counted.insert(counted.end(), raters.begin(), raters.end());
  }
  rated.counted = static_cast<int>(counted.size());
  if (rated.counted >= generalMinimum && !counted.empty()) {
    rated.allOthers = ScoreRaters(self, rated.seSums, counted, feNorms);
  }
  return rated;
}

bool RatedScore::Counts(int perspective) const {
  return std::ranges::any_of(
      perspectives, [perspective](const auto& shown) { return shown.first == perspective; });
}
