#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "groups/group_tally.h"
#include "groups/person_scoring.h"
#include "inputs/form_join.h"
#include "support/answer_sets.h"
#include "tables/answer_table.h"

// Each person scored in one place, whatever the input, and counted in one tally: what a person
// comes to decides every program's output alike, so the cases here are the decisions, not the
// arithmetic (which the model's tests check).
namespace {

AnswerValues Values(const std::array<int, 36>& answers) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    values[item] = answers[static_cast<std::size_t>(item - 1)];
  }
  return values;
}

Person APerson(std::string_view source) {
  Person person;
  person.source = source;
  person.seValues = Values(kExampleSEAnswers);
  person.feValues = Values(kExampleFEAnswers);
  return person;
}

// A person with `counted` raters of perspective 0 and `withheld` raters of perspective 1.
RatedPerson ARatedPerson(std::string_view source, int counted, int withheld) {
  RatedPerson person;
  person.source = source;
  person.self = Values(kExampleSEAnswers);
  for (int rater = 0; rater < counted + withheld; ++rater) {
    person.ratings.push_back({Values(kExampleFEAnswers), rater < counted ? 0 : 1});
  }
  return person;
}

// Perspective 0 is shown from 1 rater, perspective 1 needs 3; "all others" needs 2.
InputOptions RaterOptions() {
  InputOptions options;
  options.raters = true;
  options.minRaters = 2;
  options.perspectiveMinimums = {{"Kolleg/in", 1}, {"Vorgesetzte/r", 3}};
  return options;
}

const std::vector<std::string> kPerspectives{"Kolleg/in", "Vorgesetzte/r"};
// Zero thresholds: every sum lands in the top band, and nothing stops.
const RunNorms kNoNorms{};

PersonRead ReadOf(const Person& person) {
  return {.person = &person, .rated = nullptr, .perspectives = nullptr};
}

PersonRead ReadOf(const RatedPerson& person) {
  return {.person = nullptr, .rated = &person, .perspectives = &kPerspectives};
}

TEST(ScorePerson, ScoresEachKindOfInputByItsRules) {
  const Person person = APerson("P1");
  InputOptions plain;
  EXPECT_NE(ScorePerson(plain, &kNoNorms, ReadOf(person)).Plain(), nullptr);
  InputOptions prorating;
  prorating.reading.missing = MissingRule::Prorate;
  EXPECT_NE(ScorePerson(prorating, &kNoNorms, ReadOf(person)).Prorated(), nullptr);
  const RatedPerson rated = ARatedPerson("P1", 2, 0);
  const ScoredPerson scored = ScorePerson(RaterOptions(), &kNoNorms, ReadOf(rated));
  ASSERT_NE(scored.Rated(), nullptr);
  EXPECT_TRUE(scored.Counts());
}

// A run that makes norms reads none: it gets the sums (and with several raters who counts),
// and no band, r or agreement it could not compute.
TEST(ScorePerson, WithoutNormsWorksOutTheSumsAlone) {
  Person person = APerson("P1");
  const ScoredPerson plain = ScorePerson({}, nullptr, ReadOf(person));
  ASSERT_NE(plain.Plain(), nullptr);
  EXPECT_EQ(plain.Plain()->seSums, ScaleSumsOf(person.seValues));
  EXPECT_EQ(plain.Plain()->feSums, ScaleSumsOf(person.feValues));
  EXPECT_FALSE(plain.Plain()->correlation);
  EXPECT_TRUE(plain.Counts());
  InputOptions prorating;
  prorating.reading.missing = MissingRule::Prorate;
  person.feValues[2] = kUnanswered;
  const ScoredPerson prorated = ScorePerson(prorating, nullptr, ReadOf(person));
  ASSERT_NE(prorated.Prorated(), nullptr);
  EXPECT_EQ(prorated.Prorated()->fe.sums, ProratedSumsOf(person.feValues, 1).sums);
  EXPECT_TRUE(prorated.Prorated()->Prorated());
  const RatedPerson rated = ARatedPerson("P1", 1, 0);
  EXPECT_EQ(ScorePerson(RaterOptions(), nullptr, ReadOf(rated)).leftOut,
            "only 1 rater counted, fewer than 2");
}

struct LeftOutCase {
  std::string name;
  std::string message;
  Reason kind;
};

void PrintTo(const LeftOutCase& leftOut, std::ostream* out) {
  *out << leftOut.name;
}

class LeftOutTest : public testing::TestWithParam<LeftOutCase> {};

