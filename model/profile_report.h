#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/answer_source.h"
#include "model/assessment.h"
#include "model/chart_place.h"
#include "model/one_based_array.h"
#include "model/profile.h"
#include "model/rater_scores.h"
#include "model/report_heading.h"
#include "model/report_standards.h"
#include "model/scoring.h"
#include "model/tables.h"

// What the printed profile says, as plain data; how it looks is the painter's business.
//
// Page 1: when the profile is incomplete, a note that says where; then the chart of the six
// scales across the bands, the table of the scales and the comparison of the two assessments.
// The items follow from kFirstItemPage on, as many pages as their wordings need; where page 1
// cannot hold the rest, it goes on over the next page, and the items follow after it.

inline constexpr int kFirstItemPage = 2;
inline constexpr std::string_view kItemTableTitle = "Items im Vergleich";

// One scale of the printed profile.
struct ReportScale {
  std::string name;
  // As printed: a whole sum, a prorated one with at most two decimals, a dash for none.
  std::string seSum;
  std::string feSum;
  // 1..5; 0 leaves the band unmarked.
  int seBand = 0;
  int feBand = 0;
  // Where each sum stands in the chart; only where it has a band.
  ChartPlace sePlace;
  ChartPlace fePlace;
  // Why a sum is prorated or missing ("hochgerechnet: 1 Item fehlt"); empty for a scale
  // answered in full.
  std::string seNote;
  std::string feNote;
  // Mean and standard deviation of the norm each sum was placed with, as the norm page shows
  // them.
  std::string seMean;
  std::string seDeviation;
  std::string feMean;
  std::string feDeviation;

  bool operator==(const ReportScale&) const = default;
};

struct ReportItem {
  std::string wording;
  // kUnanswered where the assessment has no answer to the item.
  std::int32_t seValue = 0;
  std::int32_t feValue = 0;

  bool Compared() const { return seValue != kUnanswered && feValue != kUnanswered; }
  // The same rule that tints the window's per-item table; none where an answer is missing.
  ItemDifference Difference() const {
    return Compared() ? DifferenceOf(seValue, feValue) : ItemDifference::None;
  }
  // SE minus FE with its sign, a typographic minus for a negative one; empty for equal answers
  // and where an answer is missing.
  std::string DifferenceText() const;

  bool operator==(const ReportItem&) const = default;
};

// What keeps one sheet's part of the profile from being a finished one.
struct ReportSheetGaps {
  // In order. They had no answer mark and were scored with the value they kept.
  std::vector<int> unansweredItems;
  // Every band threshold of the sheet's norm table was 0: the bands were placed without norms,
  // as before any norm file was read.
  bool withoutNorms = false;
};

// Where the profile comes from: its answers (a profile file, a person's rows of tables) and the
// norm file's name; nothing where it comes from none.
struct ReportSources {
  std::optional<AnswerSource> answers;
  std::optional<std::string> normFile;
};

// What the printed profile of a person with several raters shows beside the self-assessment:
// "all others" (the others' mean, in ReportScale's fe figures by band) and each shown
// perspective; means with one decimal.
struct ReportPerspective {
  std::string name;
  int raters = 0;
  // Its place in the run's order of perspectives, which gives its mark and colour.
  int place = 0;
};

struct ReportRaterScale {
  // A dash where the scale's mean is not shown.
  std::string othersMean;
  // The raters behind the others' mean, and what the mean rests on: "1 Summe hochgerechnet",
  // or why it is not shown; empty when every counted rater has a whole sum.
  std::string othersRaters;
  std::string othersNote;
  // The bands of the lowest and the highest rater's sum, for the range in the chart, and the
  // sums themselves ("24–31").
  int lowestBand = 0;
  int highestBand = 0;
  ChartPlace lowestPlace;
  ChartPlace highestPlace;
  std::string range;
  // Beside ReportRaters::perspectives: a dash where not shown, "*" after one that rests on a
  // prorated sum; band 0 where not shown.
  std::vector<std::string> perspectiveMeans;
  std::vector<int> perspectiveBands;
  std::vector<ChartPlace> perspectivePlaces;
  // How much all others agree on the scale, rwg with two decimals; a dash where there is none.
  std::string rwg;
};

struct ReportRaterItem {
  std::string othersMean;
  std::vector<std::string> perspectiveMeans;
  ItemGap gap = ItemGap::None;
};

struct ReportRaters {
  int counted = 0;
  std::vector<ReportPerspective> perspectives;
  // "Mitarbeiter/in (2 Beurteilungen, mindestens 3 nötig)".
  std::vector<std::string> withheld;
  // The ratings that could not be used: "1 Beurteilung nicht verwendet: keine Antwort bei Item
  // 13".
  std::vector<std::string> unused;
  // Whether the self's sum is prorated, or a perspective's mean rests on a prorated sum (each
  // then carries a "*").
  bool starredMeans = false;
  // Whether a scale's mean, of all others or of a perspective, is not shown (a dash).
  bool dashedMeans = false;
  // What rwg says and how to read it, after the note on n under the scales' table.
  std::string rwgNote;
  OneBasedArray<ReportRaterScale, kScaleCount> scales;
  OneBasedArray<ReportRaterItem, kItemCount> items;
};

