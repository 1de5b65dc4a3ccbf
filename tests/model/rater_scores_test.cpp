#include "model/rater_scores.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "model/norm_table.h"
#include "model/scoring.h"
#include "support/answer_sets.h"

// Several raters of one person: their means, bands, spread, correlation and agreement against
// the self-assessment, and which perspectives may be shown.
namespace {

AnswerValues All(int value) {
  AnswerValues values;
  values.items.fill(value);
  return values;
}

AnswerValues FromArray(const std::array<int, 36>& answers) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    values[item] = answers[static_cast<std::size_t>(item - 1)];
  }
  return values;
}

// The norms of the example norm file (SE and FE alike here), thresholds derived.
NormRows ExampleNorms() {
  constexpr std::array<std::array<double, 2>, 6> kPairs{
      {{28.5, 4.5}, {26.5, 4.0}, {30.0, 4.5}, {19.5, 3.5}, {31.5, 5.0}, {23.5, 3.25}}};
  NormRows rows;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    rows[scale][kMeanColumn] = kPairs[static_cast<std::size_t>(scale - 1)][0];
    rows[scale][kDeviationColumn] = kPairs[static_cast<std::size_t>(scale - 1)][1];
    DeriveThresholds(rows[scale]);
  }
  return rows;
}

bool SameBits(double left, double right) {
  return std::memcmp(&left, &right, sizeof left) == 0;
}

// Every rater counts in every figure, each answering every item.
RatersScore Score(const AnswerValues& self, const std::vector<AnswerValues>& raters,
                  const NormRows& norms = ExampleNorms()) {
  std::vector<ProratedSheet> sheets;
  sheets.reserve(raters.size());
  for (const AnswerValues& values : raters) {
    sheets.push_back(ProratedSumsOf(values, 0));
  }
  std::vector<CountedRating> counted;
  for (std::size_t at = 0; at < raters.size(); ++at) {
    CountedRating& rating = counted.emplace_back();
    rating.values = &raters[at];
    rating.sheet = &sheets[at];
    rating.scales.items.fill(true);
    rating.items.items.fill(true);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      rating.scaledSums[scale] = ScaledSumOf(raters[at], scale);
    }
  }
  return ScoreRaters(self, ProratedSumsOf(self, 0), counted, 1, norms);
}

RaterRules Rules(std::vector<int> minimums, int general, int maxMissing = 0) {
  return {.minimums = std::move(minimums),
          .generalMinimum = general,
          .pool = -1,
          .prorate = maxMissing > 0,
          .maxMissing = maxMissing};
}

