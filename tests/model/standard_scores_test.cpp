/*
 * Checks the figures that place a person's sums against norms: T-value, percentile rank,
 * confidence interval, critical difference and the correlation of T-values, each with the reason
 * given when it cannot be worked out. StandingOf is tested one scale at a time from a table of
 * cases; StandardScoresOf is tested on six scales of both assessments, built by GroupOf and
 * SumsOf. The last test runs StandardScoresOf with and without a WholeSumStandings table and
 * demands identical bits, so the table may save work but never change a figure. The z-value for 95
 * % is shared throughout.
 */
#include "model/standard_scores.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/normal_distribution.h"

// Persons worked out by hand, one rule each, on norms with M 25 and SD 5: a sum on a sum of the
// norm sample, reliability 0, SD 0, a set written by hand (mean and SD only), one rater against
// four, no sum.
namespace {

const double kZ = TwoSidedQuantile(95.0);

// The mean is fixed at 25. Leaving out the distribution makes the percentile rank come from the
// normal curve instead of from counted norm sums.
ScaleNorms NormsOf(double sd, std::optional<double> reliability,
                   std::vector<NormSum> distribution = {}) {
  ScaleNorms norms;
  norms.mean = 25.0;
  norms.sd = sd;
  norms.reliability = reliability;
  norms.distribution = std::move(distribution);
  return norms;
}

// Eight norm sums: two of 20, four of 25, two of 30.
const std::vector<NormSum> kSample{{20.0, 2}, {25.0, 4}, {30.0, 2}};

// {50.0} expects a figure, {std::nullopt, reason} expects none and says why. The reason is
// compared only when the figure is absent.
struct Expected {
  std::optional<double> value;
  NoFigure why = NoFigure::None;
};

// prFrom is checked even where there is no rank: it follows from whether the norms have a
// distribution, so SdZero expects Normal and NoSum, which has a sample, expects Distribution.
struct StandingCase {
  const char* name;
  std::optional<double> sum;
  ScaleNorms norms;
  int raters;
  Expected t;
  Expected pr;
  RankSource prFrom;
  // Half the interval's width; nothing when there is none.
  Expected halfWidth;
};

void PrintTo(const StandingCase& standingCase, std::ostream* out) {
  *out << standingCase.name;
}

void ExpectFigure(const NormFigure& figure, const Expected& expected, const char* what) {
  SCOPED_TRACE(what);
  // A failed ASSERT leaves only this helper, so the caller still checks its remaining figures. It
  // also keeps the dereference below from touching an empty value.
  ASSERT_EQ(figure.Has(), expected.value.has_value());
  if (expected.value) {
    EXPECT_DOUBLE_EQ(*figure.value, *expected.value);
  } else {
    EXPECT_EQ(figure.why, expected.why);
  }
}

class StandingTest : public testing::TestWithParam<StandingCase> {};

TEST_P(StandingTest, FollowsItsRule) {
  const StandingCase& expected = GetParam();
  const ScaleStanding standing = StandingOf(expected.sum, expected.norms, kZ, expected.raters);
  ExpectFigure(standing.t, expected.t, "T");
  ExpectFigure(standing.pr, expected.pr, "PR");
  EXPECT_EQ(standing.prFrom, expected.prFrom);
  const std::optional<double> sum = expected.sum;
  // The interval is centred on the sum itself, not on the T-value or the norm mean: FourRatersMean
  // has SEM 2/√4 = 1 and so runs from 25 - z to 25 + z. An empty half width is tested before the
  // sum is dereferenced, which the NoSum case needs because it has neither.
  ExpectFigure(
      standing.ciLow,
      {expected.halfWidth.value ? std::optional(*sum - *expected.halfWidth.value) : std::nullopt,
       expected.halfWidth.why},
      "lower end");
  ExpectFigure(
      standing.ciHigh,
      {expected.halfWidth.value ? std::optional(*sum + *expected.halfWidth.value) : std::nullopt,
       expected.halfWidth.why},
      "upper end");
}

// SEM = 5·√(1 − 0.84) = 2.
INSTANTIATE_TEST_SUITE_P(HandWorked, StandingTest,
                         testing::Values(
                             // Below 2 of 8, equal 4 of 8: 100·(2 + 4/2)/8.
                             StandingCase{"SumEqualToANormSum",
                                          25.0,
                                          NormsOf(5.0, 0.84, kSample),
                                          1,
                                          {50.0},
                                          {50.0},
                                          RankSource::Distribution,
                                          {2.0 * kZ}},
                             // Below 6, equal 2: 100·(6 + 1)/8.
                             StandingCase{"SumOnTheHighestNormSum",
                                          30.0,
                                          NormsOf(5.0, 0.84, kSample),
                                          1,
                                          {60.0},
                                          {87.5},
                                          RankSource::Distribution,
                                          {2.0 * kZ}},
                             // Between norm sums: below 6 of 8.
                             StandingCase{"SumBetweenNormSums",
                                          27.5,
                                          NormsOf(5.0, 0.84, kSample),
                                          1,
                                          {55.0},
                                          {75.0},
                                          RankSource::Distribution,
                                          {2.0 * kZ}},
                             // Four raters' mean: SEM/√4 = 1.
                             StandingCase{"FourRatersMean",
                                          25.0,
                                          NormsOf(5.0, 0.84, kSample),
                                          4,
                                          {50.0},
                                          {50.0},
                                          RankSource::Distribution,
                                          {kZ}},
                             // Reliability 0: the whole SD is error.
                             StandingCase{"ReliabilityZero",
                                          30.0,
                                          NormsOf(5.0, 0.0),
                                          1,
                                          {60.0},
                                          {100.0 * 0.8413447460685429},
                                          RankSource::Normal,
                                          {5.0 * kZ}},
                             // Mean and SD only: T, PR from Φ(1), no interval.
                             StandingCase{"WrittenByHand",
                                          30.0,
                                          NormsOf(5.0, std::nullopt),
                                          1,
                                          {60.0},
                                          {100.0 * 0.8413447460685429},
                                          RankSource::Normal,
                                          {std::nullopt, NoFigure::NoReliability}},
                             StandingCase{"SdZero",
                                          30.0,
                                          NormsOf(0.0, 0.84),
                                          1,
                                          {std::nullopt, NoFigure::ZeroSd},
                                          {std::nullopt, NoFigure::ZeroSd},
                                          RankSource::Normal,
                                          {std::nullopt, NoFigure::ZeroSd}},
                             // The sample's sums still rank a sum where the SD is 0.
                             StandingCase{"SdZeroWithASample",
                                          30.0,
                                          NormsOf(0.0, 0.84, kSample),
                                          1,
                                          {std::nullopt, NoFigure::ZeroSd},
                                          {87.5},
                                          RankSource::Distribution,
                                          {std::nullopt, NoFigure::ZeroSd}},
                             StandingCase{"NoSum",
                                          std::nullopt,
                                          NormsOf(5.0, 0.84, kSample),
                                          1,
                                          {std::nullopt, NoFigure::NoSum},
                                          {std::nullopt, NoFigure::NoSum},
                                          RankSource::Distribution,
                                          {std::nullopt, NoFigure::NoSum}}),
                         [](const testing::TestParamInfo<StandingCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and made of letters, digits or underscores.
                           return info.param.name;
                         });

NormGroup GroupOf(const ScaleNorms& se, const ScaleNorms& fe) {
  NormGroup group;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    group.se[scale] = se;
    group.fe[scale] = fe;
  }
  return group;
}

