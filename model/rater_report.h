#pragma once

#include <string>
#include <vector>

#include "model/profile_report.h"
#include "model/rater_scores.h"

// The printed profile of a person with several raters (who has "all others"): the
// self-assessment, the others' means with their bands, spread and number, every shown
// perspective, and what was withheld. `perspectives` names the run's perspectives by index.
ProfileReport BuildRaterReport(const AnswerValues& self, const RatedScore& score,
                               const std::vector<std::string>& perspectives,
                               const NormRows& seNorms, const NormRows& feNorms,
                               const ReportLabels& labels, ReportSources sources,
                               char decimalSymbol, std::string createdAt);

// The sentence under the comparison of a report with several raters: how many items lie a step
// or more apart, in which direction, and where they are marked.
std::string GapSummaryOf(const ProfileReport& report);

// The line that names the perspectives and their raters, and what was withheld.
std::string PerspectivesLineOf(const ReportRaters& raters);