// With one rater every figure is the one-rater computation's, to the bit: random profiles and
// norms, the six equal sums that leave the correlation undefined, and the six equal means that
// leave r_means undefined.
TEST(OneRater, GivesTheProfileComputationsFiguresToTheBit) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> answer(1, 4);
  std::uniform_real_distribution<double> mean(10.0, 40.0);
  std::uniform_real_distribution<double> deviation(0.5, 8.0);
  for (int round = 0; round < 3000; ++round) {
    AnswerValues self;
    AnswerValues other;
    for (int item = 1; item <= kItemCount; ++item) {
      self[item] = answer(random);
      other[item] = answer(random);
    }
    if (round % 50 == 0) {
      self = FromArray(kEqualScaleSums);
    }
    if (round % 77 == 0) {
      other = FromArray(kEqualScaleSums);
    }
    if (round % 91 == 0) {
      other.items.fill(3);  // six equal scale means: r_means undefined
    }
    NormRows norms;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      norms[scale][kMeanColumn] = round % 3 == 0 ? std::round(mean(random)) : mean(random);
      norms[scale][kDeviationColumn] =
          round % 3 == 0 ? 0.5 * std::round(2 * deviation(random)) : deviation(random);
      DeriveThresholds(norms[scale]);
    }
    const ProfileScore one = ComputeProfile(self, other, norms, norms);
    const RatersScore raters = Score(self, {other}, norms);
    ASSERT_EQ(raters.raters, 1);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      ASSERT_TRUE(SameBits(raters.sums[scale], static_cast<double>(one.feSums[scale])));
      ASSERT_EQ(raters.bands[scale], one.feBands[scale]) << "round " << round;
      ASSERT_EQ(raters.lowest[scale], one.feSums[scale]);
      ASSERT_EQ(raters.highest[scale], one.feSums[scale]);
    }
    for (int item = 1; item <= kItemCount; ++item) {
      ASSERT_TRUE(SameBits(raters.itemMeans[item], static_cast<double>(other[item])));
    }
    ASSERT_EQ(raters.correlation.has_value(), one.correlation.has_value()) << "round " << round;
    if (one.correlation) {
      ASSERT_TRUE(SameBits(*raters.correlation, *one.correlation)) << "round " << round;
    }
    ASSERT_EQ(raters.correlationError, one.correlationError);
    ASSERT_EQ(raters.meansCorrelation.has_value(), one.meansCorrelation.has_value())
        << "round " << round;
    if (one.meansCorrelation) {
      ASSERT_TRUE(SameBits(*raters.meansCorrelation, *one.meansCorrelation)) << "round " << round;
    }
    ASSERT_EQ(raters.meansCorrelationError, one.meansCorrelationError);
    ASSERT_EQ(raters.agreementPercent, one.agreementPercent) << "round " << round;
    ASSERT_EQ(raters.itemsWithGap, one.itemsDiffering) << "round " << round;
  }
}

// Three raters of one perspective, worked by hand: all 4, all 2, all 3 against a self of all 3.
TEST(SeveralRaters, TakeTheMeanOfTheirAnswersAndSums) {
  const RatersScore score = Score(All(3), {All(4), All(2), All(3)});
  EXPECT_EQ(score.raters, 3);
  const std::array<int, 6> items{10, 10, 10, 8, 11, 8};  // items per scale
  const std::array<int, 6> bands{4, 4, 4, 5, 4, 4};      // of 3 times the items
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const int count = items[static_cast<std::size_t>(scale - 1)];
    EXPECT_EQ(score.sums[scale], 3.0 * count);
    EXPECT_EQ(score.lowest[scale], 2 * count);
    EXPECT_EQ(score.highest[scale], 4 * count);
    EXPECT_EQ(score.bands[scale], bands[static_cast<std::size_t>(scale - 1)]) << scale;
  }
  EXPECT_EQ(score.itemMeans[7], 3.0);
  ASSERT_TRUE(score.correlation.has_value());
  EXPECT_DOUBLE_EQ(*score.correlation, 1.0);
  EXPECT_EQ(score.agreementPercent, 33);  // 36 equal pairs of 108
  EXPECT_EQ(score.itemsWithGap, 0);
}

struct GapCase {
  const char* name;
  int self;
  std::vector<int> raters;  // each answers every item so
  ItemGap gap;
  std::int32_t agreement;
};

void PrintTo(const GapCase& gapCase, std::ostream* out) {
  *out << gapCase.name;
}

class GapTest : public testing::TestWithParam<GapCase> {};

// A gap is a difference of one step or more between the self and the others' mean, either way.
TEST_P(GapTest, MarksItemsOneStepOrMoreApart) {
  std::vector<AnswerValues> raters;
  for (const int answer : GetParam().raters) {
    raters.push_back(All(answer));
  }
  const RatersScore score = Score(All(GetParam().self), raters);
  EXPECT_EQ(score.gaps[1], GetParam().gap);
  EXPECT_EQ(score.itemsWithGap, GetParam().gap == ItemGap::None ? 0 : 36);
  EXPECT_EQ(score.agreementPercent, GetParam().agreement);
}