// Takes the sums in scale order and needs at least six, since at() throws on a shorter list. The
// list counts from 0 and the scales from 1. Each scale is marked as having a sum; a test that
// needs a gap clears hasSum afterwards.
JudgedSums SumsOf(std::vector<double> sums, int raters = 1) {
  JudgedSums judged;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    judged.sums[scale] = sums.at(static_cast<std::size_t>(scale - 1));
    judged.hasSum[scale] = true;
    judged.raters[scale] = raters;
  }
  return judged;
}

// Two SDs, with reliability 0 in both assessments, whose critical difference z·√(SD_SE² +
// SD_FE²) comes out as exactly 5 in doubles: found among the doubles next to 5/(z·√2). (The
// products of z with the doubles near 5/z are closer together than the doubles near 5, so one
// of them is 5; near 4 they need not be.)
std::pair<double, double> SdsOfCriticalFive() {
  constexpr int kUlps = 300;
  // With equal SDs, z·√(2·SD²) = 5 gives SD = 5/(z·√2), about 1.804. The search begins 300 doubles
  // below that.
  double se = 5.0 / (kZ * std::sqrt(2.0));
  for (int ulp = 0; ulp < kUlps; ++ulp) {
    se = std::nextafter(se, 0.0);
  }
  // The SE value climbs through 600 neighbouring doubles, past the starting estimate. For each of
  // them the FE value tries 300 doubles upwards from the same point, so the pair found may differ
  // slightly.
  for (int seUlp = 0; seUlp < 2 * kUlps; ++seUlp) {
    double fe = se;
    for (int feUlp = 0; feUlp < kUlps; ++feUlp) {
      // Comparing with == is intended, as only a bit-exact 5 can test the boundary. Dividing by
      // 1.0 marks the place of the rater count and changes no value. The test asserts again that
      // StandardScoresOf itself arrives at 5.
      if (kZ * std::sqrt(se * se + fe * fe / 1.0) == 5.0) {
        return {se, fe};
      }
      fe = std::nextafter(fe, INFINITY);
    }
    se = std::nextafter(se, INFINITY);
  }
  // No pair was found. An SD of 0 cannot come out of the search, so the caller can recognise it.
  return {0.0, 0.0};
}