struct ProfileReport {
  std::string createdAt;
  ReportHeading heading;
  ReportSources sources;
  OneBasedArray<ReportScale, kScaleCount> scales;
  // Exactly the texts of the two result fields; an undefined correlation is a dash, with the
  // reason in correlationNote.
  std::string correlation;
  std::string correlationNote;
  // The correlation of the scale means, written as the correlation is, a dash with the reason
  // in meansCorrelationNote where it is undefined.
  std::string meansCorrelation;
  std::string meansCorrelationNote;
  std::string agreement;
  OneBasedArray<ReportItem, kItemCount> items;
  ReportSheetGaps seGaps;
  ReportSheetGaps feGaps;
  // Neither sheet has norms: the chart places the sums over each scale's range, not by bands.
  bool chartWithoutNorms = false;
  // Only for a person with several raters; the items' feValue is then unused.
  std::optional<ReportRaters> raters;
  // Only for a profile with unanswered items, scored with them allowed: at most this many per
  // scale were prorated.
  std::optional<int> proratedUpTo;
  // Only against a norm set whose norms carry a reliability: T-values, percentile ranks,
  // intervals and the differences judged against the critical difference.
  std::optional<ReportStandards> standards;

  const ReportSheetGaps& GapsOf(Assessment assessment) const {
    return assessment == Assessment::SE ? seGaps : feGaps;
  }
};

// The labels a printed profile shows.
struct ReportLabels {
  ItemTexts items;
  ScaleNames scales;
};

// Figures from the computed profile, with the labels (a scale without a name is called
// "Skala n") and where it comes from. Norm values are written with at most two decimals and the
// decimal symbol given.
ProfileReport BuildProfileReport(const ProfileResult& profile, const ReportLabels& labels,
                                 ReportSources sources, char decimalSymbol, std::string createdAt);

// The window's printed profile: the labels, the sources and the decimal symbol as they stand
// now.
ProfileReport BuildProfileReport(const ProfileResult& profile, std::string createdAt);

// Whether a sheet's six sums, whole or prorated, are all equal: it then has no spread.
template <typename Sums>
bool SumsAllEqual(const Sums& sums) {
  for (int scale = 2; scale <= kScaleCount; ++scale) {
    if (sums[scale] != sums[1]) {
      return false;
    }
  }
  return true;
}

// Why the correlation of a profile whose twelve sums all exist has no value: the six sums of a
// sheet are all equal.
std::string UndefinedCorrelationNote(bool seSumsEqual, bool feSumsEqual);
// Why neither correlation is worked out where a scale has no sum.
inline constexpr std::string_view kWithoutAllSumsNote =
    "nicht berechenbar: nicht alle zw\u00f6lf Skalen haben eine Summe";
// The same of the correlation of the scale means: the six means of a sheet are all equal.
std::string UndefinedMeansCorrelationNote(bool seMeansEqual, bool feMeansEqual);

// The correlation of the scale means beside the correlation, and how to read the two, in one
// sentence.
inline constexpr std::string_view kMeansCorrelationLabel = "Korrelation der Skalenmittel:";
inline constexpr std::string_view kCorrelationsReading =
    "Beide zeigen, wie \u00e4hnlich der Verlauf von Selbst- und Fremdbild ist, nicht wie hoch sie "
    "liegen; die der Summen ist wegen der ungleich langen Skalen (8 bis 11 Items) "
    "meist hoch, die der Skalenmittel (Summe \u00f7 Zahl der Items) rechnet das heraus.";

// The line that tells where the profile comes from: "Profildatei: profil.txt, Normtabelle:
// normen.txt", "Tabelle: umfrage.csv, Zeile 17, Kennung P017, ...", or "Profil nicht aus einer
// Datei" / "ohne Normtabelle".
std::string SourcesLineOf(const ProfileReport& report);

// Whom the profile is of, as its title names them: a table's person by the id, a profile file by
// its name without the suffix; empty for a profile that comes from no file.
std::string PersonNameOf(const ReportSources& sources);

// The sentence under the comparison: how many items differ and where they are marked (from the
// page given on).
std::string DifferenceSummaryOf(const ProfileReport& report, int firstItemPage = kFirstItemPage);

// What the values in the item table stand for: "Werte: 4 = Trifft voll zu, ...".
std::string AnswerValueLegend();

inline constexpr std::string_view kIncompleteTitle =
    "Achtung: Dieses Profil ist unvollst\u00e4ndig.";

// One line for each gap, under kIncompleteTitle: the items without an answer per sheet, the
// rule their scales were prorated by, then the sheets whose bands were placed without norms.
// None for a complete profile.
std::vector<std::string> IncompletenessNotesOf(const ProfileReport& report);

// The prorating rule in a sentence a reader can quote: what a scale with unanswered items gets
// as its sum.
std::string ProratingRuleText(int maxMissing);

// "1 Item", "2 Items".
std::string ItemCountText(int count);

// Item numbers in order, a run of three or more as a range: "1\u20133, 5, 7, 8".
std::string ItemListText(const std::vector<int>& items);
