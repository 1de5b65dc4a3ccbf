#include "model/rater_agreement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// rwg(j) of worked examples, each answer of each rater written out: s̄² the mean of the items'
// sample variances, σ²E = 1.25.
namespace {

// One item's answers, rater by rater.
using Answers = std::vector<int>;

std::vector<ItemAnswers> Tally(const std::vector<Answers>& items) {
  std::vector<ItemAnswers> tallied;
  for (const Answers& answers : items) {
    ItemAnswers& item = tallied.emplace_back();
    for (const int answer : answers) {
      ++item.raters;
      item.total += answer;
      item.squares += static_cast<std::int64_t>(answer) * answer;
    }
  }
  return tallied;
}

struct AgreementCase {
  std::string name;
  int scaleItems;
  std::vector<Answers> items;
  std::optional<double> rwg;
};

class AgreementTest : public testing::TestWithParam<AgreementCase> {};

TEST_P(AgreementTest, IsWorkedOutFromTheItemsVariances) {
  const AgreementCase& worked = GetParam();
  const std::vector<ItemAnswers> items = Tally(worked.items);
  EXPECT_EQ(WithinGroupAgreement(worked.scaleItems, items), worked.rwg);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AgreementTest,
    testing::Values(
        // One rater: no item has a variance.
        AgreementCase{"OneRater", 10, {{3}, {2}, {4}, {1}, {2}, {3}, {3}, {4}, {1}, {2}}, {}},
        AgreementCase{"NoItemOfTheScaleShown", 8, {}, {}},
        // Two raters alike on every item: s̄² = 0.
        AgreementCase{"AllAlike", 8, {{2, 2}, {3, 3}, {4, 4}, {1, 1}}, 1.0},
        // 1 and 2 on every item: each variance 1/2, s̄²/σ²E = 2/5, rwg = 10·3/5 / (6 + 2/5).
        AgreementCase{"HalfOnEachItem", 10, {{1, 2}, {2, 1}, {3, 4}, {4, 3}}, 0.9375},
        // Variances 1/2 and 2: s̄² = 5/4 = σ²E exactly, at the truncation.
        AgreementCase{"AtTheTruncation", 10, {{1, 2}, {1, 3}}, 0.0},
        // Variances 9/2 and 1/3: s̄² = 29/12, above σ²E.
        AgreementCase{"AboveTheTruncation", 8, {{1, 4}, {2, 2, 3}}, 0.0},
        // Below it with three raters: variances 1/3 and 4/3, s̄² = 5/6, s̄²/σ²E = 2/3,
        // rwg = 8/3 / (8/3 + 2/3).
        AgreementCase{"ThreeRaters", 8, {{2, 2, 3}, {1, 1, 3}}, 0.8},
        // An item with one rater is left out: s̄² = (1/3 + 0)/2 = 1/6, s̄²/σ²E = 2/15,
        // rwg = 8·13/15 / (8·13/15 + 2/15) = 52/53.
        AgreementCase{"ItemWithOneRaterLeftOut", 8, {{2, 2, 3}, {4}, {3, 3, 3}}, 52.0 / 53.0}),
    [](const testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

// Raters so many, and so unevenly spread over the items, that the exact fractions would not fit
// (eleven items with prime numbers of raters near 10,000): the value is still the one worked
// out with each item's variance from its mean.
TEST(Agreement, ManyRatersUnevenlySpread) {
  const std::vector<int> raters{10007, 10009, 10037, 10039, 10061, 10067,
                                10069, 10079, 10091, 10093, 10099};
  std::vector<Answers> items;
  double variances = 0.0;
  for (std::size_t at = 0; at < raters.size(); ++at) {
    Answers& answers = items.emplace_back();
    for (int rater = 0; rater < raters[at]; ++rater) {
      answers.push_back(1 + static_cast<int>((rater * (at + 3)) % 4));
    }
    double mean = 0.0;
    for (const int answer : answers) {
      mean += answer;
    }
    mean /= static_cast<double>(answers.size());
    double squares = 0.0;
    for (const int answer : answers) {
      squares += (answer - mean) * (answer - mean);
    }
    variances += squares / static_cast<double>(answers.size() - 1);
  }
  const double share = variances / static_cast<double>(raters.size()) / 1.25;
  ASSERT_LT(share, 1.0);
  const double expected = 11.0 * (1.0 - share) / (11.0 * (1.0 - share) + share);
  const std::optional<double> rwg = WithinGroupAgreement(11, Tally(items));
  ASSERT_TRUE(rwg.has_value());
  EXPECT_NEAR(*rwg, expected, 1e-12);
}

}  // namespace