TEST(StandardScores, DifferenceEqualToTheCriticalOneIsNotMeaningful) {
  const auto [seSd, feSd] = SdsOfCriticalFive();
  ASSERT_NE(seSd, 0.0) << "no SDs near 5/(z·√2) give a critical difference of exactly 5";
  const NormGroup group = GroupOf(NormsOf(seSd, 0.0), NormsOf(feSd, 0.0));
  // The differences are 5, one step above 5, -5, one step below -5, 0 and 10. Subtracting these
  // neighbouring doubles from 30 is exact, so the single step survives in the difference.
  const StandardScores scores = StandardScoresOf(
      SumsOf({30.0, 30.0, 30.0, 30.0, 30.0, 30.0}),
      SumsOf({25.0, std::nextafter(25.0, 0.0), 35.0, std::nextafter(35.0, INFINITY), 30.0, 20.0}),
      group, 95.0);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // Asserted before the verdicts, because they test the boundary only if the critical difference
    // is exactly 5.
    ASSERT_EQ(*scores.differences[scale].critical.value, 5.0);
  }
  EXPECT_EQ(*scores.differences[1].diff.value, 5.0);
  EXPECT_FALSE(*scores.differences[1].significant) << "equal to the critical difference";
  EXPECT_TRUE(*scores.differences[2].significant) << "just above it";
  EXPECT_FALSE(*scores.differences[3].significant) << "-5, equal in size";
  EXPECT_TRUE(*scores.differences[4].significant) << "just below -5";
  EXPECT_FALSE(*scores.differences[5].significant);
  EXPECT_TRUE(*scores.differences[6].significant);
}

