/*
 * Works out how reliable each scale's items are in a group from exact integer sums. Each person's
 * answers go into a batch of 64, and a full batch is folded into the running pair products.
 * CentredProducts joins these with the open batch, so figures can be taken after any number of
 * persons. Alpha, the correlations and the deviations are all built from its results, and their
 * common factors either cancel or are divided out last. The FE scales also receive the raters'
 * ICC.
 */
#include "statistics/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/scoring.h"

void ItemMoments::Add(const AnswerValues& values) {
  for (int item = 1; item <= kItemCount; ++item) {
    batch_[Index(item)][batchCount_] = static_cast<std::uint16_t>(values[item]);
    sums_[Index(item)] += static_cast<std::uint64_t>(values[item]);
  }
  ++count_;
  // Pair products are summed only when a batch is full, and only for first ≤ second, because the
  // product of a pair is the same in either order.
  if (++batchCount_ == kBatch) {
    for (std::size_t first = 0; first < kItemCount; ++first) {
      for (std::size_t second = first; second < kItemCount; ++second) {
        products_[first * kItemCount + second] += BatchProducts(first, second);
      }
    }
    // The places must go back to 0: BatchProducts runs over all 64 of them, so answers left from
    // the last batch would be counted twice.
    batch_ = {};
    batchCount_ = 0;
  }
}

// The sum of the products over the batch; at most 64 · 16, so 16 bits hold it.
std::uint16_t ItemMoments::BatchProducts(std::size_t first, std::size_t second) const {
  const std::array<std::uint16_t, kBatch>& left = batch_[first];
  const std::array<std::uint16_t, kBatch>& right = batch_[second];
  std::uint16_t sum = 0;
  for (std::size_t person = 0; person < kBatch; ++person) {
    sum = static_cast<std::uint16_t>(sum + left[person] * right[person]);
  }
  return sum;
}

// Two persons answering 1 and 3 to one item and 2 and 4 to another give 2·(2 + 12) − 4·6 = 4,
// which is n·(n − 1) times their sample covariance of 2.
ItemMoments::Wide ItemMoments::CentredProducts(int first, int second) const {
  // Only the half with row ≤ column is filled, so the pair is put in that order before the lookup.
  const std::size_t row = std::min(Index(first), Index(second));
  const std::size_t column = std::max(Index(first), Index(second));
  const Wide products =
      static_cast<Wide>(products_[row * kItemCount + column]) + BatchProducts(row, column);
  return static_cast<Wide>(count_) * products -
         static_cast<Wide>(sums_[Index(first)]) * static_cast<Wide>(sums_[Index(second)]);
}

namespace {

using Wide = ItemMoments::Wide;

// Cronbach's alpha of k items from the centred sums: k/(k−1) · (1 − Σ var(item) / var(sum)).
// The common factor of the variances cancels, so the exact integers are divided once.
std::optional<double> AlphaOf(std::size_t items, Wide itemVariances, Wide sumVariance) {
  // One item has no k/(k−1), and a sum that does not vary would be a zero divisor.
  if (items < 2 || sumVariance <= 0) {
    return std::nullopt;
  }
  const auto k = static_cast<long double>(items);
  const long double share =
      static_cast<long double>(itemVariances) / static_cast<long double>(sumVariance);
  // Two items with centred variances of 4 and a cross-product of 4 have a sum variance of 16, so
  // the share is 8/16 and alpha is 2 · 0.5 = 1.
  return static_cast<double>(k / (k - 1.0L) * (1.0L - share));
}

// All three arguments must come from the same moments: their common factor then cancels between
// the product and the root. The variances are converted before they are multiplied, so the product
// cannot overflow the integer type.
std::optional<double> CorrelationOf(Wide products, Wide firstVariance, Wide secondVariance) {
  if (firstVariance <= 0 || secondVariance <= 0) {
    return std::nullopt;
  }
  return static_cast<double>(static_cast<long double>(products) /
                             std::sqrt(static_cast<long double>(firstVariance) *
                                       static_cast<long double>(secondVariance)));
}

// The scale's items without the one at `left` (none when it is past the end).
Wide VarianceOfSum(const ItemMoments& moments, std::span<const int> items, std::size_t left) {
  // The variance of a sum is the total of the whole covariance matrix: each item once with itself
  // and each pair in both orders.
  Wide variance = 0;
  for (std::size_t first = 0; first < items.size(); ++first) {
    for (std::size_t second = 0; second < items.size(); ++second) {
      if (first != left && second != left) {
        variance += moments.CentredProducts(items[first], items[second]);
      }
    }
  }
  return variance;
}

Wide SumOfItemVariances(const ItemMoments& moments, std::span<const int> items, std::size_t left) {
  Wide variances = 0;
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (at != left) {
      variances += moments.CentredProducts(items[at], items[at]);
    }
  }
  return variances;
}

std::string ItemNumbers(const std::vector<int>& items) {
  std::string text;
  for (const int item : items) {
    text += (text.empty() ? "" : ", ") + std::to_string(item);
  }
  return text;
}

