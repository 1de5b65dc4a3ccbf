#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chart_place.h"
#include "model/norm_set.h"
#include "model/one_based_array.h"
#include "model/standard_scores.h"
#include "model/tables.h"

struct ProfileReport;

// What the printed profile shows of a person's sums against a norm set with reliabilities: the
// set itself, each sum's T-value, percentile rank and interval, and where self and others differ
// by more than the measurement error. Plain data, as the rest of ProfileReport.

// One sum against its norms; a dash for a figure that cannot be worked out.
struct ReportStanding {
  std::string t;
  std::string pr;
  // "23,4–31,6".
  std::string interval;
  // Where the interval's ends stand on the chart; only when it has them.
  bool hasInterval = false;
  ChartPlace lowPlace;
  ChartPlace highPlace;

  bool operator==(const ReportStanding&) const = default;
};

struct ReportStandardScale {
  ReportStanding se;
  ReportStanding fe;
  // SE − FE with its sign, the critical difference, and "bedeutsam höher", "bedeutsam
  // niedriger" or "nein"; dashes where they cannot be worked out.
  std::string difference;
  std::string critical;
  std::string verdict;

  bool operator==(const ReportStandardScale&) const = default;
};

inline constexpr std::string_view kMeaningfullyHigher = "bedeutsam h\u00f6her";
inline constexpr std::string_view kMeaningfullyLower = "bedeutsam niedriger";
inline constexpr std::string_view kNotMeaningful = "nein";

struct ReportStandards {
  // The confidence level as printed: "95", "99,5".
  std::string confidence;
  // Where the percentile ranks come from; nothing for a set that mixes both.
  std::optional<RankSource> ranksFrom;
  OneBasedArray<ReportStandardScale, kScaleCount> scales;
  // Why a figure is a dash, in German, each once in the order first met.
  std::vector<std::string> reasons;
  // The set's description lines, the group's name (empty in a set without groups) and the size
  // of its norm sample: "n = 120", "n = 118–120 (SE), 95 (FE)"; empty when the set gives none.
  std::vector<std::string> description;
  std::string group;
  std::string sampleSize;
  // The FE figures are of several raters' mean: its interval is that of the mean.
  bool feOfMean = false;

  bool operator==(const ReportStandards&) const = default;
};

// Whether the group's norms carry a reliability for any scale: only then does the printed
// profile show the standard scores.
bool CarriesReliability(const NormGroup& group);

// The standard scores into the report, when the norms carry a reliability (else the report stays
// as it is): `seNorms` and `feNorms` place the intervals on the chart as the sums are placed;
// `description` is the norm set's. Figures with one decimal, differences with at most two.
void AddStandards(ProfileReport& report, const StandardScores& scores, const NormGroup& group,
                  const std::vector<std::string>& description, const NormRows& seNorms,
                  const NormRows& feNorms, char decimalSymbol);

// "Normsatz: Gruppe „Leitung“, n = 120".
std::string NormSetLineOf(const ReportStandards& standards);

// What the table of the standard scores says under it: how each figure is found, and what
// "bedeutsam" means at the report's level.
std::string StandardsReadingOf(const ReportStandards& standards);
std::string MeaningfulReadingOf(const ReportStandards& standards);