INSTANTIATE_TEST_SUITE_P(
    Means, GapTest,
    testing::Values(GapCase{"ExactlyOneAbove", 4, {3, 3, 3}, ItemGap::SelfHigher, 0},
                    GapCase{"JustUnderOneAbove", 4, {3, 4, 3}, ItemGap::None, 33},
                    GapCase{"TwoBelow", 1, {4, 4, 1}, ItemGap::OthersHigher, 33},
                    GapCase{
                        "ExactlyOneBelowWithHalves", 2, {3, 3, 4, 2}, ItemGap::OthersHigher, 25},
                    GapCase{"SameMean", 3, {4, 2}, ItemGap::None, 0}),
    [](const testing::TestParamInfo<GapCase>& info) { return info.param.name; });

// 9 equal pairs of 72 is 12.5 %: halves are rounded up, in whole numbers.
TEST(SeveralRaters, AgreementHalfwayRoundsUp) {
  AnswerValues first = All(2);
  for (int item = 1; item <= 9; ++item) {
    first[item] = 1;
  }
  EXPECT_EQ(Score(All(1), {first, All(2)}).agreementPercent, 13);
}

// A mean sum on a threshold goes to the band above it, as a single sum does: 28 and 29 make
// 28.5, scale 1's norm mean (the threshold of band 4); 23 and 25 make 24, M - s.
TEST(SeveralRaters, MeanSumOnAThresholdTakesTheBandAbove) {
  // Scale 1 (items 1 to 10) answered 2 throughout is 20; the first items are raised to the sum.
  const auto withScaleOne = [](int sum) {
    AnswerValues values = All(2);
    int rest = sum - 20;
    for (int item = 1; item <= 8 && rest > 0; ++item) {
      const int step = std::min(rest, 2);
      values[item] += step;
      rest -= step;
    }
    return values;
  };
  const RatersScore onMean = Score(All(2), {withScaleOne(28), withScaleOne(29)});
  EXPECT_EQ(onMean.sums[1], 28.5);
  EXPECT_EQ(onMean.bands[1], 4);
  const RatersScore onLowerLimit = Score(All(2), {withScaleOne(23), withScaleOne(25)});
  EXPECT_EQ(onLowerLimit.sums[1], 24.0);
  EXPECT_EQ(onLowerLimit.bands[1], 3);
}

// A supervisor (minimum 1), three colleagues and two staff (minimum 3 each): the staff are
// withheld and not counted in "all others" either.
TEST(Perspectives, BelowItsMinimumAPerspectiveIsWithheldEverywhere) {
  enum { kSupervisor, kColleague, kStaff };
  const std::vector<Rating> ratings{{All(4), kSupervisor}, {All(3), kColleague},
                                    {All(2), kStaff},      {All(3), kColleague},
                                    {All(1), kStaff},      {All(2), kColleague}};
  const RatedScore rated =
      ScoreRatedPerson(All(3), ratings, Rules({1, 3, 3}, 3), ExampleNorms(), ExampleNorms());
  ASSERT_TRUE(rated.allOthers.has_value());
  EXPECT_EQ(rated.counted, 4);
  EXPECT_EQ(rated.allOthers->raters, 4);
  EXPECT_EQ(rated.allOthers->itemMeans[1], 3.0);  // (4 + 3 + 3 + 2) / 4
  ASSERT_EQ(rated.perspectives.size(), 2U);
  EXPECT_EQ(rated.perspectives[0].first, kSupervisor);
  EXPECT_EQ(rated.perspectives[0].second.raters, 1);
  EXPECT_EQ(rated.perspectives[1].first, kColleague);
  EXPECT_EQ(rated.perspectives[1].second.itemMeans[1], 8.0 / 3.0);
  ASSERT_EQ(rated.withheld.size(), 1U);
  EXPECT_EQ(rated.withheld[0].perspective, kStaff);
  EXPECT_EQ(rated.withheld[0].raters, 2);
  EXPECT_EQ(rated.withheld[0].minimum, 3);
}