ScaleReliability ReliabilityOf(const ItemMoments& moments, Assessment assessment, int scale) {
  const std::span<const int> items = ScaleItems(scale);
  const std::size_t all = items.size();
  ScaleReliability reliability;
  reliability.assessment = assessment;
  reliability.scale = scale;
  reliability.items = static_cast<int>(all);
  reliability.count = moments.Count();
  const std::uint64_t count = moments.Count();
  std::vector<int> constant;
  // With a single person every centred product is 0 (1·x² − x·x), so items are called constant
  // only from two persons on.
  for (const int item : items) {
    if (count >= 2 && moments.CentredProducts(item, item) == 0) {
      constant.push_back(item);
    }
  }
  const bool one = constant.size() == 1;
  const Reason noVariance{(one ? "item " : "items ") + ItemNumbers(constant) +
                              (one ? " has" : " have") + " no variance",
                          (one ? "Item " : "Items ") + ItemNumbers(constant) +
                              " ohne Streuung (alle gleich beantwortet)"};
  if (count < 2) {
    reliability.note = {"n < 2", "weniger als zwei vollst\u00e4ndige Antwortb\u00f6gen"};
  } else {
    // The index `all` is past the end, so no item is left out of either sum.
    reliability.alpha =
        AlphaOf(all, SumOfItemVariances(moments, items, all), VarianceOfSum(moments, items, all));
    // A constant item has no correlation with any other. Only without one does CorrelationOf
    // return a value for every pair, which the dereference below relies on.
    if (constant.empty()) {
      long double correlations = 0.0L;
      for (std::size_t first = 0; first < all; ++first) {
        for (std::size_t second = first + 1; second < all; ++second) {
          correlations += static_cast<long double>(
              *CorrelationOf(moments.CentredProducts(items[first], items[second]),
                             moments.CentredProducts(items[first], items[first]),
                             moments.CentredProducts(items[second], items[second])));
        }
      }
      // Each pair was taken once, so six items would give 6·5/2 = 15 correlations to average.
      const auto pairs = static_cast<long double>(all * (all - 1)) / 2.0L;
      reliability.meanInterItem = static_cast<double>(correlations / pairs);
    } else {
      reliability.note = noVariance;
    }
    // This note replaces the one on constant items: when all items are constant, the sum is
    // constant too, and that is why alpha is missing.
    if (!reliability.alpha) {
      reliability.note = {"the scale sum has no variance", "die Summe der Skala ohne Streuung"};
    }
  }
  for (std::size_t at = 0; at < all; ++at) {
    const int item = items[at];
    ItemReliability& figures = reliability.itemFigures.emplace_back();
    figures.item = item;
    // Without persons even the mean would divide by zero; one person has a mean but no deviation,
    // as n − 1 is then 0.
    if (count == 0) {
      figures.note = "n < 2";
      continue;
    }
    figures.mean = static_cast<double>(static_cast<long double>(moments.SumOf(item)) /
                                       static_cast<long double>(count));
    if (count < 2) {
      figures.note = "n < 2";
      continue;
    }
    const Wide variance = moments.CentredProducts(item, item);
    // The centred variance is n times the sum of squares around the mean, so n·(n − 1) turns it
    // into the sample variance: answers 1 and 3 give 4/2 = 2, a deviation of about 1.41.
    const long double pairsOfCount =
        static_cast<long double>(count) * static_cast<long double>(count - 1);
    figures.deviation =
        static_cast<double>(std::sqrt(static_cast<long double>(variance) / pairsOfCount));
    // The covariance of the item with the sum of the others is the sum of its covariances with
    // each. The item itself is skipped, as it would raise its own correlation.
    Wide withRest = 0;
    for (std::size_t other = 0; other < all; ++other) {
      if (other != at) {
        withRest += moments.CentredProducts(item, items[other]);
      }
    }
    const Wide restVariance = VarianceOfSum(moments, items, at);
    figures.correctedItemTotal = CorrelationOf(withRest, variance, restVariance);
    figures.alphaIfDeleted = AlphaOf(all - 1, SumOfItemVariances(moments, items, at), restVariance);
    // A constant item also lacks the correlation, so it is tested first and the note names the
    // item rather than the rest of the scale.
    if (variance == 0) {
      figures.note = "the item has no variance";
    } else if (!figures.correctedItemTotal) {
      figures.note = "the other items' sum has no variance";
    }
  }
  return reliability;
}

}  // namespace

void ItemAnalysis::AddRaters(const RatersScore& others) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // One rater alone shows no spread within a person, so such a scale adds nothing to the ICC
    // while the person's other scales still count.
    if (others.hasSum[scale] && others.scaleRaters[scale] >= 2) {
      raters_.Add(scale, others.scaleRaters[scale], others.scaledTotals[scale],
                  others.scaledSquares[scale]);
    }
  }
}

ItemAnalysisFigures ItemAnalysis::Figures() const {
  ItemAnalysisFigures figures;
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      figures.push_back(ReliabilityOf(assessment == Assessment::SE ? se_ : fe_, assessment, scale));
      if (assessment == Assessment::FE) {
        // The entry just pushed is the FE scale of this number, so its ICC lands beside its alpha.
        figures.back().icc = raters_.Figures(scale);
      }
    }
  }
  return figures;
}
