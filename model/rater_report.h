#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/profile_report.h"
#include "model/rater_scores.h"

// Why a rater's row could not be used, as a printed report says it.
enum class RatingFault { Unanswered, NotAnAnswer, NoPerspective, Unreadable };

// A rating of the person that could not be used: the fault, the item it is about (0 for none),
// and the perspective's name where the report shows that perspective (else empty).
struct UnusedRating {
  RatingFault fault = RatingFault::Unreadable;
  int item = 0;
  std::string perspective;
};

// "keine Antwort bei Item 13".
std::string RatingFaultText(RatingFault fault, int item);

// One line per kind of fault: "1 Beurteilung nicht verwendet: keine Antwort bei Item 13",
// "2 Beurteilungen nicht verwendet (Kolleg/in): keine gültige Antwort bei Item 4".
std::vector<std::string> UnusedRatingLines(const std::vector<UnusedRating>& unused);

// What a person's report with several raters rests on besides the scores: the run's
// perspectives by index, the ratings that could not be used, and the gaps a scale may have and
// be prorated (nothing when sheets are not prorated).
struct RaterReportBasis {
  const std::vector<std::string>* perspectives = nullptr;
  std::vector<UnusedRating> unused;
  std::optional<int> maxMissing;
  int generalMinimum = 3;
};

// The printed profile of a person with several raters (who has "all others"): the
// self-assessment, the others' means with their bands, spread and number, every shown
// perspective, and what was withheld or could not be used.
ProfileReport BuildRaterReport(const AnswerValues& self, const RatedScore& score,
                               const RaterReportBasis& basis, const NormRows& seNorms,
                               const NormRows& feNorms, const ReportLabels& labels,
                               ReportSources sources, char decimalSymbol, std::string createdAt);

// The sentence under the comparison of a report with several raters: how many items lie a step
// or more apart, in which direction, and where they are marked (from the page given on).
std::string GapSummaryOf(const ProfileReport& report, int firstItemPage = kFirstItemPage);

// The line that names the perspectives and their raters, and what was withheld.
std::string PerspectivesLineOf(const ReportRaters& raters);