// Too few counted raters for "all others": no external figures; the self-assessment stays.
TEST(Perspectives, AllOthersNeedTheGeneralMinimum) {
  const RatedScore rated = ScoreRatedPerson(All(3), {{All(4), 0}, {All(2), 0}}, Rules({1}, 3),
                                            ExampleNorms(), ExampleNorms());
  EXPECT_FALSE(rated.allOthers.has_value());
  EXPECT_EQ(rated.counted, 2);
  EXPECT_EQ(rated.se.sums[1], 30.0);
  EXPECT_EQ(rated.perspectives.size(), 1U);
}

// The rule, not an example: whatever the withheld raters answered, nothing that is shown
// changes, so no shown figure can give their ratings away.
TEST(Perspectives, WithheldRatingsChangeNothingThatIsShown) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> answer(1, 4);
  std::uniform_int_distribution<int> raters(1, 8);
  std::uniform_int_distribution<int> perspective(0, 2);
  const auto randomAnswers = [&] {
    AnswerValues values;
    for (int item = 1; item <= kItemCount; ++item) {
      values[item] = answer(random);
    }
    return values;
  };
  const std::vector<int> minimums{1, 3, 4};
  for (int round = 0; round < 500; ++round) {
    const AnswerValues self = randomAnswers();
    std::vector<Rating> ratings;
    for (int rater = raters(random); rater > 0; --rater) {
      ratings.push_back({randomAnswers(), perspective(random)});
    }
    const RatedScore before =
        ScoreRatedPerson(self, ratings, Rules(minimums, 3), ExampleNorms(), ExampleNorms());
    for (const WithheldPerspective& withheld : before.withheld) {
      for (Rating& rating : ratings) {
        if (rating.perspective == withheld.perspective) {
          rating.values = randomAnswers();
        }
      }
    }
    const RatedScore after =
        ScoreRatedPerson(self, ratings, Rules(minimums, 3), ExampleNorms(), ExampleNorms());
    ASSERT_EQ(before.counted, after.counted);
    ASSERT_EQ(before.allOthers.has_value(), after.allOthers.has_value());
    if (before.allOthers) {
      ASSERT_EQ(before.allOthers->sums, after.allOthers->sums);
      ASSERT_EQ(before.allOthers->itemMeans, after.allOthers->itemMeans);
      ASSERT_EQ(before.allOthers->lowest, after.allOthers->lowest);
      ASSERT_EQ(before.allOthers->highest, after.allOthers->highest);
      ASSERT_EQ(before.allOthers->agreementPercent, after.allOthers->agreementPercent);
      ASSERT_EQ(before.allOthers->rwg, after.allOthers->rwg);
      ASSERT_EQ(before.allOthers->scaledTotals, after.allOthers->scaledTotals);
      ASSERT_EQ(before.allOthers->scaledSquares, after.allOthers->scaledSquares);
    }
    ASSERT_EQ(before.perspectives.size(), after.perspectives.size());
    for (std::size_t at = 0; at < before.perspectives.size(); ++at) {
      ASSERT_EQ(before.perspectives[at].second.sums, after.perspectives[at].second.sums);
    }
  }
}

