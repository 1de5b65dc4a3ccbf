#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/one_based_array.h"
#include "model/reliable_change.h"
#include "model/report_heading.h"
#include "model/standard_scores.h"
#include "model/tables.h"
#include "statistics/change_summary.h"
#include "statistics/rci_distribution.h"

// What both reports of change name on page 1: the two result tables with the time each was last
// written (the record of its wave), and the norm set that judges the change.
struct ChangeSources {
  std::string earlierTable;
  std::string earlierTime;
  std::string laterTable;
  std::string laterTime;
  std::string normFile;
  // The norm set's own description, its # lines.
  std::vector<std::string> normDescription;
};

// What every report of change shares beside its figures.
struct ChangeReportBasis {
  ChangeSources sources;
  ScaleNames scaleNames;
  // The confidence level P in percent and its two-sided quantile z.
  double confidence = 0.0;
  double z = 0.0;
  char decimalSymbol = '.';
  // The tables are of several raters per person: each FE sum is their mean.
  bool raters = false;
  std::string createdAt;
  ReportHeading heading;
};

// The report of one person's change (tiral --change-report): the change of every scale as the
// comparison judged it, and each time's sums against the norms of the person's group, for the
// intervals and the self–other differences.
struct PersonChangeReport {
  ChangeReportBasis basis;
  std::string source;
  std::string normGroup;  // empty without groups
  PersonChange change;
  int earlierRaters = 1;
  int laterRaters = 1;
  StandardScores earlier;
  StandardScores later;
};

// The report of a programme's change (tiral --group-change-report): the summary of
// --change-summary and the distribution of the RCI.
struct GroupChangeReport {
  ChangeReportBasis basis;
  ChangeSummary summary;
  RciDistribution distribution;
  std::uint64_t compared = 0;
  std::uint64_t notCompared = 0;
  // The groups of a norm set the persons were judged against, "" without groups.
  std::vector<std::string> normGroups;
};

// Both times of a person against the norms of their group, at the basis's confidence level: the
// sums of each time with the raters behind the FE sums.
PersonChangeReport PersonChangeReportOf(const ChangeReportBasis& basis, std::string source,
                                        const NormGroup& group, const PersonChange& change,
                                        int earlierRaters, int laterRaters);
