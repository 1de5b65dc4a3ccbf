/*
 * Scores pairs of answer sheets, builds the prorated report from the score and checks the texts
 * and numbers it shows. With complete answers the report has to match the ordinary one. With gaps
 * it has to show which sums are prorated, which are absent and which items are unanswered.
 */
#include "model/prorated_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/profile.h"
#include "model/profile_report.h"
#include "model/prorating.h"

namespace {

// Thresholds that put 20 in band 3 of every scale.
NormRows Norms() {
  NormRows norms{};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    norms[scale] = {10.0, 15.0, 20.0, 25.0, 20.0, 5.0};
  }
  return norms;
}

// Answers that differ from scale to scale, so that r is defined.
AnswerValues Answers(int shift) {
  AnswerValues values;
  for (int item = 1; item <= kItemCount; ++item) {
    // The remainder keeps values within 1 to 4. Shift 0 gives 4, 3, 2, 1 in turn and shift 1 gives
    // 1, 4, 3, 2, so the two sheets differ in every item.
    values[item] = (item * 7 + shift) % 4 + 1;
  }
  return values;
}

ReportLabels Labels() {
  ReportLabels labels;
  for (int item = 1; item <= kItemCount; ++item) {
    labels.items[item] = "Item " + std::to_string(item);
  }
  return labels;
}

// The limit goes to the scoring and to the report alike, so that the rule printed is the one
// applied. Both sheets share one set of norms, and the comma is the decimal sign.
ProfileReport Prorated(const AnswerValues& se, const AnswerValues& fe, int maxMissing) {
  const ProratedScore score = ScoreProrated(se, fe, Norms(), Norms(), maxMissing);
  return BuildProratedReport(se, fe, score, maxMissing, Norms(), Norms(), Labels(), {}, ',',
                             "heute");
}

TEST(ProratedReportTest, CompleteAnswersGiveTheOrdinaryReport) {
  const AnswerValues se = Answers(0);
  const AnswerValues fe = Answers(1);
  const ProfileReport prorated = Prorated(se, fe, 1);
  const ProfileReport ordinary =
      BuildProfileReport(ProfileOf(se, fe, Norms(), Norms()), Labels(), {}, ',', "heute");
  EXPECT_EQ(prorated.scales, ordinary.scales);
  EXPECT_EQ(prorated.items, ordinary.items);
  EXPECT_EQ(prorated.correlation, ordinary.correlation);
  EXPECT_EQ(prorated.agreement, ordinary.agreement);
  EXPECT_EQ(DifferenceSummaryOf(prorated), DifferenceSummaryOf(ordinary));
  // Without a gap nothing was prorated, so the report names no limit and carries no note.
  EXPECT_EQ(prorated.proratedUpTo, std::nullopt);
  EXPECT_EQ(IncompletenessNotesOf(prorated), std::vector<std::string>{});
}

TEST(ProratedReportTest, MarksProratedAndMissingSumsAndUnansweredItems) {
  AnswerValues se = Answers(0);
  AnswerValues fe = Answers(1);
  se[30] = kUnanswered;  // scale 4 only: 7 of 8 answered
  fe[1] = kUnanswered;   // scales 1 and 5
  fe[2] = kUnanswered;
  const ProfileReport report = Prorated(se, fe, 1);

  // The seven answered items of scale 4 sum to 17: 17 * 8 / 7 = 19.43 (band 3).
  const ReportScale& four = report.scales[4];
  EXPECT_EQ(four.seSum, "19,43");
  EXPECT_EQ(four.seBand, 3);
  EXPECT_EQ(four.seNote, "hochgerechnet: 1 Item fehlt");
  EXPECT_EQ(four.feNote, "");
  const ReportScale& one = report.scales[1];
  // Two gaps exceed the limit of 1: a dash stands for the sum and 0 for the band.
  EXPECT_EQ(one.feSum, "\u2013");
  EXPECT_EQ(one.feBand, 0);
  EXPECT_EQ(one.feNote, "keine Summe: 2 Items fehlen");
  EXPECT_EQ(report.scales[5].feNote, "keine Summe: 2 Items fehlen");

  // An answer on one sheet alone is not compared, so the item shows no difference. The summary
  // below leaves out items 1, 2 and 30 and speaks of 36 - 3 = 33.
  EXPECT_EQ(report.items[30].seValue, kUnanswered);
  EXPECT_EQ(report.items[30].DifferenceText(), "");
  EXPECT_EQ(report.items[30].Difference(), ItemDifference::None);
  EXPECT_EQ(report.correlation, "\u2013");
  EXPECT_EQ(report.correlationNote,
            "nicht berechenbar: nicht alle zw\u00f6lf Skalen haben eine Summe");
  EXPECT_TRUE(DifferenceSummaryOf(report).starts_with("Unterschiedlich beantwortet: "));
  EXPECT_NE(DifferenceSummaryOf(report).find(" von 33 Items"), std::string::npos);
  EXPECT_EQ(IncompletenessNotesOf(report),
            (std::vector<std::string>{"Ohne Antwort (Selbsteinsch\u00e4tzung): Item 30",
                                      "Ohne Antwort (Fremdeinsch\u00e4tzung): Items 1, 2",
                                      ProratingRuleText(1)}));
}

// Item 1 is the only FE answer and the one gap in SE, so no item has both. A percentage of 0 items
// has no value.
TEST(ProratedReportTest, NoItemAnsweredInBothLeavesTheAgreementADash) {
  AnswerValues se = Answers(0);
  AnswerValues fe{};
  fe[1] = 3;
  se[1] = kUnanswered;
  const ProfileReport report = Prorated(se, fe, 1);
  EXPECT_EQ(report.agreement, "\u2013");
  EXPECT_EQ(DifferenceSummaryOf(report), "Unterschiedlich beantwortet: 0 von 0 Items.");
}

// One item takes the singular and two the plural; a limit of 0 has a sentence of its own.
TEST(ProratedReportTest, RuleNamesTheLimit) {
  EXPECT_NE(ProratingRuleText(1).find("h\u00f6chstens 1 Item ohne Antwort"), std::string::npos);
  EXPECT_NE(ProratingRuleText(2).find("h\u00f6chstens 2 Items ohne Antwort"), std::string::npos);
  EXPECT_EQ(ProratingRuleText(0),
            "Nicht hochgerechnet: eine Skala mit einem Item ohne Antwort bleibt ohne Summe und "
            "Band.");
}

}  // namespace