// The raters of perspectives below their minimum go into the pool, which is shown at its own
// minimum and withheld below it like any other.
TEST(Perspectives, SmallOnesArePooled) {
  enum { kSupervisor, kColleague, kStaff, kPool };
  RaterRules rules = Rules({1, 3, 3, 2}, 3);
  rules.pool = kPool;
  const std::vector<Rating> ratings{{All(4), kSupervisor}, {All(3), kColleague},
                                    {All(2), kColleague},  {All(1), kStaff},
                                    {All(2), kColleague},  {All(4), kStaff}};
  const RatedScore pooled =
      ScoreRatedPerson(All(3), ratings, rules, ExampleNorms(), ExampleNorms());
  EXPECT_EQ(pooled.counted, 6);
  ASSERT_EQ(pooled.perspectives.size(), 3U);
  EXPECT_EQ(pooled.perspectives[2].first, kPool);
  EXPECT_EQ(pooled.perspectives[2].second.raters, 2);
  EXPECT_EQ(pooled.perspectives[2].second.itemMeans[1], 2.5);
  ASSERT_EQ(pooled.withheld.size(), 1U);
  EXPECT_TRUE(pooled.withheld[0].pooled);
  EXPECT_TRUE(pooled.Counts(kStaff));
  rules.minimums[kPool] = 3;
  const RatedScore kept = ScoreRatedPerson(All(3), ratings, rules, ExampleNorms(), ExampleNorms());
  EXPECT_EQ(kept.counted, 4);
  ASSERT_EQ(kept.withheld.size(), 2U);
  EXPECT_EQ(kept.withheld[1].perspective, kPool);
  EXPECT_FALSE(kept.withheld[1].pooled);
  EXPECT_FALSE(kept.Counts(kStaff));
}

// Figure by figure: three colleagues, one of whom skipped item 13, show no mean of item 13, and
// "all others" then takes only the supervisor's and the staff's answers to it.
TEST(Perspectives, AFigureBelowTheMinimumIsWithheldThere) {
  AnswerValues skipped = All(4);
  skipped[13] = kUnanswered;
  const RatedScore rated = ScoreRatedPerson(
      All(3), {{All(4), 0}, {skipped, 1}, {All(2), 1}, {All(2), 1}, {All(1), 2}, {All(1), 2}},
      Rules({1, 3, 1}, 3, 1), ExampleNorms(), ExampleNorms());
  ASSERT_TRUE(rated.allOthers.has_value());
  const RatersScore& others = *rated.allOthers;
  EXPECT_FALSE(rated.perspectives[1].second.hasItemMean[13]);
  EXPECT_EQ(others.itemRaters[13], 3);
  EXPECT_EQ(others.itemMeans[13], 2.0);  // (4 + 1 + 1) / 3
  EXPECT_EQ(others.itemRaters[12], 6);
  // Scale 2 keeps the colleague who skipped: prorated, 36 of 9 items times 10.
  EXPECT_EQ(others.scaleRaters[2], 6);
  EXPECT_EQ(others.proratedRaters[2], 1);
  EXPECT_EQ(others.lowest[2], 10.0);
  EXPECT_EQ(others.highest[2], 40.0);
  EXPECT_EQ(others.sums[2], (40.0 + 40.0 + 20.0 + 20.0 + 10.0 + 10.0) / 6.0);
  ASSERT_TRUE(others.agreementPercent.has_value());
  // 6 raters on 35 items, 3 on item 13: 213 pairs, of which none is equal.
  EXPECT_EQ(*others.agreementPercent, 0);
}

// How much the raters agree is of the items whose mean "all others" shows: two colleagues'
// answers to item 13 are not shown (the third skipped it), nor the supervisor's alone, so the
// one colleague who answered 4 there does not count against the agreement on scale 2.
TEST(Agreement, TakesOnlyTheItemsWhoseMeanIsShown) {
  AnswerValues skipped = All(2);
  skipped[13] = kUnanswered;
  AnswerValues apart = All(2);
  apart[13] = 4;
  const RatedScore rated =
      ScoreRatedPerson(All(3), {{All(2), 0}, {apart, 1}, {All(2), 1}, {skipped, 1}},
                       Rules({1, 3}, 3, 1), ExampleNorms(), ExampleNorms());
  ASSERT_TRUE(rated.allOthers.has_value());
  const RatersScore& others = *rated.allOthers;
  EXPECT_FALSE(others.hasItemMean[13]);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(others.rwg[scale], 1.0) << "scale " << scale;
  }
  // With item 13 shown (every colleague answered it), the variance of 2, 4, 2, 2 counts: 1, so
  // s̄² = 1/10 over the ten items, s̄²/σ²E = 2/25, rwg = 10·23/25 / (10·23/25 + 2/25) = 115/116.
  const RatedScore shown =
      ScoreRatedPerson(All(3), {{All(2), 0}, {apart, 1}, {All(2), 1}, {All(2), 1}},
                       Rules({1, 3}, 3, 1), ExampleNorms(), ExampleNorms());
  EXPECT_EQ(shown.allOthers->rwg[2], 115.0 / 116.0);
  EXPECT_EQ(shown.allOthers->rwg[1], 1.0);
}