// A person who cannot be read is said as the reader said it, of the kind the reader named, so
// that the same fault in many rows counts once.
TEST_P(LeftOutTest, SaysWhyAndOfWhichKind) {
  Person person = APerson("P7");
  person.error = GetParam().message;
  person.reason = GetParam().kind;
  const ScoredPerson scored = ScorePerson({}, &kNoNorms, ReadOf(person));
  EXPECT_FALSE(scored.Counts());
  EXPECT_EQ(scored.leftOut, GetParam().message);
  EXPECT_EQ(scored.leftOutKind, GetParam().kind);
  EXPECT_EQ(scored.Plain(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LeftOutTest,
    testing::Values(LeftOutCase{"AnswerOfARow", "line 5, SE8 (\"se_08\"): no answer",
                                kNoAnswerReason},
                    LeftOutCase{"QuotedIdFirst", "\"P7\" has no external assessment",
                                kNoExternalAssessmentReason},
                    LeftOutCase{"BadValueOfARow", "line 9, FE2 (\"FE2\"): \"7\" is not an answer",
                                kBadAnswerReason}),
    [](const testing::TestParamInfo<LeftOutCase>& info) { return info.param.name; });

// Too few raters: the self-assessment is still scored (tiral-score writes its sums), but the
// person counts in no figure of the group; every front end says it in the same words.
TEST(ScorePerson, TooFewRatersKeepTheSelfAssessmentAndLeaveThePersonOut) {
  const RatedPerson rated = ARatedPerson("P2", 1, 2);
  const ScoredPerson scored = ScorePerson(RaterOptions(), &kNoNorms, ReadOf(rated));
  ASSERT_NE(scored.Rated(), nullptr);
  EXPECT_FALSE(scored.Rated()->allOthers);
  EXPECT_EQ(scored.leftOut, "only 1 rater counted, fewer than 2");
  EXPECT_EQ(scored.leftOutKind,
            (Reason{"fewer than 2 raters counted", "weniger als 2 Beurteilungen gez\u00e4hlt"}));
}

// A threshold that is not a number stops one person, not the run.
TEST(ScorePerson, AThresholdThatIsNoNumberLeavesOnlyThatPersonOut) {
  NormTables tables;
  tables.se[1][1] = std::numeric_limits<double>::quiet_NaN();  // the first band's threshold
  const RunNorms norms(tables);
  const Person person = APerson("P3");
  const ScoredPerson plain = ScorePerson({}, &norms, ReadOf(person));
  EXPECT_EQ(plain.leftOut, kInvalidFloatingPointOperation);
  EXPECT_EQ(plain.leftOutKind.german, "Band nach der Normtabelle nicht bestimmbar");
  EXPECT_EQ(plain.Plain(), nullptr);
  const RatedPerson rated = ARatedPerson("P3", 2, 0);
  EXPECT_EQ(ScorePerson(RaterOptions(), &norms, ReadOf(rated)).leftOut,
            kInvalidFloatingPointOperation);
}

TEST(GroupTally, CountsThoseLeftOutByKindWithTheFirstOfEach) {
  GroupTally tally({.summary = true, .items = true, .norms = true});
  struct Read {
    std::string source;
    std::string error;
    Reason reason;
  };
  const std::vector<Read> persons{{"P1", "", {}},
                                  {"P2", "line 3, SE1 (\"SE1\"): no answer", kNoAnswerReason},
                                  {"P3", "", {}},
                                  {"P4", "line 9, FE4 (\"FE4\"): no answer", kNoAnswerReason},
                                  {"P5", "\"P5\" has no self-assessment", kNoSelfAssessmentReason}};
  for (const auto& [source, error, reason] : persons) {
    Person person = APerson(source);
    person.error = error;
    person.reason = reason;
    tally.Add(ReadOf(person), ScorePerson({}, &kNoNorms, ReadOf(person)));
  }
  EXPECT_EQ(tally.Scored(), 2U);
  EXPECT_EQ(tally.LeftOut(), 3U);
  ASSERT_EQ(tally.Reasons().size(), 2U);
  EXPECT_EQ(tally.Reasons()[0].reason, kNoAnswerReason);
  EXPECT_EQ(tally.Reasons()[0].count, 2U);
  EXPECT_EQ(tally.Reasons()[0].firstSource, "P2");
  EXPECT_EQ(tally.Reasons()[1].reason, kNoSelfAssessmentReason);
  EXPECT_EQ(tally.Reasons()[1].firstSource, "P5");
  EXPECT_EQ(tally.Summary()->Figures().seSums[1].count, 2U);
  EXPECT_EQ(tally.Items()->Figures().front().count, 2U);
  EXPECT_EQ(tally.Norms()->FewestSums(), 2U);
}

// Only the raters of shown perspectives are counted: in the FE item analysis and in the FE norms
// (which describe single ratings); a person left out for too few counts in nothing but the
// ratings that could not be read.
TEST(GroupTally, CountsTheShownRatersOnly) {
  GroupTally tally({.summary = true, .items = true, .norms = true});
  const RatedPerson shown = ARatedPerson("P1", 2, 2);
  tally.Add(ReadOf(shown), ScorePerson(RaterOptions(), &kNoNorms, ReadOf(shown)));
  RatedPerson tooFew = ARatedPerson("P2", 1, 0);
  UnreadRating& unread = tooFew.unread.emplace_back();
  unread.line = 7;
  unread.reason = "line 7, FE3 (\"FE3\"): no answer";
  tally.Add(ReadOf(tooFew), ScorePerson(RaterOptions(), &kNoNorms, ReadOf(tooFew)));
  EXPECT_EQ(tally.Scored(), 1U);
  EXPECT_EQ(tally.LeftOut(), 1U);
  EXPECT_EQ(tally.UnreadRatings(), 1U);
  const ItemAnalysisFigures items = tally.Items()->Figures();
  EXPECT_EQ(items.front().count, 1U);  // SE scale 1: the one person who counts
  EXPECT_EQ(items.back().count, 2U);   // FE scale 6: that person's two shown raters
  EXPECT_EQ(tally.Summary()->Figures().feSums[1].count, 1U);
}

TEST(GroupTally, CountsProratedProfilesAndIncompleteSheets) {
  InputOptions prorating;
  prorating.reading.missing = MissingRule::Prorate;
  GroupTally tally({.summary = false, .items = true, .norms = false});
  Person gap = APerson("P1");
  gap.seValues[1] = kUnanswered;
  Person full = APerson("P2");
  for (const Person* person : {&gap, &full}) {
    tally.Add(ReadOf(*person), ScorePerson(prorating, &kNoNorms, ReadOf(*person)));
  }
  EXPECT_EQ(tally.Scored(), 2U);
  EXPECT_EQ(tally.ProratedProfiles(), 1U);
  EXPECT_EQ(tally.WithoutAllSums(), 0U);
  EXPECT_EQ(tally.IncompleteSheets(), 1U);
  EXPECT_EQ(tally.Summary(), nullptr);
}

}  // namespace
