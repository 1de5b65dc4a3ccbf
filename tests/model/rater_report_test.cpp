#include "model/rater_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "model/chart_place.h"
#include "model/norm_table.h"
#include "model/one_based_array.h"
#include "model/scoring.h"
#include "support/answer_sets.h"

// What the printed profile of a person with several raters says: the others as a group and by
// perspective, one decimal, and what was withheld.
namespace {

AnswerValues All(int value) {
  AnswerValues values;
  values.items.fill(value);
  return values;
}

class RaterReportTest : public testing::Test {
 protected:
  ProfileReport Report(const std::vector<Rating>& ratings, const std::vector<int>& minimums,
                       const std::vector<std::string>& names, const AnswerValues& self = All(3),
                       std::vector<UnusedRating> unused = {}, int maxMissing = -1) {
    const RaterRules rules{.minimums = minimums,
                           .generalMinimum = 3,
                           .pool = -1,
                           .prorate = maxMissing >= 0,
                           .maxMissing = maxMissing < 0 ? 0 : maxMissing};
    const RatedScore score = ScoreRatedPerson(self, ratings, rules, {}, {});
    ReportLabels labels;
    labels.scales[1] = "Kontakt";
    RaterReportBasis basis{
        .perspectives = &names, .unused = std::move(unused), .maxMissing = {}, .generalMinimum = 3};
    if (maxMissing >= 0) {
      basis.maxMissing = maxMissing;
    }
    return BuildRaterReport(self, score, basis, {}, {}, labels, {}, ',', "heute");
  }
};

// A supervisor (1), three colleagues and two staff (withheld): the others are the four counted.
TEST_F(RaterReportTest, SaysWhoRatedAndWhatWasWithheld) {
  const ProfileReport report =
      Report({{All(4), 0}, {All(3), 1}, {All(2), 2}, {All(3), 1}, {All(1), 2}, {All(4), 1}},
             {1, 3, 3}, {"Vorgesetzte/r", "Kolleg/in", "Mitarbeiter/in"});
  ASSERT_TRUE(report.raters.has_value());
  const ReportRaters& raters = *report.raters;
  EXPECT_EQ(raters.counted, 4);
  EXPECT_EQ(PerspectivesLineOf(raters),
            "Fremdeinsch\u00e4tzung: Mittel aus 4 Beurteilungen (Vorgesetzte/r 1, Kolleg/in 3); "
            "nicht gezeigt: Mitarbeiter/in (2 Beurteilungen, mindestens 3 n\u00f6tig)");
  // Scale 1 has ten items: the others' sums 40, 30, 30, 40 make 35.
  EXPECT_EQ(raters.scales[1].othersMean, "35,0");
  EXPECT_EQ(raters.scales[1].range, "30\u201340");
  EXPECT_EQ(raters.scales[1].perspectiveMeans, (std::vector<std::string>{"40,0", "33,3"}));
  EXPECT_EQ(raters.items[1].othersMean, "3,5");
  EXPECT_EQ(raters.items[1].gap, ItemGap::None);
  // Each item's answers 4, 3, 3, 4 vary by 1/3: rwg = J·11/15 / (J·11/15 + 4/15), 55/57 for the
  // ten items of scale 1, 121/125 for the eleven of scale 5.
  EXPECT_EQ(raters.scales[1].rwg, "0,96");
  EXPECT_EQ(raters.scales[5].rwg, "0,97");
  EXPECT_EQ(raters.rwgNote,
            "rwg (0 bis 1): Einigkeit aller anderen, ab 0,70 stimmen sie weitgehend \u00fcberein.");
  EXPECT_EQ(report.scales[1].seSum, "30");
  EXPECT_EQ(report.scales[1].name, "Kontakt");
  EXPECT_EQ(report.correlation, "1.00");
  EXPECT_EQ(report.agreement, "50");
  EXPECT_EQ(GapSummaryOf(report),
            "Eine Stufe oder mehr vom Mittel der anderen entfernt: 0 von 36 Items.");
}

// Every rater answers "Trifft zu" throughout and the self-assessment has six equal sums: r has
// no value by the self's sums, r_means none by the others' means, each note naming its sheet.
TEST_F(RaterReportTest, UndefinedCorrelationsNameTheSheetWithoutSpread) {
  AnswerValues self;
  for (int item = 1; item <= kItemCount; ++item) {
    self[item] = kEqualScaleSums[static_cast<std::size_t>(item - 1)];
  }
  const std::vector<Rating> ratings{{All(3), 0}, {All(3), 0}, {All(3), 0}};
  const ProfileReport report = Report(ratings, {3}, {""}, self);
  EXPECT_EQ(report.correlation, "\u2013");
  EXPECT_EQ(report.correlationNote,
            "nicht berechenbar: die sechs Skalensummen der Selbsteinsch\u00e4tzung sind gleich");
  EXPECT_EQ(report.meansCorrelation, "\u2013");
  EXPECT_EQ(report.meansCorrelationNote,
            "nicht berechenbar: die sechs Skalenmittel der Fremdeinsch\u00e4tzung sind gleich");
}

// The chart's places of the others' mean, of the lowest and highest rater and of each
// perspective: over the scale's range without norms. Scale 1 runs from 10 to 40.
TEST_F(RaterReportTest, ChartPlacesTheMeansAndTheRange) {
  const ProfileReport report = Report({{All(4), 0}, {All(3), 1}, {All(2), 1}, {All(3), 1}}, {1, 3},
                                      {"Vorgesetzte/r", "Kolleg/in"});
  ASSERT_TRUE(report.chartWithoutNorms);
  const ReportRaterScale& row = report.raters->scales[1];
  EXPECT_EQ(report.scales[1].fePlace, PlaceInRange(1, 30.0));
  EXPECT_EQ(row.lowestPlace, PlaceInRange(1, 20.0));
  EXPECT_EQ(row.highestPlace, PlaceInRange(1, 40.0));
  ASSERT_EQ(row.perspectivePlaces.size(), 2U);
  EXPECT_EQ(row.perspectivePlaces[0], PlaceInRange(1, 40.0));
  // The colleagues' 30, 20 and 30 make 80/3.
  EXPECT_DOUBLE_EQ(row.perspectivePlaces[1].across, (80.0 / 3.0 - 10.0) / 30.0);
}

// Raters without a perspective column are "all others" and nothing besides.
TEST_F(RaterReportTest, UnnamedPerspectiveIsNoColumn) {
  const ProfileReport report = Report({{All(4), 0}, {All(4), 0}, {All(1), 0}}, {3}, {""});
  const ReportRaters& raters = *report.raters;
  EXPECT_TRUE(raters.perspectives.empty());
  EXPECT_TRUE(raters.scales[1].perspectiveMeans.empty());
  EXPECT_EQ(PerspectivesLineOf(raters), "Fremdeinsch\u00e4tzung: Mittel aus 3 Beurteilungen");
  EXPECT_EQ(raters.items[2].othersMean, "3,0");
  const ProfileReport higher = Report({{All(2), 0}, {All(2), 0}, {All(1), 0}}, {3}, {""});
  EXPECT_EQ(higher.raters->items[2].gap, ItemGap::SelfHigher);
  EXPECT_EQ(GapSummaryOf(higher),
            "Eine Stufe oder mehr vom Mittel der anderen entfernt: 36 von 36 Items (Selbstbild "
            "h\u00f6her: 36, Fremdbild h\u00f6her: 0); markiert in der Tabelle \u201EItems im "
            "Vergleich\u201C ab Seite 2.");
}

// The trial's participant who skipped item 13 (of scales 2 and 5) among four colleagues, one of
// whom skipped item 13 too: both sums are prorated, the item's mean rests on the three who
// answered, and the report says which sums are prorated and the n behind each scale.
TEST_F(RaterReportTest, SaysWhatAProratedProfileRestsOn) {
  AnswerValues self = All(3);
  self[13] = kUnanswered;
  AnswerValues skipped = All(4);
  skipped[13] = kUnanswered;
  const ProfileReport report = Report({{All(4), 0}, {skipped, 0}, {All(3), 0}, {All(1), 0}}, {3},
                                      {"Kolleg/in"}, self, {}, 1);
  const ReportRaters& raters = *report.raters;
  EXPECT_EQ(report.scales[2].seSum, "30*");  // 27 of 9 items, times 10
  EXPECT_EQ(report.scales[2].seNote, "");
  EXPECT_TRUE(raters.starredMeans);
  EXPECT_EQ(raters.scales[2].othersNote, "1 Summe hochgerechnet");
  EXPECT_EQ(raters.scales[2].othersRaters, "4");
  EXPECT_EQ(raters.scales[1].othersNote, "");
  EXPECT_EQ(raters.scales[5].othersNote, "1 Summe hochgerechnet");
  EXPECT_EQ(raters.items[13].othersMean, "2,7");  // (4 + 3 + 1) / 3
  EXPECT_EQ(raters.items[12].othersMean, "3,0");
  EXPECT_EQ(report.items[13].seValue, kUnanswered);
  ASSERT_TRUE(report.proratedUpTo.has_value());
  EXPECT_EQ(*report.proratedUpTo, 1);
  EXPECT_EQ(report.agreement, "25");  // 35 equal pairs of 140: item 13 is compared nowhere
}

// With three colleagues, one of whom skipped item 13, item 13 has no mean to show (2 < 3), and
// with no gap allowed scale 2 neither; r then needs all twelve sums.
TEST_F(RaterReportTest, AFigureWithTooFewRatersIsADash) {
  AnswerValues skipped = All(4);
  skipped[13] = kUnanswered;
  const ProfileReport report =
      Report({{All(4), 0}, {skipped, 0}, {All(2), 0}}, {3}, {"Kolleg/in"}, All(3), {}, 0);
  const ReportRaters& raters = *report.raters;
  EXPECT_EQ(raters.items[13].othersMean, "\u2013");
  EXPECT_EQ(raters.items[13].perspectiveMeans, (std::vector<std::string>{"\u2013"}));
  EXPECT_EQ(raters.scales[2].othersMean, "\u2013");
  EXPECT_EQ(raters.scales[2].range, "\u2013");
  EXPECT_EQ(raters.scales[2].othersNote, "zu wenige Summen, mindestens 3");
  EXPECT_EQ(raters.scales[2].othersRaters, "\u2013");
  EXPECT_EQ(raters.scales[2].perspectiveBands, (std::vector<int>{0}));
  EXPECT_TRUE(raters.dashedMeans);
  // The rule is quoted: a counted rater's sum is missing for it.
  ASSERT_TRUE(report.proratedUpTo.has_value());
  EXPECT_EQ(*report.proratedUpTo, 0);
  EXPECT_EQ(report.correlation, "\u2013");
  EXPECT_EQ(report.correlationNote,
            "nicht berechenbar: nicht alle zw\u00f6lf Skalen haben eine Summe");
}

// How much the raters agree, in the scales' table and the note under it, worked out by hand:
// s̄² the mean over the scale's items answered by two raters or more of their variance,
// σ²E = 1.25.
struct RwgCase {
  std::string name;
  std::vector<Rating> ratings;
  int generalMinimum;
  int maxMissing;  // negative: no prorating
  OneBasedArray<std::string, kScaleCount> rwg;
  std::string note;
};

void PrintTo(const RwgCase& rwgCase, std::ostream* out) {
  *out << rwgCase.name;
}

// The items of scale 4 (29..36) unanswered.
AnswerValues WithoutScale4(int value) {
  AnswerValues values = All(value);
  for (int item = 29; item <= kItemCount; ++item) {
    values[item] = kUnanswered;
  }
  return values;
}

// One answer on every item but 1 and 4 taking turns: variance 9/2, far above σ²E.
AnswerValues Alternating(int first) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    values[item] = item % 2 == first % 2 ? 1 : 4;
  }
  return values;
}