// One rater counted (a general minimum of 1) has no agreement to show.
TEST(Agreement, OneRaterHasNone) {
  const RatedScore rated =
      ScoreRatedPerson(All(3), {{All(2), 0}}, Rules({1}, 1), ExampleNorms(), ExampleNorms());
  ASSERT_TRUE(rated.allOthers.has_value());
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_FALSE(rated.allOthers->rwg[scale].has_value()) << "scale " << scale;
  }
}

// With gaps too: whatever the withheld raters answered or skipped, nothing shown changes.
TEST(Perspectives, WithheldRatingsWithGapsChangeNothingThatIsShown) {
  std::mt19937 random(32);
  std::uniform_int_distribution<int> answer(0, 4);  // 0 is no answer
  std::uniform_int_distribution<int> raters(1, 9);
  std::uniform_int_distribution<int> perspective(0, 2);
  const auto randomAnswers = [&] {
    AnswerValues values;
    for (int item = 1; item <= kItemCount; ++item) {
      values[item] =
          answer(random) == 0 && answer(random) < 2 ? kUnanswered : 1 + answer(random) % 4;
    }
    return values;
  };
  const RaterRules rules = Rules({1, 3, 4}, 3, 1);
  for (int round = 0; round < 500; ++round) {
    const AnswerValues self = randomAnswers();
    std::vector<Rating> ratings;
    for (int rater = raters(random); rater > 0; --rater) {
      ratings.push_back({randomAnswers(), perspective(random)});
    }
    const RatedScore before =
        ScoreRatedPerson(self, ratings, rules, ExampleNorms(), ExampleNorms());
    for (const WithheldPerspective& withheld : before.withheld) {
      for (Rating& rating : ratings) {
        if (rating.perspective == withheld.perspective) {
          rating.values = randomAnswers();
        }
      }
    }
    const RatedScore after = ScoreRatedPerson(self, ratings, rules, ExampleNorms(), ExampleNorms());
    ASSERT_EQ(before.allOthers.has_value(), after.allOthers.has_value());
    std::vector<std::pair<const RatersScore*, const RatersScore*>> groups;
    if (before.allOthers) {
      groups.emplace_back(&*before.allOthers, &*after.allOthers);
    }
    ASSERT_EQ(before.perspectives.size(), after.perspectives.size());
    for (std::size_t at = 0; at < before.perspectives.size(); ++at) {
      groups.emplace_back(&before.perspectives[at].second, &after.perspectives[at].second);
    }
    for (const auto& [was, is] : groups) {
      ASSERT_EQ(was->hasSum, is->hasSum);
      ASSERT_EQ(was->sums, is->sums);
      ASSERT_EQ(was->scaleRaters, is->scaleRaters);
      ASSERT_EQ(was->proratedRaters, is->proratedRaters);
      ASSERT_EQ(was->lowest, is->lowest);
      ASSERT_EQ(was->highest, is->highest);
      ASSERT_EQ(was->hasItemMean, is->hasItemMean);
      ASSERT_EQ(was->itemMeans, is->itemMeans);
      ASSERT_EQ(was->agreementPercent, is->agreementPercent);
      ASSERT_EQ(was->itemsWithGap, is->itemsWithGap);
      ASSERT_EQ(was->correlation, is->correlation);
      ASSERT_EQ(was->rwg, is->rwg);
      ASSERT_EQ(was->scaledTotals, is->scaledTotals);
      ASSERT_EQ(was->scaledSquares, is->scaledSquares);
    }
  }
}

}  // namespace