TEST(StandardScores, CriticalDifferenceTakesTheRatersMeanError) {
  // SEM_SE = 2, SEM_FE = 2 over four raters: z·√(4 + 4/4).
  const NormGroup group = GroupOf(NormsOf(5.0, 0.84), NormsOf(5.0, 0.84));
  const StandardScores one = StandardScoresOf(SumsOf({25, 25, 25, 25, 25, 25}),
                                              SumsOf({25, 25, 25, 25, 25, 25}), group, 95.0);
  const StandardScores four = StandardScoresOf(SumsOf({25, 25, 25, 25, 25, 25}),
                                               SumsOf({25, 25, 25, 25, 25, 25}, 4), group, 95.0);
  // One sheet on each side gives 4 + 4 = 8, so about 5.54; four raters give 4 + 1 = 5, about 4.38.
  // Only the FE error shrinks, as the self-assessment remains one sheet.
  EXPECT_DOUBLE_EQ(*one.differences[1].critical.value, kZ * std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(*four.differences[1].critical.value, kZ * std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(four.confidence, 95.0);
}

TEST(StandardScores, TValuesWithoutSpreadHaveNoRt) {
  // Every SE sum on its mean: six T-values of 50, undefined as r of six equal sums is.
  const NormGroup group = GroupOf(NormsOf(5.0, 0.84), NormsOf(5.0, 0.84));
  // The FE sums do vary, so the missing spread can come only from SE.
  const StandardScores scores = StandardScoresOf(SumsOf({25, 25, 25, 25, 25, 25}),
                                                 SumsOf({20, 22, 25, 27, 30, 31}), group, 95.0);
  EXPECT_FALSE(scores.rt.Has());
  EXPECT_EQ(scores.rt.why, NoFigure::NoSpread);
  // The reason carries the same words as the error that an undefined r raises.
  EXPECT_EQ(ReasonOf(scores.rt.why).english, "Invalid floating point operation");
}

TEST(StandardScores, RtIsTheCorrelationOfTheTValues) {
  // SE norms SD 5, FE SD 10: T-values 40, 50, 60, 45, 55, 50 and 45, 50, 55, 40, 60, 50;
  // their deviations' products 200, squares 250 and 250: r = 0.8.
  NormGroup group = GroupOf(NormsOf(5.0, 0.84), NormsOf(10.0, 0.84));
  // T is 50 + 10·(sum - 25)/SD: an SE sum of 20 gives 50 - 10 = 40, while the same FE sum with SD
  // 10 gives 45.
  const StandardScores scores = StandardScoresOf(SumsOf({20, 25, 30, 22.5, 27.5, 25}),
                                                 SumsOf({20, 25, 30, 15, 35, 25}), group, 95.0);
  ASSERT_TRUE(scores.rt.Has());
  EXPECT_DOUBLE_EQ(*scores.rt.value, 0.8);
}

TEST(StandardScores, AFigureLackingTwoThingsNamesTheSumFirst) {
  // SE lacks both spread and reliability, FE only reliability. With one FE sum removed below, the
  // figures show the order of precedence: missing sum, then SD 0, then missing reliability.
  const NormGroup group = GroupOf(NormsOf(0.0, std::nullopt), NormsOf(5.0, std::nullopt));
  JudgedSums fe = SumsOf({25, 25, 25, 25, 25, 25});
  // The value 25 stays in sums[2]; the flag alone decides that there is no sum.
  fe.hasSum[2] = false;
  const StandardScores scores = StandardScoresOf(SumsOf({25, 25, 25, 25, 25, 25}), fe, group, 95.0);
  EXPECT_EQ(scores.differences[2].diff.why, NoFigure::NoSum);
  EXPECT_EQ(scores.differences[2].critical.why, NoFigure::NoSum) << "of no difference";
  EXPECT_EQ(scores.differences[2].significantWhy, NoFigure::NoSum);
  // SE has neither spread nor reliability here, and the SD is the reason named.
  EXPECT_EQ(scores.differences[1].critical.why, NoFigure::ZeroSd);
  EXPECT_EQ(scores.differences[1].significantWhy, NoFigure::ZeroSd);
  EXPECT_EQ(scores.fe[1].ciLow.why, NoFigure::NoReliability);
  EXPECT_EQ(scores.fe[2].ciLow.why, NoFigure::NoSum);
  // The SE T-values are missing because of the SD and one FE T-value because of its sum; r_t
  // reports the SD.
  EXPECT_EQ(scores.rt.why, NoFigure::ZeroSd);
}

// Two figures alike to the bit, or both absent for the same reason.
void ExpectSameFigure(const NormFigure& found, const NormFigure& expected,
                      const std::string& what) {
  EXPECT_EQ(found.why, expected.why) << what;
  ASSERT_EQ(found.Has(), expected.Has()) << what;
  if (expected.Has()) {
    // Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal, and it lets two NaNs
    // with the same bits match.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*found.value),
              std::bit_cast<std::uint64_t>(*expected.value))
        << what << ": " << *found.value << " against " << *expected.value;
  }
}

void ExpectSameScores(const StandardScores& found, const StandardScores& expected,
                      const std::string& what) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // The tuples hold pointers, so both assessments go through one loop body without copying their
    // standings.
    for (const auto& [sheet, foundSheet, expectedSheet] :
         {std::tuple{"SE", &found.se, &expected.se}, std::tuple{"FE", &found.fe, &expected.fe}}) {
      const ScaleStanding& a = (*foundSheet)[scale];
      const ScaleStanding& b = (*expectedSheet)[scale];
      const std::string where = what + " " + sheet + " " + std::to_string(scale);
      ExpectSameFigure(a.t, b.t, where + " T");
      ExpectSameFigure(a.pr, b.pr, where + " PR");
      ExpectSameFigure(a.sem, b.sem, where + " SEM");
      ExpectSameFigure(a.ciLow, b.ciLow, where + " CI low");
      ExpectSameFigure(a.ciHigh, b.ciHigh, where + " CI high");
      EXPECT_EQ(a.prFrom, b.prFrom) << where;
      EXPECT_EQ(a.raters, b.raters) << where;
    }
    const ScaleDifference& a = found.differences[scale];
    const ScaleDifference& b = expected.differences[scale];
    const std::string where = what + " difference " + std::to_string(scale);
    ExpectSameFigure(a.diff, b.diff, where);
    ExpectSameFigure(a.critical, b.critical, where + " critical");
    EXPECT_EQ(a.significant, b.significant) << where;
    EXPECT_EQ(a.significantWhy, b.significantWhy) << where;
  }
  ExpectSameFigure(found.rt, expected.rt, what + " r_t");
}