const std::string kRwgAid =
    "rwg (0 bis 1): Einigkeit aller anderen, ab 0.70 stimmen sie weitgehend \u00fcberein.";
const std::string kRwgDash = "rwg \u2013: kein Item mit zwei Antworten.";
const std::string kNone = "\u2013";

class RwgTest : public testing::TestWithParam<RwgCase> {};

TEST_P(RwgTest, ShowsEachScalesAgreementAndHowToReadIt) {
  const RwgCase& worked = GetParam();
  const std::vector<std::string> names{"Kolleg/in"};
  const RaterRules rules{.minimums = {1},
                         .generalMinimum = worked.generalMinimum,
                         .pool = -1,
                         .prorate = worked.maxMissing >= 0,
                         .maxMissing = std::max(worked.maxMissing, 0)};
  const RatedScore score = ScoreRatedPerson(All(3), worked.ratings, rules, {}, {});
  RaterReportBasis basis{.perspectives = &names,
                         .unused = {},
                         .maxMissing = {},
                         .generalMinimum = worked.generalMinimum};
  if (worked.maxMissing >= 0) {
    basis.maxMissing = worked.maxMissing;
  }
  const ProfileReport report = BuildRaterReport(All(3), score, basis, {}, {}, {}, {}, '.', "heute");
  ASSERT_TRUE(report.raters.has_value());
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    EXPECT_EQ(report.raters->scales[scale].rwg, worked.rwg[scale]) << "scale " << scale;
  }
  EXPECT_EQ(report.raters->rwgNote, worked.note);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedPersons, RwgTest,
    testing::Values(
        // One rater, shown as all others at a general minimum of 1: agreement needs two; with
        // no rwg to read, the note says only why there is none.
        RwgCase{
            "OneRater", {{All(4), 0}}, 1, -1, {kNone, kNone, kNone, kNone, kNone, kNone}, kRwgDash},
        // Three alike: s̄² = 0.
        RwgCase{"AllAlike",
                {{All(2), 0}, {All(2), 0}, {All(2), 0}},
                3,
                -1,
                {"1.00", "1.00", "1.00", "1.00", "1.00", "1.00"},
                kRwgAid},
        // 1 and 4 on each item: s̄² = 9/2 ≥ σ²E, truncated to 0.
        RwgCase{"AboveTheTruncation",
                {{Alternating(0), 0}, {Alternating(1), 0}},
                2,
                -1,
                {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                kRwgAid},
        // Two of three skip scale 4: its items have one answer each, and no mean, so scale 4
        // has no rwg while the others agree fully.
        RwgCase{"AScaleWithoutTwoAnswers",
                {{All(2), 0}, {WithoutScale4(2), 0}, {WithoutScale4(2), 0}},
                3,
                1,
                {"1.00", "1.00", "1.00", kNone, "1.00", "1.00"},
                kRwgAid + " " + kRwgDash}),
    [](const testing::TestParamInfo<RwgCase>& info) { return info.param.name; });

