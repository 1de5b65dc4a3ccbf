/*
 * Feeds whole answer sheets into an ItemAnalysis and checks the reliability figures it returns for
 * each scale and item. Small groups of persons who answer alike give results that can be worked
 * out by hand, including those where a figure is undefined and a note must give the reason. A
 * large random group is then compared with a direct computation that keeps all answers and goes
 * over them twice, first for the means and then for the deviations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/scoring.h"
#include "statistics/item_analysis.h"

// Reliability of the scales in a group, from sums kept in one pass.
namespace {

// Items are numbered from 1, so the loop runs up to and including kItemCount.
AnswerValues AllAnswered(int answer) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    values[item] = answer;
  }
  return values;
}

// The figures lie in one row, the six SE scales first and the six FE scales after them: FE scale 2
// is at 6 + 2 − 1 = 7. A position beyond the end throws through at().
const ScaleReliability& ScaleOf(const ItemAnalysisFigures& figures, Assessment assessment,
                                int scale) {
  return figures.at(static_cast<std::size_t>((assessment == Assessment::SE ? 0 : 6) + scale - 1));
}

// Worked by hand: three persons answering every item 1, 2 and 4. Every item is the same
// variable, so each correlates perfectly with every other and with the rest of its scale.
TEST(ItemAnalysis, ThreePersonsAnsweringAlike) {
  ItemAnalysis analysis;
  for (const int answer : {1, 2, 4}) {
    analysis.Add(Assessment::SE, AllAnswered(answer));
  }
  const ItemAnalysisFigures figures = analysis.Figures();
  ASSERT_EQ(figures.size(), 12U);
  const ScaleReliability& scale4 = ScaleOf(figures, Assessment::SE, 4);
  EXPECT_EQ(scale4.items, 8);
  EXPECT_EQ(scale4.count, 3U);
  // With eight identical items of variance v the sum has variance 64v, so alpha is 8/7 · (1 − 8v /
  // 64v) = 1. Without one item it is 7/6 · (1 − 7v / 49v) = 1 again.
  EXPECT_DOUBLE_EQ(*scale4.alpha, 1.0);
  EXPECT_DOUBLE_EQ(*scale4.meanInterItem, 1.0);
  // Stops the test before the items are indexed if the list has another length.
  ASSERT_EQ(scale4.itemFigures.size(), 8U);
  const ItemReliability& item29 = scale4.itemFigures[0];
  EXPECT_EQ(item29.item, 29);
  EXPECT_DOUBLE_EQ(*item29.mean, 7.0 / 3.0);
  EXPECT_DOUBLE_EQ(*item29.deviation, std::sqrt(7.0 / 3.0));  // (16 + 1 + 25) / 9 / 2
  EXPECT_DOUBLE_EQ(*item29.correctedItemTotal, 1.0);
  EXPECT_DOUBLE_EQ(*item29.alphaIfDeleted, 1.0);
  EXPECT_EQ(item29.note, "");
  // Items 9 and 10 belong to four scales and are described under each.
  EXPECT_EQ(ScaleOf(figures, Assessment::SE, 6).itemFigures[3].item, 9);
  EXPECT_EQ(ScaleOf(figures, Assessment::FE, 1).count, 0U);
}

// Where a figure is undefined it is missing, and the row says why.
struct Undefined {
  const char* name;
  std::vector<int> answers;  // one person each, every item answered so
  const char* scaleNote;
  const char* germanScaleNote;
  const char* itemNote;
  // Whether the items still have a mean: one person is enough for that, though not for a variance.
  bool mean;
};

void PrintTo(const Undefined& undefined, std::ostream* out) {
  *out << undefined.name;
}

class UndefinedFigureTest : public testing::TestWithParam<Undefined> {};

constexpr const char* kTooFew = "weniger als zwei vollst\u00e4ndige Antwortb\u00f6gen";

// Works on FE scale 2, while the tests with defined figures look at SE. The scale's note is
// checked in both languages, an item's note as a single text.
TEST_P(UndefinedFigureTest, IsMissingWithItsReason) {
  ItemAnalysis analysis;
  for (const int answer : GetParam().answers) {
    analysis.Add(Assessment::FE, AllAnswered(answer));
  }
  const ItemAnalysisFigures figures = analysis.Figures();
  const ScaleReliability& scale = ScaleOf(figures, Assessment::FE, 2);
  EXPECT_FALSE(scale.alpha);
  EXPECT_FALSE(scale.meanInterItem);
  EXPECT_EQ(scale.note.english, GetParam().scaleNote);
  EXPECT_EQ(scale.note.german, GetParam().germanScaleNote);
  for (const ItemReliability& item : scale.itemFigures) {
    EXPECT_EQ(item.mean.has_value(), GetParam().mean);
    EXPECT_FALSE(item.correctedItemTotal);
    EXPECT_EQ(item.note, GetParam().itemNote);
  }
}

// EveryoneAlike has enough persons, but the sum never varies, so alpha would divide by zero. Its
// note must therefore differ from the one for too few persons.
INSTANTIATE_TEST_SUITE_P(
    Groups, UndefinedFigureTest,
    testing::Values(Undefined{"Nobody", {}, "n < 2", kTooFew, "n < 2", false},
                    Undefined{"OnePerson", {3}, "n < 2", kTooFew, "n < 2", true},
                    Undefined{"EveryoneAlike",
                              {2, 2, 2},
                              "the scale sum has no variance",
                              "die Summe der Skala ohne Streuung",
                              "the item has no variance",
                              true}),
    [](const testing::TestParamInfo<Undefined>& info) { return std::string(info.param.name); });

TEST(ItemAnalysis, NamesTheItemsWithoutVarianceWhereTheMeanCorrelationIsMissing) {
  ItemAnalysis analysis;
  // Items 31 and 35 get the same answer from all three persons, while the other six items of scale
  // 4 vary together. Alpha survives this, at 8/7 · (1 − 6v / 36v) = 20/21, but a correlation with
  // a constant item is 0 / 0, so the mean over the pairs is missing.
  for (const int answer : {1, 3, 4}) {
    AnswerValues values = AllAnswered(answer);
    values[31] = 2;
    values[35] = 4;
    analysis.Add(Assessment::SE, values);
  }
  const ItemAnalysisFigures figures = analysis.Figures();
  const ScaleReliability& scale4 = ScaleOf(figures, Assessment::SE, 4);
  EXPECT_TRUE(scale4.alpha);
  EXPECT_FALSE(scale4.meanInterItem);
  EXPECT_EQ(scale4.note.english, "items 31, 35 have no variance");
  EXPECT_EQ(scale4.note.german, "Items 31, 35 ohne Streuung (alle gleich beantwortet)");
  EXPECT_EQ(scale4.itemFigures[2].note, "the item has no variance");
  // Leaving out one constant item keeps six that vary among the remaining seven, so this alpha is
  // still defined: 7/6 · (1 − 6v / 36v) = 35/36.
  EXPECT_TRUE(scale4.itemFigures[2].alphaIfDeleted);
}

// Enough persons to carry the quick sums over several times, against a two-pass computation.
TEST(ItemAnalysis, AgreesWithATwoPassComputationOverManyPersons) {
  // The seed is fixed, so repeated runs draw the same numbers. The expected values come from those
  // same answers and do not depend on which ones are drawn.
  std::mt19937 random(24);
  std::uniform_int_distribution<int> answer(1, 4);
  std::vector<AnswerValues> persons(20'000);
  ItemAnalysis analysis;
  for (AnswerValues& values : persons) {
    // One tendency per person is shared by all their items, which makes the items correlate.
    // Independent draws would leave correlations near zero.
    const int tendency = answer(random);
    for (int item = 1; item <= kItemCount; ++item) {
      // The sum ranges from 1 + 1 − 2 = 0 to 4 + 4 − 2 = 6 and is clamped to the valid answers 1
      // to 4.
      values[item] = std::clamp(tendency + answer(random) - 2, 1, 4);
    }
    analysis.Add(Assessment::SE, values);
  }
  const ItemAnalysisFigures figures = analysis.Figures();
  const ScaleReliability& scale = ScaleOf(figures, Assessment::SE, 5);
  const std::span<const int> items = ScaleItems(5);
  // First pass: the mean over all persons of whatever the given function takes from a sheet. Long
  // double keeps the reference at least as precise as the doubles it is compared with.
  const auto meanOf = [&](auto value) {
    long double sum = 0.0L;
    for (const AnswerValues& values : persons) {
      sum += value(values);
    }
    return sum / static_cast<long double>(persons.size());
  };
  for (std::size_t at = 0; at < items.size(); ++at) {
    const int item = items[at];
    // The scale's sum without the item itself. Left in, the item would correlate with its own
    // share of the sum and raise the coefficient.
    const auto rest = [&](const AnswerValues& values) {
      return static_cast<long double>(ScaleSumOf(values, 5) - values[item]);
    };
    const long double itemMean = meanOf([&](const AnswerValues& v) { return v[item]; });
    const long double restMean = meanOf(rest);
    long double products = 0.0L;
    long double itemSquares = 0.0L;
    long double restSquares = 0.0L;
    for (const AnswerValues& values : persons) {
      // Second pass: deviations from the finished means, summed as squares and cross products.
      const long double x = values[item] - itemMean;
      const long double y = rest(values) - restMean;
      products += x * y;
      itemSquares += x * x;
      restSquares += y * y;
    }
    // Relies on the analysis listing a scale's items in the order ScaleItems gives them.
    const ItemReliability& itemFigures = scale.itemFigures[at];
    EXPECT_NEAR(*itemFigures.mean, static_cast<double>(itemMean), 1e-12);
    EXPECT_NEAR(*itemFigures.deviation,
                static_cast<double>(std::sqrt(itemSquares / (persons.size() - 1.0L))), 1e-12);
    // The sums go in undivided, because n − 1 would cancel between the covariance and the two
    // deviations.
    EXPECT_NEAR(*itemFigures.correctedItemTotal,
                static_cast<double>(products / std::sqrt(itemSquares * restSquares)), 1e-12);
  }
}

}  // namespace