// The standings of whole sums worked out once for a run are the very figures each person's
// own would be, for every kind of scale and sum: whole sums, sums between them, none, 0, beyond
// the most a scale can have, the mean of several raters; and none at another level.
TEST(StandardScores, WholeSumStandingsGiveTheFiguresToTheBit) {
  NormGroup group;
  // One kind of norms per scale, so the list must hold at least kScaleCount entries. FE takes them
  // in reverse: scale 1 has the first kind in SE and the last in FE, which pairs different kinds
  // within a difference.
  const std::vector<ScaleNorms> kinds{NormsOf(5.0, 0.84, kSample), NormsOf(4.3, 0.7),
                                      NormsOf(0.0, 0.8),           NormsOf(5.0, std::nullopt),
                                      NormsOf(3.1, 0.0, kSample),  NormsOf(6.7, 0.91)};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    group.se[scale] = kinds[static_cast<std::size_t>(scale - 1)];
    group.fe[scale] = kinds[static_cast<std::size_t>(kScaleCount - scale)];
  }
  const WholeSumStandings known(group, 95.0);
  // A table for 90 % has a smaller z and so narrower intervals. Handed to a calculation at 95 %,
  // it must leave the result unchanged.
  const WholeSumStandings otherLevel(group, 90.0);
  const std::vector<double> sums{0.0,  1.0,   6.0,   20.0,  25.0,           30.0, 24.5,
                                 31.0, 144.0, 145.0, 200.0, 1.0 / 3.0 + 20, -3.0, 12.0};
  for (std::size_t first = 0; first < sums.size(); ++first) {
    for (const int raters : {1, 3}) {
      JudgedSums se;
      JudgedSums fe;
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        // The start moves through the 14 sums, so over the outer loop each scale is handed each of
        // them. FE advances by two per scale where SE advances by one, which gives the two
        // assessments different sums.
        se.sums[scale] = sums[(first + static_cast<std::size_t>(scale)) % sums.size()];
        fe.sums[scale] = sums[(first + 2 * static_cast<std::size_t>(scale)) % sums.size()];
        // Both assessments lack the same scales: from start 0 that is scale 5, from start 1 scale
        // 4.
        se.hasSum[scale] = fe.hasSum[scale] = (first + static_cast<std::size_t>(scale)) % 5 != 0;
        se.raters[scale] = 1;
        // Only the even FE scales take the larger count, so one person mixes both kinds. With
        // three raters the error is divided by √3, and an interval worked out for a single sheet
        // would be too wide.
        fe.raters[scale] = scale % 2 == 0 ? raters : 1;
      }
      const std::string what =
          "from sum " + std::to_string(first) + ", raters " + std::to_string(raters);
      // Worked out without a table, this is the reference for both calls below.
      const StandardScores expected = StandardScoresOf(se, fe, group, 95.0);
      ExpectSameScores(StandardScoresOf(se, fe, group, 95.0, &known), expected, what);
      ExpectSameScores(StandardScoresOf(se, fe, group, 95.0, &otherLevel), expected,
                       what + ", known at 90 %");
    }
  }
  // Asks the table directly for the whole sums 1 to 144, each of which must have an entry. The
  // comparison above could not show a missing one, since its figures would be right either way.
  for (int sum = 1; sum <= 144; ++sum) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleStanding* standing = known.Find(Assessment::FE, scale, sum);
      ASSERT_NE(standing, nullptr) << sum;
      // No rater count is passed, so the entry is compared with StandingOf at its default.
      const ScaleStanding expected = StandingOf(sum, group.fe[scale], kZ);
      ExpectSameFigure(standing->t, expected.t, "FE T of " + std::to_string(sum));
      ExpectSameFigure(standing->pr, expected.pr, "FE PR of " + std::to_string(sum));
      ExpectSameFigure(standing->ciHigh, expected.ciHigh, "FE CI of " + std::to_string(sum));
    }
  }
  // Sums without an entry return null: both zeros, fractions, 145 and NaN. NaN must be turned away
  // before any conversion to an integer index, because that conversion is undefined in C++.
  for (const double sum : {0.0, -0.0, 0.5, 24.5, 145.0, std::nan("")}) {
    EXPECT_EQ(known.Find(Assessment::SE, 1, sum), nullptr) << sum;
  }
}

}  // namespace