// The trial's "-9" from one rater, read without prorating: the rating is not used, and the
// report says so in German, naming the perspective only where it is shown.
TEST_F(RaterReportTest, SaysWhichRatingsCouldNotBeUsed) {
  const std::vector<UnusedRating> unused{
      {.fault = RatingFault::Unanswered, .item = 13, .perspective = "Kolleg/in"},
      {.fault = RatingFault::Unanswered, .item = 13, .perspective = "Kolleg/in"},
      {.fault = RatingFault::NotAnAnswer, .item = 4, .perspective = "Mitarbeiter/in"},
      {.fault = RatingFault::NoPerspective, .item = 0, .perspective = ""}};
  const ProfileReport report = Report({{All(4), 0}, {All(3), 0}, {All(2), 0}, {All(2), 1}}, {3, 3},
                                      {"Kolleg/in", "Mitarbeiter/in"}, All(3), unused);
  EXPECT_EQ(report.raters->unused,
            (std::vector<std::string>{
                "2 Beurteilungen nicht verwendet (Kolleg/in): keine Antwort bei Item 13",
                "1 Beurteilung nicht verwendet: keine g\u00fcltige Antwort bei Item 4",
                "1 Beurteilung nicht verwendet: keine Perspektive angegeben"}));
  const std::vector<std::string> notes = IncompletenessNotesOf(report);
  EXPECT_NE(std::find(notes.begin(), notes.end(), report.raters->unused[0]), notes.end());
  EXPECT_FALSE(report.proratedUpTo.has_value());
}

}  // namespace
